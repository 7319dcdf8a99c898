/*
 * Turns engine textures into Direct3D 9 textures, cube textures, render targets and blit surfaces,
 * and keeps the renderer's texture statistics in step. A source image gets a format index from the
 * renderer's table, is swapped for a replacement if unusable, is converted to that format's layout
 * and is copied level by level into a managed texture. A successful Create links its result to the
 * engine object; for source kinds, Update later compares revisions and copies or rebuilds what
 * changed. Rendered kinds take no pixels: they wrap a default-pool texture in render targets.
 * While m_bCounted is set, size and format must stay as they were counted, since the same values
 * are used to count the texture out.
 */
#include "engine/dx9/texture/ni_dx9_texture_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/screen/ni_blt_source.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_cube_map.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

// Number of largest levels left out of a plain source texture. It is read in Build, so a new value
// reaches an existing texture only when that texture is built again.
uint32_t guiMipmapSkipLevel = 0;
// Largest side a plain source texture should have, in pixels; 0 means no limit. Like the skip
// level, it is read at build time and does not apply to cube maps.
uint32_t guiMaxTextureSize = 0;

// Doubles as the "nothing found" result and as the end of the index range, so valid indices lie
// below it.
constexpr uint32_t NO_FORMAT = NiDX9Renderer::TEXTURE_FORMAT_COUNT;
constexpr uint32_t ERROR_LAYOUT_DIFFERS = 0x80000002;
constexpr uint32_t ERROR_NO_FORMAT = NiTexture::ERROR_NO_FORMAT;
constexpr uint32_t ERROR_MISSING = NiTexture::ERROR_NO_IMAGE;
constexpr uint32_t ERROR_NOT_POWER_OF_TWO = NiTexture::ERROR_NOT_POW2;

// Zero is refused explicitly, because the bit test alone would accept it.
bool IsPowerOfTwo(uint32_t uiValue) { return uiValue && (uiValue & (uiValue - 1)) == 0; }

// Rounds down: 256 and 300 both give 8. Zero and one both give 0.
uint32_t Log2(uint32_t uiValue)
{
    uint32_t uiLog = 0;
    while (uiValue >>= 1)
        ++uiLog;
    return uiLog;
}

using Order = std::initializer_list<uint32_t>;

}  // namespace

// ---- Base ----------------------------------------------------------------------

NiDX9TextureData::~NiDX9TextureData()
{
    // The members still hold the values the texture was counted in with, so the totals return to
    // what they were before it.
    if (m_bCounted)
        CountDestroyed(m_uiWidth, m_uiHeight, m_eFormat, true);
}

void NiDX9TextureData::SetMipmapSkipLevel(uint32_t uiLevels) { guiMipmapSkipLevel = uiLevels; }
uint32_t NiDX9TextureData::GetMipmapSkipLevel() { return guiMipmapSkipLevel; }
void NiDX9TextureData::SetMaxTextureSize(uint32_t uiSize) { guiMaxTextureSize = uiSize; }
uint32_t NiDX9TextureData::GetMaxTextureSize() { return guiMaxTextureSize; }

// An estimate, not the real allocation: every format other than the three DXT ones is taken as 4
// bytes a pixel, 16-bit formats included. A 256x256 DXT1 texture has 65536 pixels, so 32768 bytes,
// and as a texture 43680. The width is widened to 64 bits before multiplying so that large sizes
// do not overflow.
uint64_t NiDX9TextureData::EstimateBytes(uint32_t uiWidth, uint32_t uiHeight, D3DFORMAT eFormat, bool bTexture)
{
    uint64_t uiPixels = uint64_t(uiWidth) * uiHeight;
    uint64_t uiBytes = uiPixels * 4;
    if (eFormat == D3DFMT_DXT1)
        uiBytes = uiPixels / 2;
    else if (eFormat == D3DFMT_DXT3 || eFormat == D3DFMT_DXT5)
        uiBytes = uiPixels;
    // A full mipmap chain adds about a third to the top level. The factor is applied to any
    // texture, even one with a single level.
    if (bTexture)
        uiBytes = static_cast<uint64_t>(std::llround(static_cast<double>(uiBytes) * 1.333));
    return uiBytes;
}

void NiDX9TextureData::CountCreated(uint32_t uiWidth, uint32_t uiHeight, D3DFORMAT eFormat, bool bTexture)
{
    // Textures with a side below 2 are left out of the statistics. CountDestroyed makes the same
    // test, and the two must agree or the live totals drift.
    if (uiWidth < 2 || uiHeight < 2)
        return;
    NiDX9Renderer::TextureStats& kStats = NiDX9Renderer::GetTextureStats();
    uint64_t uiBytes = EstimateBytes(uiWidth, uiHeight, eFormat, bTexture);
    ++kStats.m_uiLive;
    ++kStats.m_uiCreated;
    kStats.m_uiBytes += uiBytes;
    kStats.m_uiBytesCreated += uiBytes;
    uint32_t uiX = Log2(uiWidth), uiY = Log2(uiHeight);
    // The histogram is indexed by the rounded-down logarithms of both sides, 0 to 11. A 512x256
    // texture lands in [9][8]; a side of 4096 or more gives 12 and shows only in the totals.
    if (uiX < 12 && uiY < 12)
        ++kStats.m_auiHistogram[uiX][uiY];
}

void NiDX9TextureData::CountDestroyed(uint32_t uiWidth, uint32_t uiHeight, D3DFORMAT eFormat, bool bTexture)
{
    if (uiWidth < 2 || uiHeight < 2)
        return;
    NiDX9Renderer::TextureStats& kStats = NiDX9Renderer::GetTextureStats();
    uint64_t uiBytes = EstimateBytes(uiWidth, uiHeight, eFormat, bTexture);
    // The live count, live bytes and histogram cells stop at zero instead of wrapping round, as
    // they are unsigned. The created and destroyed totals only grow.
    if (kStats.m_uiLive)
        --kStats.m_uiLive;
    ++kStats.m_uiDestroyed;
    kStats.m_uiBytes -= std::min(kStats.m_uiBytes, uiBytes);
    kStats.m_uiBytesDestroyed += uiBytes;
    uint32_t uiX = Log2(uiWidth), uiY = Log2(uiHeight);
    if (uiX < 12 && uiY < 12 && kStats.m_auiHistogram[uiX][uiY])
        --kStats.m_auiHistogram[uiX][uiY];
}

// ---- Format selection ---------------------------------------------------------------

uint32_t NiDX9SourceTextureData::SelectFormat(const NiDX9Renderer& kRenderer, const NiPixelLayout& kImage,
                                              const NiTexturePrefs& kPrefs, uint32_t uiTable)
{
    // The loader decides which conversions are possible. With no loader set, a format only has to
    // be present in the renderer's table.
    NiImageLoader* pkLoader = NiImageLoader::Current();
    auto Table = static_cast<NiDX9Renderer::TextureFormatTable>(uiTable);
    // Takes the first index in the given order that the table offers and the image can be
    // converted to. On failure uiFound is left untouched, so a caller can try one order and then
    // fall back to another.
    auto Try = [&](Order kOrder, uint32_t& uiFound) {
        for (uint32_t uiIndex : kOrder) {
            const NiDX9PixelFormat* pkFormat = kRenderer.GetTextureFormat(Table, uiIndex);
            if (pkFormat && (!pkLoader || pkLoader->CanConvert(kImage, pkFormat->m_kLayout))) {
                uiFound = uiIndex;
                return true;
            }
        }
        return false;
    };
    uint32_t uiFound = NO_FORMAT;
    int32_t iKind = kImage.GetKind();
    int32_t iLayout = kPrefs.m_ePixelLayout;
    bool bBinaryAlpha = kPrefs.m_eAlphaFormat == NiTexturePrefs::ALPHA_BINARY;
    // Preference 4 confines the choice to indices 11 to 13 whatever the image is. It returns at
    // once, so if none of them fits the result is NO_FORMAT and no colour format is tried.
    if (iLayout == 4) {
        if (iKind == NiPixelLayout::LAYOUT_BUMPLUMA || iKind == NiPixelLayout::LAYOUT_RGBA)
            Try({13, 12, 11}, uiFound);
        else
            Try({11, 13, 12}, uiFound);
        return uiFound;
    }
    // Shared by images with alpha and by compressed images that cannot keep their own format.
    // Binary alpha moves 8 and 3 to the front of their groups. With preference 3 the indices 8 to
    // 10 come first, and when all of them fail the search goes on with 5, as for preferences other
    // than 1.
    auto AsRGBA = [&]() {
        if (iLayout == 3 && Try(bBinaryAlpha ? Order{8, 9, 10} : Order{9, 10, 8}, uiFound))
            return;
        if (iLayout == 1)
            Try(bBinaryAlpha ? Order{3, 4, 5} : Order{4, 5, 3}, uiFound);
        else
            Try(bBinaryAlpha ? Order{5, 3, 4} : Order{5, 4, 3}, uiFound);
    };
    switch (iKind) {
    case NiPixelLayout::LAYOUT_RGB:
    case NiPixelLayout::LAYOUT_PAL:
        // Only preference 3 compresses an image that was not compressed. If none of the three
        // indices is available, the break is not reached and the uncompressed order below applies.
        if (iLayout == 3 && Try({8, 9, 10}, uiFound))
            break;
        if (iLayout == 1)
            Try({1, 0, 2, 5, 3, 4}, uiFound);
        else
            Try({2, 5, 1, 0, 3, 4}, uiFound);
        break;
    case NiPixelLayout::LAYOUT_DXT1:
    case NiPixelLayout::LAYOUT_DXT3:
    case NiPixelLayout::LAYOUT_DXT5:
        // A compressed image stays in its own format where it can, unless preference 1 or 2 rules
        // that out. The index is computed, so the three DXT layout constants must be consecutive
        // and in the order of table entries 8 to 10: DXT5 is two past DXT1 and gives 10.
        if (iLayout != 1 && iLayout != 2 && Try({uint32_t(8 + iKind - NiPixelLayout::LAYOUT_DXT1)}, uiFound))
            break;
        AsRGBA();
        break;
    case NiPixelLayout::LAYOUT_RGBA:
    case NiPixelLayout::LAYOUT_PALALPHA:
        AsRGBA();
        break;
    case NiPixelLayout::LAYOUT_BUMP:
        Try({11, 13, 12}, uiFound);
        break;
    case NiPixelLayout::LAYOUT_BUMPLUMA:
        Try({12, 13, 11}, uiFound);
        break;
    // Other layouts find no format, which makes the builders fall back to a replacement image.
    default:
        break;
    }
    return uiFound;
}

// There is no image to convert here, so an index qualifies as soon as the table offers it.
uint32_t NiDX9RenderedTextureData::SelectFormat(const NiDX9Renderer& kRenderer, const NiTexturePrefs& kPrefs,
                                                uint32_t uiTable)
{
    auto Table = static_cast<NiDX9Renderer::TextureFormatTable>(uiTable);
    auto Try = [&](Order kOrder) {
        for (uint32_t uiIndex : kOrder)
            if (kRenderer.GetTextureFormat(Table, uiIndex))
                return uiIndex;
        return NO_FORMAT;
    };
    uint32_t uiFound = NO_FORMAT;
    // Preference 1 is a wish, not a demand: when neither 1 nor 0 exists, the general orders below
    // are still tried.
    if (kPrefs.m_ePixelLayout == 1)
        uiFound = Try({1, 0});
    if (uiFound == NO_FORMAT) {
        // Both orders hold all of 0 to 5 and differ only in which come first, so NO_FORMAT results
        // only when the table offers none of the six.
        bool bAlpha = kPrefs.m_eAlphaFormat == 1 || kPrefs.m_eAlphaFormat == 2;
        uiFound = bAlpha ? Try({5, 4, 3, 2, 1, 0}) : Try({2, 5, 1, 0, 4, 3});
    }
    return uiFound;
}

// ---- Source textures -----------------------------------------------------------------

NiDX9SourceTextureData* NiDX9SourceTextureData::Create(NiSourceTexture* pkTexture, NiDX9Renderer* pkRenderer)
{
    if (!pkTexture || !pkRenderer)
        return nullptr;
    // This test has to come first: a cube map is also a source texture and would otherwise be
    // built as a flat one.
    if (auto* pkCube = NiDynamicCast<NiSourceCubeMap>(pkTexture))
        return NiDX9SourceCubeMapData::Create(pkCube, pkRenderer);
    auto* pkData = new NiDX9SourceTextureData(pkTexture, pkRenderer);
    // The data is linked before it is built and stays linked if Build fails. The caller then gets
    // an object without a Direct3D texture, and Update tries to build it again.
    pkTexture->SetRendererData(pkData);
    ObjectRef<NiPixelData> spPixels = pkTexture->GetSourcePixelData();
    if (!spPixels && pkTexture->GetFileName() && NiImageLoader::Current())
        spPixels = NiImageLoader::Current()->ReadImageFile(pkTexture->GetFileName(), nullptr);
    pkData->Build(spPixels);
    return pkData;
}

// Sets m_uiFormatIndex as well as returning the image, so callers that have already settled on a
// format must save and restore it. The choice uses default preferences, not the texture's own. The
// result can be null when there is no image for that kind, and callers test for it.
ObjectRef<NiPixelData> NiDX9SourceTextureData::Replacement(uint32_t uiKind, uint32_t uiTable)
{
    ObjectRef<NiPixelData> spPixels = NiTexture::GetErrorPixels(uiKind);
    m_uiFormatIndex =
        spPixels ? SelectFormat(*m_pkRenderer, spPixels->GetPixelLayout(), NiTexturePrefs{}, uiTable) : NO_FORMAT;
    if (m_uiFormatIndex == NO_FORMAT)
        m_uiFormatIndex = m_pkRenderer->GetDefaultFormatIndex(static_cast<NiDX9Renderer::TextureFormatTable>(uiTable));
    return spPixels;
}

// Makes the device texture from scratch. An earlier texture must already have been counted out and
// released, as Update does, because size and format are overwritten here. On false no device
// texture is held.
bool NiDX9SourceTextureData::Build(NiPixelData* pkPixels)
{
    ObjectRef<NiPixelData> spPixels = pkPixels;
    m_uiFormatIndex = NO_FORMAT;
    // Cleared before anything can fail, so that CopyChangedRect cannot write into a texture that
    // was not filled from these pixels.
    m_spInPlace = nullptr;
    // The checks run from the most basic to the most specific, and each failure picks its own
    // replacement: no image, then a side such as 300 that is not a power of two, then no fitting
    // format. Whichever branch runs also leaves m_uiFormatIndex set, either by SelectFormat or by
    // Replacement.
    if (!spPixels)
        spPixels = Replacement(ERROR_MISSING, NiDX9Renderer::TEX_PLAIN);
    else if (!IsPowerOfTwo(spPixels->GetWidth()) || !IsPowerOfTwo(spPixels->GetHeight()))
        spPixels = Replacement(ERROR_NOT_POWER_OF_TWO, NiDX9Renderer::TEX_PLAIN);
    else if ((m_uiFormatIndex = SelectFormat(*m_pkRenderer, spPixels->GetPixelLayout(), m_pkTexture->GetPrefs())) ==
             NO_FORMAT)
        spPixels = Replacement(ERROR_NO_FORMAT, NiDX9Renderer::TEX_PLAIN);
    // Even the table's default index may name no format, so the entry is tested rather than
    // assumed.
    const NiDX9PixelFormat* pkFormat = m_pkRenderer->GetTextureFormat(NiDX9Renderer::TEX_PLAIN, m_uiFormatIndex);
    if (!spPixels || !pkFormat)
        return false;
    m_kLayout = pkFormat->m_kLayout;
    m_eFormat = pkFormat->m_eFormat;
    m_uiWidth = spPixels->GetWidth();
    m_uiHeight = spPixels->GetHeight();
    m_uiSourceRevision = spPixels->GetRevisionID();
    int32_t iMip = m_pkTexture->GetPrefs().m_eMipMapped;
    m_bMipmap = iMip == NiTexturePrefs::MIPMAP_YES ||
                (iMip == NiTexturePrefs::MIPMAP_DEFAULT && NiSourceTexture::GetMipmapByDefault());
    ObjectRef<NiPixelData> spConverted = spPixels;
    // Pixels already in the right layout are used as they are, without a copy. The conversion
    // takes m_kLayout and m_bMipmap, which is why both are set above.
    if (NiImageLoader* pkLoader = NiImageLoader::Current())
        if (!spPixels->GetPixelLayout().Matches(m_kLayout))
            spConverted = pkLoader->ConvertPixelData(*spPixels, m_kLayout, nullptr, m_bMipmap);
    if (!spConverted)
        return false;

    uint32_t uiLevels = m_bMipmap ? spConverted->GetNumMipmapLevels() : 1;
    // At least one level always remains. A 1024x1024 image with 11 levels, skip level 1 and a
    // limit of 256 starts at 512, drops one more to reach 256, and ends with 9 levels. Without
    // mipmaps there is one level, so neither setting has any effect.
    uint32_t uiDrop = std::min(guiMipmapSkipLevel, uiLevels - 1);
    while (guiMaxTextureSize && uiDrop + 1 < uiLevels &&
           (spConverted->GetWidth(uiDrop) > guiMaxTextureSize || spConverted->GetHeight(uiDrop) > guiMaxTextureSize))
        ++uiDrop;
    m_uiDroppedLevels = uiDrop;
    m_uiLevels = uiLevels - uiDrop;
    // From here the size is that of the largest level kept, replacing the image's size; it is also
    // the size that gets counted.
    m_uiWidth = spConverted->GetWidth(uiDrop);
    m_uiHeight = spConverted->GetHeight(uiDrop);
    m_uiMaxSize = guiMaxTextureSize;
    IDirect3DDevice9* pkDevice = m_pkRenderer->GetD3DDevice();
    IDirect3DTexture9* pkTexture = nullptr;
    // In the managed pool Direct3D keeps a system-memory copy, so the texture survives a device
    // reset without being filled again.
    if (!pkDevice || FAILED(pkDevice->CreateTexture(m_uiWidth, m_uiHeight, m_uiLevels, 0, m_eFormat, D3DPOOL_MANAGED,
                                                    &pkTexture, nullptr)))
        return false;
    m_spD3DTexture.Adopt(pkTexture);
    CountCreated(m_uiWidth, m_uiHeight, m_eFormat, true);
    m_bCounted = true;
    // The texture was counted in before the copy, so a failed copy has to undo the count and clear
    // the flag, or the destructor would count it out a second time.
    if (!CopyLevels(spConverted, pkTexture, nullptr, 0)) {
        CountDestroyed(m_uiWidth, m_uiHeight, m_eFormat, true);
        m_bCounted = false;
        m_spD3DTexture.Reset();
        return false;
    }
    m_spPalette = spConverted->GetPalette();
    m_uiPaletteRevision = m_spPalette ? m_spPalette->GetRevisionID() : 0;
    m_uiTotalBytes = spConverted->GetTotalSizeInBytes();
    // Later changes may be copied as a rectangle only if the texture holds exactly these pixels. A
    // conversion or dropped level would make the bytes differ, further levels would go stale, and
    // compressed blocks cannot be addressed pixel by pixel.
    if (pkPixels && spConverted == pkPixels && m_uiLevels == 1 && m_uiDroppedLevels == 0 && !pkPixels->IsCompressed() &&
        !static_cast<NiSourceTexture*>(m_pkTexture)->GetStatic())
        m_spInPlace = pkPixels;
    return true;
}

// Fills either a plain texture or one face of a cube: pkTexture is used when it is not null,
// otherwise pkCube and uiFace. Device level 0 receives source level m_uiDroppedLevels, so with two
// levels dropped, level 3 comes from source level 5.
bool NiDX9SourceTextureData::CopyLevels(NiPixelData* pkConverted, IDirect3DTexture9* pkTexture,
                                        IDirect3DCubeTexture9* pkCube, uint32_t uiFace)
{
    bool bCompressed = pkConverted->IsCompressed();
    // The image may have fewer levels than the texture, as a replacement can; the surplus levels
    // are then not written. The inner minimum keeps the unsigned subtraction from wrapping.
    uint32_t uiLevels = std::min(m_uiLevels, pkConverted->GetNumMipmapLevels() - std::min(m_uiDroppedLevels,
                                                                                         pkConverted->GetNumMipmapLevels()));
    for (uint32_t uiLevel = 0; uiLevel < uiLevels; ++uiLevel) {
        uint32_t uiSourceLevel = uiLevel + m_uiDroppedLevels;
        IDirect3DSurface9* pkSurface = nullptr;
        HRESULT hr = pkTexture ? pkTexture->GetSurfaceLevel(uiLevel, &pkSurface)
                               : pkCube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(uiFace), uiLevel, &pkSurface);
        if (FAILED(hr) || !pkSurface)
            return false;
        NiD3DRef<IDirect3DSurface9> spSurface;
        // GetSurfaceLevel and GetCubeMapSurface hand back a counted reference. The holder gives it
        // up at the end of each pass and on the early returns.
        spSurface.Adopt(pkSurface);
        D3DSURFACE_DESC kDesc{};
        D3DLOCKED_RECT kLocked{};
        if (FAILED(pkSurface->GetDesc(&kDesc)) || FAILED(pkSurface->LockRect(&kLocked, nullptr, 0)))
            return false;
        const uint8_t* pucSource = pkConverted->GetPixels(uiSourceLevel);
        const uint32_t uiWidth = pkConverted->GetWidth(uiSourceLevel);
        const uint32_t uiHeight = pkConverted->GetHeight(uiSourceLevel);
        const bool bSameSize = uiWidth == kDesc.Width && uiHeight == kDesc.Height;
        uint32_t uiRow = uiWidth * pkConverted->GetBytesPerPixel();
        auto* pucDest = static_cast<uint8_t*>(kLocked.pBits);
        // One copy is enough when the rows have no padding between them. Otherwise each row is
        // placed by the surface's pitch: with 24 bytes of pixels and a pitch of 32, row 2 is read
        // at 48 and written at 64. A compressed level whose size differs from the surface is not
        // copied at all.
        if (bSameSize && (bCompressed || kLocked.Pitch == static_cast<INT>(uiRow))) {
            std::memcpy(pucDest, pucSource, pkConverted->GetSizeInBytes(uiSourceLevel));
        } else if (!bCompressed) {
            // An image of another size (a cube face's replacement) fills what the two share.
            const uint32_t uiRows = std::min(uiHeight, kDesc.Height);
            // Limiting the bytes to the pitch keeps a wider image from running into the next row.
            const size_t uiBytes = std::min<size_t>(uiRow, static_cast<size_t>(kLocked.Pitch));
            for (uint32_t y = 0; y < uiRows; ++y)
                std::memcpy(pucDest + size_t(y) * kLocked.Pitch, pucSource + size_t(y) * uiRow, uiBytes);
        }
        pkSurface->UnlockRect();
    }
    return true;
}

bool NiDX9SourceTextureData::CopyChangedRect(NiPixelData* pkPixels)
{
    NiPixelData::Rect kRect;
    // The order matters: the changed rectangle is asked for only once the pixels are known to be
    // those the texture mirrors. It is measured from m_uiSourceRevision, the revision last copied.
    if (!pkPixels || pkPixels != m_spInPlace || !pkPixels->TakeChangedRect(m_uiSourceRevision, kRect))
        return false;
    // Right and bottom are exclusive. A rectangle that is empty after clipping needs no lock, but
    // its revision is still recorded below.
    kRect.right = std::min(kRect.right, m_uiWidth);
    kRect.bottom = std::min(kRect.bottom, m_uiHeight);
    if (kRect.left < kRect.right && kRect.top < kRect.bottom) {
        auto* pkTexture = static_cast<IDirect3DTexture9*>(m_spD3DTexture.Get());
        const RECT kLock{static_cast<long>(kRect.left), static_cast<long>(kRect.top), static_cast<long>(kRect.right),
                         static_cast<long>(kRect.bottom)};
        D3DLOCKED_RECT kLocked{};
        // Returning before the revision is recorded makes Update fall back to a full rebuild.
        if (FAILED(pkTexture->LockRect(0, &kLocked, &kLock, 0)))
            return false;
        const size_t uiRowBytes = size_t{kRect.right - kRect.left} * pkPixels->GetBytesPerPixel();
        // For a partial lock pBits already points at the rectangle's top left pixel, so only the
        // source is offset. With left 4, right 10 and 4 bytes a pixel, each row copies 24 bytes.
        auto* pucDest = static_cast<uint8_t*>(kLocked.pBits);
        for (uint32_t y = kRect.top; y < kRect.bottom; ++y, pucDest += kLocked.Pitch)
            std::memcpy(pucDest, pkPixels->PixelAt(kRect.left, y), uiRowBytes);
        pkTexture->UnlockRect(0);
    }
    m_uiSourceRevision = pkPixels->GetRevisionID();
    return true;
}

// Ends in one of three ways: nothing changed and the texture stays, a changed rectangle is copied
// into it, or it is dropped and built anew. Without a device texture it goes straight to the
// rebuild, which gives an earlier failure another chance.
bool NiDX9SourceTextureData::Update()
{
    auto* pkSource = static_cast<NiSourceTexture*>(m_pkTexture);
    NiPixelData* pkPixels = pkSource->GetSourcePixelData();
    if (HasD3DTexture()) {
        bool bChanged = pkPixels && pkPixels->GetRevisionID() != m_uiSourceRevision;
        NiPalette* pkPalette = pkPixels ? pkPixels->GetPalette() : nullptr;
        // The palette is compared by object and by revision, because its colours can change while
        // the pixels do not. Any palette, old or new, also rules out the rectangle copy.
        bChanged = bChanged || pkPalette != m_spPalette.Get() ||
                   (pkPalette && pkPalette->GetRevisionID() != m_uiPaletteRevision);
        if (!bChanged || (!pkPalette && !m_spPalette && CopyChangedRect(pkPixels)))
            return true;
    }
    // Counting out has to happen before Build, which replaces the size and format it depends on.
    if (m_bCounted)
        CountDestroyed(m_uiWidth, m_uiHeight, m_eFormat, true);
    m_bCounted = false;
    m_spD3DTexture.Reset();
    return Build(pkPixels);
}

// ---- Source cube maps ------------------------------------------------------------------

NiDX9SourceCubeMapData* NiDX9SourceCubeMapData::Create(NiSourceCubeMap* pkCube, NiDX9Renderer* pkRenderer)
{
    if (!pkCube || !pkRenderer)
        return nullptr;
    bool bAnyFormat = false;
    // Any single entry in the cube table is enough to go on. With none, null is returned and
    // nothing is attached to the cube map.
    for (uint32_t i = 0; i < NO_FORMAT && !bAnyFormat; ++i)
        bAnyFormat = pkRenderer->GetTextureFormat(NiDX9Renderer::TEX_CUBE, i) != nullptr;
    if (!bAnyFormat)
        return nullptr;
    auto* pkData = new NiDX9SourceCubeMapData(pkCube, pkRenderer);
    // As with plain textures, the data stays attached when the build fails, and Update builds it
    // again.
    pkCube->SetRendererData(pkData);
    pkData->BuildCube();
    return pkData;
}

// A null pkFirst marks the first face, which sets the standard; later faces are held against it.
// Besides returning the image to show, this records what Update needs to notice a change.
ObjectRef<NiPixelData> NiDX9SourceCubeMapData::FacePixels(uint32_t uiFace, const NiPixelData* pkFirst)
{
    auto* pkCube = static_cast<NiSourceCubeMap*>(m_pkTexture);
    ObjectRef<NiPixelData> spPixels = pkCube->GetFacePixelData(uiFace);
    const char* pcName = pkCube->GetFacePlatformFileName(uiFace);
    if (!spPixels && pcName && NiImageLoader::Current())
        spPixels = NiImageLoader::Current()->ReadImageFile(pcName, nullptr);
    // What is recorded is the face's own image, even when a replacement is shown for it, since
    // Update compares against the cube map's images.
    m_aspFaceSources[uiFace] = spPixels;
    m_auiFaceRevisions[uiFace] = spPixels ? spPixels->GetRevisionID() : 0;
    const uint32_t uiFormat = m_uiFormatIndex;
    ObjectRef<NiPixelData> spResult = spPixels;
    if (!spPixels) {
        spResult = Replacement(ERROR_MISSING, NiDX9Renderer::TEX_CUBE);
    } else if (!pkFirst) {
        if (spPixels->GetWidth() != spPixels->GetHeight() || !IsPowerOfTwo(spPixels->GetWidth()))
            spResult = Replacement(ERROR_NOT_POWER_OF_TWO, NiDX9Renderer::TEX_CUBE);
    } else if (spPixels->GetWidth() != pkFirst->GetWidth() || spPixels->GetHeight() != pkFirst->GetHeight() ||
               spPixels->GetNumMipmapLevels() != pkFirst->GetNumMipmapLevels()) {
        spResult = Replacement(ERROR_NOT_POWER_OF_TWO, NiDX9Renderer::TEX_CUBE);
    } else if (!spPixels->GetPixelLayout().Matches(pkFirst->GetPixelLayout())) {
        spResult = Replacement(ERROR_LAYOUT_DIFFERS, NiDX9Renderer::TEX_CUBE);
    }
    // Only the first face chooses the format of the cube.
    if (pkFirst)
        m_uiFormatIndex = uiFormat;
    return spResult;
}

// Depends on m_kLayout and m_bMipmap, so both must be set before the first call. The layout is
// checked again after conversion, and with no loader only pixels already in the cube's layout come
// through.
ObjectRef<NiPixelData> NiDX9SourceCubeMapData::Converted(NiPixelData* pkPixels) const
{
    ObjectRef<NiPixelData> spConverted = pkPixels;
    if (NiImageLoader* pkLoader = NiImageLoader::Current())
        if (pkPixels && !pkPixels->GetPixelLayout().Matches(m_kLayout))
            spConverted = pkLoader->ConvertPixelData(*pkPixels, m_kLayout, nullptr, m_bMipmap);
    return spConverted && spConverted->GetPixelLayout().Matches(m_kLayout) ? spConverted : nullptr;
}

// The cast is valid because BuildCube stores nothing but a cube texture in m_spD3DTexture.
bool NiDX9SourceCubeMapData::CopyFace(uint32_t uiFace, NiPixelData* pkConverted)
{
    return CopyLevels(pkConverted, nullptr, static_cast<IDirect3DCubeTexture9*>(m_spD3DTexture.Get()), uiFace);
}

// The first face is settled before the rest, because its image decides format, size and level
// count. As in Build, any earlier texture must be counted out and released beforehand.
bool NiDX9SourceCubeMapData::BuildCube()
{
    m_uiFormatIndex = NO_FORMAT;
    ObjectRef<NiPixelData> aspFaces[NiSourceCubeMap::kFaces];
    aspFaces[0] = FacePixels(0, nullptr);
    // An index still at NO_FORMAT means the first face uses its own image and needs a format. When
    // Replacement supplied the image, it has already chosen one.
    if (m_uiFormatIndex == NO_FORMAT && aspFaces[0]) {
        m_uiFormatIndex = SelectFormat(*m_pkRenderer, aspFaces[0]->GetPixelLayout(), m_pkTexture->GetPrefs(),
                                       NiDX9Renderer::TEX_CUBE);
        if (m_uiFormatIndex == NO_FORMAT)
            aspFaces[0] = Replacement(ERROR_NO_FORMAT, NiDX9Renderer::TEX_CUBE);
    }
    const NiDX9PixelFormat* pkFormat = m_pkRenderer->GetTextureFormat(NiDX9Renderer::TEX_CUBE, m_uiFormatIndex);
    if (!aspFaces[0] || !pkFormat)
        return false;
    // The faces are compared with the image the first face shows, which may itself be a
    // replacement.
    for (uint32_t uiFace = 1; uiFace < NiSourceCubeMap::kFaces; ++uiFace)
        aspFaces[uiFace] = FacePixels(uiFace, aspFaces[0]);
    m_kLayout = pkFormat->m_kLayout;
    m_eFormat = pkFormat->m_eFormat;
    m_uiWidth = m_uiHeight = aspFaces[0]->GetWidth();
    int32_t iMip = m_pkTexture->GetPrefs().m_eMipMapped;
    m_bMipmap = iMip == NiTexturePrefs::MIPMAP_YES ||
                (iMip == NiTexturePrefs::MIPMAP_DEFAULT && NiSourceTexture::GetMipmapByDefault());
    // The mipmap skip level and size limit are not applied to cubes. The zero also matters to
    // CopyLevels, which offsets its source levels by this member.
    m_uiDroppedLevels = 0;
    ObjectRef<NiPixelData> spFirst = Converted(aspFaces[0]);
    if (!spFirst)
        return false;
    m_uiLevels = m_bMipmap ? spFirst->GetNumMipmapLevels() : 1;
    // Kept so that Update can check a single changed face against it without rebuilding the cube.
    m_spFirstFace = aspFaces[0];
    IDirect3DDevice9* pkDevice = m_pkRenderer->GetD3DDevice();
    IDirect3DCubeTexture9* pkCube = nullptr;
    if (!pkDevice ||
        FAILED(pkDevice->CreateCubeTexture(m_uiWidth, m_uiLevels, 0, m_eFormat, D3DPOOL_MANAGED, &pkCube, nullptr)))
        return false;
    m_spD3DTexture.Adopt(pkCube);
    CountCreated(m_uiWidth, m_uiHeight, m_eFormat, true);
    m_bCounted = true;
    for (uint32_t uiFace = 0; uiFace < NiSourceCubeMap::kFaces; ++uiFace) {
        // A face whose image does not convert to the cube's layout stays blank.
        ObjectRef<NiPixelData> spFace = uiFace == 0 ? spFirst : Converted(aspFaces[uiFace]);
        if (spFace && !CopyFace(uiFace, spFace)) {
            CountDestroyed(m_uiWidth, m_uiHeight, m_eFormat, true);
            m_bCounted = false;
            m_spD3DTexture.Reset();
            return false;
        }
    }
    m_spPalette = aspFaces[0]->GetPalette();
    m_uiPaletteRevision = m_spPalette ? m_spPalette->GetRevisionID() : 0;
    return true;
}

// A change to the first face or its palette remakes the whole cube; a change to another face is
// copied into the existing texture.
bool NiDX9SourceCubeMapData::Update()
{
    auto* pkCube = static_cast<NiSourceCubeMap*>(m_pkTexture);
    NiPixelData* pkFirst = pkCube->GetFacePixelData(0);
    NiPalette* pkPalette = pkFirst ? pkFirst->GetPalette() : nullptr;
    const bool bPaletteChanged =
        pkPalette != m_spPalette.Get() || (pkPalette && pkPalette->GetRevisionID() != m_uiPaletteRevision);
    // The object is compared as well as the revision, since a different image could carry the same
    // revision number.
    const bool bFirstChanged = pkFirst != m_aspFaceSources[0].Get() ||
                               (pkFirst && pkFirst->GetRevisionID() != m_auiFaceRevisions[0]);
    if (!HasD3DTexture() || bPaletteChanged || bFirstChanged) {
        // The first face fixes size and format: the cube is made again.
        if (m_bCounted)
            CountDestroyed(m_uiWidth, m_uiHeight, m_eFormat, true);
        m_bCounted = false;
        m_spD3DTexture.Reset();
        return BuildCube();
    }
    for (uint32_t uiFace = 1; uiFace < NiSourceCubeMap::kFaces; ++uiFace) {
        NiPixelData* pkPixels = pkCube->GetFacePixelData(uiFace);
        if (pkPixels == m_aspFaceSources[uiFace].Get() &&
            (!pkPixels || pkPixels->GetRevisionID() == m_auiFaceRevisions[uiFace]))
            continue;
        // FacePixels records the new source and revision, so this face is skipped next time. If
        // the result does not convert, the face keeps the pixels it had.
        ObjectRef<NiPixelData> spFace = Converted(FacePixels(uiFace, m_spFirstFace));
        if (spFace && !CopyFace(uiFace, spFace))
            return false;
    }
    return true;
}

// ---- Rendered textures ---------------------------------------------------------------

NiDX9RenderedTextureData* NiDX9RenderedTextureData::Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer)
{
    if (!pkTexture || !pkRenderer || !pkRenderer->GetD3DDevice())
        return nullptr;
    uint32_t uiIndex = SelectFormat(*pkRenderer, pkTexture->GetPrefs(), NiDX9Renderer::TEX_RENDER_TARGET);
    // SelectFormat may return NO_FORMAT, and the null test on the table entry is what catches it.
    const NiDX9PixelFormat* pkFormat = pkRenderer->GetTextureFormat(NiDX9Renderer::TEX_RENDER_TARGET, uiIndex);
    if (!pkFormat)
        return nullptr;
    IDirect3DDevice9* pkDevice = pkRenderer->GetD3DDevice();
    IDirect3DTexture9* pkD3DTexture = nullptr;
    // Direct3D allows render-target textures only in the default pool. Their contents do not
    // survive a device reset, and they must be released before one.
    if (FAILED(pkDevice->CreateTexture(pkTexture->GetWidth(), pkTexture->GetHeight(), 1, D3DUSAGE_RENDERTARGET,
                                       pkFormat->m_eFormat, D3DPOOL_DEFAULT, &pkD3DTexture, nullptr)))
        return nullptr;
    auto* pkData = new NiDX9RenderedTextureData(pkTexture, pkRenderer);
    pkData->m_spD3DTexture.Adopt(pkD3DTexture);
    pkData->m_kLayout = pkFormat->m_kLayout;
    pkData->m_eFormat = pkFormat->m_eFormat;
    pkData->m_uiFormatIndex = uiIndex;
    pkData->m_uiWidth = pkTexture->GetWidth();
    pkData->m_uiHeight = pkTexture->GetHeight();
    pkData->m_uiLevels = 1;
    CountCreated(pkData->m_uiWidth, pkData->m_uiHeight, pkData->m_eFormat, true);
    pkData->m_bCounted = true;
    D3DFORMAT eDepth = pkRenderer->GetRenderTargetDepthFormat(uiIndex);
    IDirect3DSurface9* pkCurrentDepth = nullptr;
    // The depth format of the surface now bound takes precedence over the renderer's choice for
    // this colour format. GetDepthStencilSurface adds a reference, so Release is needed once the
    // description has been read.
    if (SUCCEEDED(pkDevice->GetDepthStencilSurface(&pkCurrentDepth)) && pkCurrentDepth) {
        D3DSURFACE_DESC kDesc{};
        if (SUCCEEDED(pkCurrentDepth->GetDesc(&kDesc)))
            eDepth = kDesc.Format;
        pkCurrentDepth->Release();
    }
    pkData->m_pkTarget = NiDX9TextureRenderTarget::Create(pkD3DTexture, eDepth, pkDevice);
    pkTexture->SetRendererData(pkData);
    return pkData;
}

NiDX9RenderedTextureData::~NiDX9RenderedTextureData()
{
    // Runs before the members are destroyed, so the renderer is moved off this target while it
    // still exists and is not left with a dangling pointer.
    if (m_pkTarget && m_pkRenderer && m_pkRenderer->GetCurrentRenderTarget() == m_pkTarget.get())
        m_pkRenderer->SetRenderTarget(nullptr);
}

// ---- Rendered cube maps -------------------------------------------------------------------

NiDX9RenderedCubeMapData* NiDX9RenderedCubeMapData::Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer)
{
    if (!pkTexture || !pkRenderer || !pkRenderer->GetD3DDevice())
        return nullptr;
    uint32_t uiIndex =
        NiDX9RenderedTextureData::SelectFormat(*pkRenderer, pkTexture->GetPrefs(), NiDX9Renderer::TEX_RENDER_TARGET_CUBE);
    const NiDX9PixelFormat* pkFormat = pkRenderer->GetTextureFormat(NiDX9Renderer::TEX_RENDER_TARGET_CUBE, uiIndex);
    if (!pkFormat)
        return nullptr;
    IDirect3DDevice9* pkDevice = pkRenderer->GetD3DDevice();
    // Cube faces are square, so only the texture's width is used and its height plays no part.
    const uint32_t uiSize = pkTexture->GetWidth();
    IDirect3DCubeTexture9* pkCube = nullptr;
    if (FAILED(pkDevice->CreateCubeTexture(uiSize, 1, D3DUSAGE_RENDERTARGET, pkFormat->m_eFormat, D3DPOOL_DEFAULT,
                                           &pkCube, nullptr)))
        return nullptr;
    // Owned locally until every face is ready, so an early return frees the cube and the targets
    // made so far.
    std::unique_ptr<NiDX9RenderedCubeMapData> pkData(new NiDX9RenderedCubeMapData(pkTexture, pkRenderer));
    pkData->m_spD3DTexture.Adopt(pkCube);
    pkData->m_kLayout = pkFormat->m_kLayout;
    pkData->m_eFormat = pkFormat->m_eFormat;
    pkData->m_uiFormatIndex = uiIndex;
    pkData->m_uiWidth = pkData->m_uiHeight = uiSize;
    pkData->m_uiLevels = 1;
    for (uint32_t uiFace = 0; uiFace < 6; ++uiFace) {
        // On the first pass the third argument is still null, so face 0 gets no target to share
        // with. Later faces receive face 0's target, which is why the loop must start there.
        pkData->m_apkTargets[uiFace] = NiDX9TextureRenderTarget::CreateForCubeFace(
            pkCube, static_cast<D3DCUBEMAP_FACES>(uiFace), pkData->m_apkTargets[0].get(), pkDevice);
        if (!pkData->m_apkTargets[uiFace] || !pkData->m_apkTargets[uiFace]->GetDepthStencil())
            return nullptr;
    }
    // Counted only after all six faces succeeded. A cube given up earlier has m_bCounted false, so
    // the base destructor does not count it out.
    CountCreated(uiSize, uiSize, pkData->m_eFormat, true);
    pkData->m_bCounted = true;
    NiDX9RenderedCubeMapData* pkResult = pkData.release();
    // The texture is touched only once the data is complete, so a failure leaves it as it was.
    pkTexture->SetRendererData(pkResult);
    return pkResult;
}

NiDX9RenderedCubeMapData::~NiDX9RenderedCubeMapData()
{
    if (!m_pkRenderer)
        return;
    // Any of the six targets may be the current one, not just that of the selected face, so all
    // are checked.
    for (const auto& pkTarget : m_apkTargets)
        if (pkTarget && m_pkRenderer->GetCurrentRenderTarget() == pkTarget.get())
            m_pkRenderer->SetRenderTarget(nullptr);
}

// ---- Blit sources ------------------------------------------------------------------------

NiDX9BltSourceData* NiDX9BltSourceData::Create(NiBltSource* pkSource, NiDX9Renderer* pkRenderer)
{
    NiPixelData* pkPixels = pkSource ? pkSource->GetPixelData() : nullptr;
    // The surface takes its layout and format from the render target current at this moment, so
    // one must be set before the call.
    NiDX9RenderTarget* pkTarget = pkRenderer ? pkRenderer->GetCurrentRenderTarget() : nullptr;
    if (!pkPixels || !pkTarget || !pkRenderer->GetD3DDevice())
        return nullptr;
    ObjectRef<NiPixelData> spConverted = pkPixels;
    // Without a loader, an image in another layout cannot be converted and the result is null.
    // There is no power-of-two test, because this is a plain surface and not a texture.
    if (!pkPixels->GetPixelLayout().Matches(*pkTarget->GetPixelLayout())) {
        NiImageLoader* pkLoader = NiImageLoader::Current();
        spConverted = pkLoader ? pkLoader->ConvertPixelData(*pkPixels, *pkTarget->GetPixelLayout(), nullptr, false)
                               : nullptr;
    }
    if (!spConverted)
        return nullptr;
    IDirect3DSurface9* pkSurface = nullptr;
    uint32_t uiWidth = spConverted->GetWidth(), uiHeight = spConverted->GetHeight();
    if (FAILED(pkRenderer->GetD3DDevice()->CreateOffscreenPlainSurface(uiWidth, uiHeight, pkTarget->GetFormat(),
                                                                      D3DPOOL_SYSTEMMEM, &pkSurface, nullptr)))
        return nullptr;
    auto pkData = std::make_unique<NiDX9BltSourceData>();
    pkData->m_spSurface.Adopt(pkSurface);
    pkData->m_uiWidth = uiWidth;
    pkData->m_uiHeight = uiHeight;
    D3DLOCKED_RECT kLocked{};
    if (FAILED(pkSurface->LockRect(&kLocked, nullptr, 0)))
        return nullptr;
    // Source rows are packed while the surface's pitch may be larger, so each row is placed
    // separately: 100 pixels of 4 bytes read row 3 from offset 1200, but write it at three times
    // the pitch.
    uint32_t uiRow = uiWidth * spConverted->GetBytesPerPixel();
    for (uint32_t y = 0; y < uiHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(kLocked.pBits) + size_t(y) * kLocked.Pitch,
                    spConverted->GetPixels() + size_t(y) * uiRow, uiRow);
    pkSurface->UnlockRect();
    // Linking comes last; until then the unique_ptr frees the data and its surface on failure.
    NiDX9BltSourceData* pkResult = pkData.release();
    pkSource->SetRendererData(pkResult);
    return pkResult;
}
