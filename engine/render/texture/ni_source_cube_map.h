/*
 * Holds a name, a platform name and an image per face, together with the index of the current
 * face. Access by face number is range-checked: past the last face, getters give null and setters
 * change nothing.
 */
#pragma once

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"

// A source texture of six face images read from six files.
class NiSourceCubeMap : public NiSourceTexture {
    NI_DECLARE_CLASS(NiSourceCubeMap);
    NI_DECLARE_CREATE;

public:
    static constexpr uint32_t kFaces = 6;

    NiSourceCubeMap() = default;
    ~NiSourceCubeMap() override;

    // An empty cube map: no names, no images, face 0 current.
    static NiSourceCubeMap* Create();

    // Loading and dropping act on the current face.
    void LoadPixels() override;
    void DropPixels() override;
    bool MakeRendererData() override;

    uint32_t GetCurrentFace() const { return m_uiCurrentFace; }
    // An index of 6 or more keeps the old face, so m_uiCurrentFace can index the arrays without a
    // further check.
    void SetCurrentFace(uint32_t uiFace) { m_uiCurrentFace = uiFace < kFaces ? uiFace : m_uiCurrentFace; }
    const char* GetFaceFileName(uint32_t uiFace) const { return uiFace < kFaces ? m_apcFaceNames[uiFace] : nullptr; }
    const char* GetFacePlatformFileName(uint32_t uiFace) const
    {
        return uiFace < kFaces ? m_apcFacePlatformNames[uiFace] : nullptr;
    }
    void SetFaceFileName(uint32_t uiFace, const char* pcFileName);
    NiPixelData* GetFacePixelData(uint32_t uiFace) const { return uiFace < kFaces ? m_aspFaces[uiFace] : nullptr; }
    void SetFacePixelData(uint32_t uiFace, NiPixelData* pkPixelData);

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    uint32_t m_uiCurrentFace = 0;
    // Both name arrays own their text, which the destructor frees with delete[], so it must be
    // allocated with new[].
    char* m_apcFaceNames[kFaces] = {};
    char* m_apcFacePlatformNames[kFaces] = {};
    ObjectRef<NiPixelData> m_aspFaces[kFaces];
};
