#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/image/ni_palette.h"
#include "engine/render/texture/ni_texture.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiBltSource;
class NiDX9Renderer;
class NiDX9RenderTarget;
class NiPalette;
class NiPixelData;
class NiRenderedTexture;
class NiSourceCubeMap;
class NiSourceTexture;

// The Direct3D texture made from an engine texture, attached to it as its
// renderer data.
class NiDX9TextureData : public NiTextureRendererData {
public:
    ~NiDX9TextureData() override;

    uint32_t GetWidth() const override { return m_uiWidth; }
    uint32_t GetHeight() const override { return m_uiHeight; }
    bool HasD3DTexture() const { return m_spD3DTexture.Get() != nullptr; }
    IDirect3DBaseTexture9* GetD3DTexture() const { return m_spD3DTexture.Get(); }
    const NiPixelLayout& GetPixelFormat() const { return m_kLayout; }
    const NiPixelLayout* GetPixelLayout() const override { return &m_kLayout; }
    D3DFORMAT GetD3DFormat() const { return m_eFormat; }
    uint32_t GetFormatIndex() const { return m_uiFormatIndex; }
    uint32_t GetLevels() const { return m_uiLevels; }
    bool GetMipmap() const { return m_bMipmap; }
    uint32_t GetDroppedLevels() const { return m_uiDroppedLevels; }
    virtual bool IsRendered() const { return false; }
    virtual bool IsCubeMap() const { return false; }
    // The render target of rendered kinds, else null.
    virtual NiDX9RenderTarget* GetRenderTarget() const { return nullptr; }
    // Re-copies changed pixels (source kinds); true when the data has a texture.
    virtual bool Update() { return HasD3DTexture(); }

    // Process-wide settings of new source textures.
    static void SetMipmapSkipLevel(uint32_t uiLevels);
    static uint32_t GetMipmapSkipLevel();
    static void SetMaxTextureSize(uint32_t uiSize);
    static uint32_t GetMaxTextureSize();

    // Counts a texture in or out of the renderer's statistics.
    static void CountCreated(uint32_t uiWidth, uint32_t uiHeight, D3DFORMAT eFormat, bool bTexture);
    static void CountDestroyed(uint32_t uiWidth, uint32_t uiHeight, D3DFORMAT eFormat, bool bTexture);
    // The byte estimate of the statistics.
    static uint64_t EstimateBytes(uint32_t uiWidth, uint32_t uiHeight, D3DFORMAT eFormat, bool bTexture);

protected:
    NiDX9TextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer) : m_pkTexture(pkTexture), m_pkRenderer(pkRenderer) {}

    NiTexture* m_pkTexture;
    NiDX9Renderer* m_pkRenderer;
    NiPixelLayout m_kLayout;
    uint32_t m_uiFormatIndex = 14;
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    uint32_t m_uiLevels = 0;
    bool m_bMipmap = false;
    uint32_t m_uiTotalBytes = 0;
    ObjectRef<NiPalette> m_spPalette;
    uint32_t m_uiPaletteRevision = 0;
    uint32_t m_uiDroppedLevels = 0;
    bool m_bCounted = false;
    NiD3DRef<IDirect3DBaseTexture9> m_spD3DTexture;
};

// The managed texture of a source texture (or of a source cube map's six faces).
class NiDX9SourceTextureData : public NiDX9TextureData {
public:
    // Builds the data and links it to the texture; cube maps get their own kind.
    static NiDX9SourceTextureData* Create(NiSourceTexture* pkTexture, NiDX9Renderer* pkRenderer);
    bool Update() override;

    // The plain-texture table index for an image layout and the texture's
    // preferences, or 14 when no format fits.
    static uint32_t SelectFormat(const NiDX9Renderer& kRenderer, const NiPixelLayout& kImage,
                                 const NiTexturePrefs& kPrefs, uint32_t uiTable = 0);

protected:
    using NiDX9TextureData::NiDX9TextureData;
    // The index of a format the replacement image of that kind converts to
    // (the table's default when none does), with the image.
    ObjectRef<NiPixelData> Replacement(uint32_t uiKind, uint32_t uiTable);
    bool Build(NiPixelData* pkPixels);
    bool CopyLevels(NiPixelData* pkConverted, IDirect3DTexture9* pkTexture, IDirect3DCubeTexture9* pkCube,
                    uint32_t uiFace);
    // Copies in only the rectangle of the pixels changed since they were
    // last taken; false when they must be taken whole.
    bool CopyChangedRect(NiPixelData* pkPixels);
    uint32_t m_uiSourceRevision = 0;
    uint32_t m_uiMaxSize = 0;
    // The pixels of a texture that changes them, held by the device texture
    // as they are (one level, no conversion): their changed rectangles
    // alone are copied in.
    ObjectRef<NiPixelData> m_spInPlace;
};

// The managed cube texture of a source cube map's six faces. The first face
// fixes size, levels and layout; a face that is missing or does not match it
// shows a replacement image.
class NiDX9SourceCubeMapData : public NiDX9SourceTextureData {
public:
    // Null when the device offers no cube texture format.
    static NiDX9SourceCubeMapData* Create(NiSourceCubeMap* pkCube, NiDX9Renderer* pkRenderer);
    bool IsCubeMap() const override { return true; }
    // Re-copies the faces whose pixels changed; all of them when the palette changed.
    bool Update() override;

private:
    using NiDX9SourceTextureData::NiDX9SourceTextureData;
    bool BuildCube();
    // The face's pixels as they are to be copied: its own, or a replacement.
    ObjectRef<NiPixelData> FacePixels(uint32_t uiFace, const NiPixelData* pkFirst);
    // The face's pixels in the cube's layout, null when they do not convert.
    ObjectRef<NiPixelData> Converted(NiPixelData* pkPixels) const;
    bool CopyFace(uint32_t uiFace, NiPixelData* pkConverted);

    std::array<uint32_t, 6> m_auiFaceRevisions{};
    std::array<ObjectRef<NiPixelData>, 6> m_aspFaceSources;
    // The image the first face shows; the other faces must match it.
    ObjectRef<NiPixelData> m_spFirstFace;
};

// A render-target texture and its render target (default pool).
class NiDX9RenderedTextureData : public NiDX9TextureData {
public:
    static NiDX9RenderedTextureData* Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer);
    ~NiDX9RenderedTextureData() override;
    bool IsRendered() const override { return true; }
    NiDX9RenderTarget* GetRenderTarget() const override { return m_pkTarget.get(); }

    // The render-target table index for the preferences, or 14.
    static uint32_t SelectFormat(const NiDX9Renderer& kRenderer, const NiTexturePrefs& kPrefs, uint32_t uiTable);

private:
    using NiDX9TextureData::NiDX9TextureData;
    std::unique_ptr<NiDX9RenderTarget> m_pkTarget;
};

// A render-target cube texture (default pool) with one render target per
// face; the faces share the first face's depth/stencil surface. The render
// target of the data is that of the selected face.
class NiDX9RenderedCubeMapData : public NiDX9TextureData {
public:
    // The cube is as wide as the texture; null when any part fails.
    static NiDX9RenderedCubeMapData* Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer);
    ~NiDX9RenderedCubeMapData() override;
    bool IsRendered() const override { return true; }
    bool IsCubeMap() const override { return true; }
    NiDX9RenderTarget* GetRenderTarget() const override { return m_apkTargets[m_uiFace].get(); }
    uint32_t GetCurrentFace() const { return m_uiFace; }
    // Faces out of range keep the current one.
    void SetCurrentFace(uint32_t uiFace) { m_uiFace = uiFace < 6 ? uiFace : m_uiFace; }

private:
    using NiDX9TextureData::NiDX9TextureData;
    std::array<std::unique_ptr<NiDX9RenderTarget>, 6> m_apkTargets;
    uint32_t m_uiFace = 0;
};

// The system-memory surface a blit source is copied from.
class NiDX9BltSourceData : public NiTextureRendererData {
public:
    static NiDX9BltSourceData* Create(NiBltSource* pkSource, NiDX9Renderer* pkRenderer);
    uint32_t GetWidth() const override { return m_uiWidth; }
    uint32_t GetHeight() const override { return m_uiHeight; }
    IDirect3DSurface9* GetSurface() const { return m_spSurface.Get(); }

private:
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    NiD3DRef<IDirect3DSurface9> m_spSurface;
};
