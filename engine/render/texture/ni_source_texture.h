#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_texture.h"

class NiPixelData;

// A texture made from an image file, read through the image loader, or from
// pixel data held in memory or stored in a NIF file.
class NiSourceTexture : public NiTexture {
    NI_DECLARE_CLASS(NiSourceTexture);
    NI_DECLARE_CREATE;

public:
    NiSourceTexture();
    ~NiSourceTexture() override;

    // Null when the precache switch is on and the renderer cannot make the
    // texture's data. No pixels are read here.
    static NiSourceTexture* CreateFromFile(const char* pcFileName, const NiTexturePrefs& kPrefs);
    static NiSourceTexture* CreateFromPixels(NiPixelData* pkPixelData, const NiTexturePrefs& kPrefs);

    // The first live source texture other than pkSkip whose file name equals
    // the name ignoring case, or null.
    static NiTexture* FindLiveTexture(const char* pcFileName, const NiTexture* pkSkip);

    // Reads the platform file name through the image loader when a file name
    // is set and no pixels are held.
    virtual void LoadPixels();
    virtual void DropPixels();
    // Asks the current renderer for the texture's data; true without a
    // renderer.
    virtual bool MakeRendererData();

    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    NiTextureThumbnail* RefreshThumbnail() override;

    const char* GetFileName() const { return m_pcFileName; }
    void SetFileName(const char* pcFileName);
    const char* GetPlatformFileName() const { return m_pcPlatformFileName; }
    void SetPlatformFileName(const char* pcFileName);
    NiPixelData* GetSourcePixelData() const { return m_spPixelData; }
    void SetSourcePixelData(NiPixelData* pkPixelData);
    bool GetStatic() const { return m_bStatic; }
    void SetStatic(bool bStatic) { m_bStatic = bStatic; }

    // Class-wide switches.
    static bool GetPrecache() { return ms_bPrecache; }
    static void SetPrecache(bool bPrecache) { ms_bPrecache = bPrecache; }
    static bool GetMipmapByDefault() { return ms_bMipmapByDefault; }
    static void SetMipmapByDefault(bool bMipmap) { ms_bMipmapByDefault = bMipmap; }
    static const NiTexturePrefs& GetDefaultPrefs() { return ms_kDefaultPrefs; }

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;
    void AfterLinks(NiObjectStream& kStream) override;

protected:
    // The stream's candidates for a file named in a NIF file: the first whose
    // texture the stream already holds is taken in place of this one, else
    // the first that exists becomes the platform file name.
    void ResolveExternalFile(NiObjectStream& kStream);
    static bool NamesMatch(const char* pcA, const char* pcB);

    char* m_pcFileName = nullptr;
    char* m_pcPlatformFileName = nullptr;
    ObjectRef<NiPixelData> m_spPixelData;
    bool m_bStatic = true;
    // Whether the body read names a pixel data link.
    bool m_bReadPixelLink = false;

private:
    static bool ms_bPrecache;
    static bool ms_bMipmapByDefault;
    static const NiTexturePrefs ms_kDefaultPrefs;
};
