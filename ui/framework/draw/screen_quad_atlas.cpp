#include "ui/framework/draw/screen_quad_atlas.h"

#include <bit>
#include <cstring>

#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

constexpr uint32_t kTexelBytes = 4;

// Pixels of 8-bit channels: true colour, or palette indices naming colours
// of 8-bit channels.
bool OfByteChannels(const NiPixelData& kPixels)
{
    const NiPixelLayout& kLayout = kPixels.GetPixelLayout();
    const uint32_t uiBits = kLayout.GetBitsPerPixel();
    switch (kLayout.GetKind()) {
    case NiPixelLayout::LAYOUT_RGB:
    case NiPixelLayout::LAYOUT_RGBA:
        return uiBits == 24 || uiBits == 32;
    case NiPixelLayout::LAYOUT_PAL:
    case NiPixelLayout::LAYOUT_PALALPHA:
        return uiBits == 8;
    default:
        return false;
    }
}

// Whether the renderer draws the texture from the pixels as they are: of
// sides a power of two (others it replaces) and of its size (not a smaller
// level it was told to start from), small enough for the atlas.
bool DrawnAsIs(const NiSourceTexture& kTexture, const NiPixelData& kPixels)
{
    const uint32_t uiWidth = kPixels.GetWidth();
    const uint32_t uiHeight = kPixels.GetHeight();
    return std::has_single_bit(uiWidth) && std::has_single_bit(uiHeight) &&
           uiWidth <= ScreenQuadAtlas::kMaxSide && uiHeight <= ScreenQuadAtlas::kMaxSide &&
           kTexture.GetWidth() == uiWidth && kTexture.GetHeight() == uiHeight;
}

// Texels of four bytes with 8-bit channels, which the atlas copies whole.
bool OfFourByteTexels(const NiPixelLayout& kLayout)
{
    const int32_t iKind = kLayout.GetKind();
    return (iKind == NiPixelLayout::LAYOUT_RGB || iKind == NiPixelLayout::LAYOUT_RGBA) &&
           kLayout.GetBitsPerPixel() == 32;
}

// The pixels in kLayout: themselves when they have it, else a converted
// copy; null when they cannot be converted.
const NiPixelData* InLayout(const NiPixelData& kPixels, const NiPixelLayout& kLayout,
                            ObjectRef<NiPixelData>& spConverted)
{
    if (kPixels.GetPixelLayout().Matches(kLayout))
        return &kPixels;
    NiImageLoader* pkLoader = NiImageLoader::Current();
    if (!pkLoader)
        return nullptr;
    if (pkLoader->CanConvert(kPixels.GetPixelLayout(), kLayout)) {
        spConverted = pkLoader->ConvertPixelData(kPixels, kLayout, nullptr, false);
        return spConverted;
    }
    // By way of the loader's own four-channel layout.
    if (!pkLoader->CanConvert(kPixels.GetPixelLayout(), NiPixelLayout::RGBA32) ||
        !pkLoader->CanConvert(NiPixelLayout::RGBA32, kLayout))
        return nullptr;
    ObjectRef<NiPixelData> spRgba = pkLoader->ConvertPixelData(kPixels, NiPixelLayout::RGBA32, nullptr, false);
    if (spRgba)
        spConverted = pkLoader->ConvertPixelData(*spRgba, kLayout, nullptr, false);
    return spConverted;
}

}  // namespace

ScreenQuadAtlas::ScreenQuadAtlas() = default;

ScreenQuadAtlas::~ScreenQuadAtlas() = default;

NiTexture* ScreenQuadAtlas::GetTexture() const { return m_spTexture; }

ScreenQuadAtlas::Member& ScreenQuadAtlas::Lookup(NiTexture* pkTexture)
{
    if (pkTexture != m_pkLast || !m_pkLastMember) {
        m_pkLast = pkTexture;
        m_pkLastMember = &m_kMembers[pkTexture];
    }
    return *m_pkLastMember;
}

const ScreenQuadAtlas::Placement* ScreenQuadAtlas::Find(NiTexture* pkTexture)
{
    if (!pkTexture)
        return nullptr;
    Member& kMember = Lookup(pkTexture);
    if (!kMember.texture) {
        kMember.texture = pkTexture;
        kMember.source = NiDynamicCast<NiSourceTexture>(pkTexture);
        if (!kMember.source)
            kMember.state = State::Out;
    }
    switch (kMember.state) {
    case State::Unplaced:
        Place(kMember);
        break;
    case State::Placed:
        if (!Changed(kMember))
            return &kMember.placement;
        NoteChange(kMember);
        break;
    case State::Waiting:
    case State::NoRoom:
    case State::Out:
        break;
    }
    return nullptr;
}

const NiPixelData* ScreenQuadAtlas::PixelsOf(Member& kMember)
{
    if (const NiPixelData* pkKept = kMember.source->GetSourcePixelData())
        return pkKept;
    if (!kMember.fileRead && kMember.source->GetPlatformFileName()) {
        kMember.fileRead = true;
        if (NiImageLoader* pkLoader = NiImageLoader::Current())
            kMember.filePixels = pkLoader->ReadImageFile(kMember.source->GetPlatformFileName(), nullptr);
    }
    return kMember.filePixels;
}

bool ScreenQuadAtlas::Changed(const Member& kMember) const
{
    const NiPixelData* pkKept = kMember.source->GetSourcePixelData();
    if (pkKept != kMember.copiedPixels)
        return true;
    if (!pkKept)
        return false;
    const NiPalette* pkPalette = pkKept->GetPalette();
    return pkKept->GetRevisionID() != kMember.pixelRevision || pkPalette != kMember.copiedPalette ||
           (pkPalette && pkPalette->GetRevisionID() != kMember.paletteRevision);
}

void ScreenQuadAtlas::Place(Member& kMember)
{
    const NiPixelData* pkPixels = PixelsOf(kMember);
    if (!pkPixels || !OfByteChannels(*pkPixels) || !DrawnAsIs(*kMember.source, *pkPixels)) {
        kMember.state = State::Out;
        return;
    }
    kMember.width = pkPixels->GetWidth();
    kMember.height = pkPixels->GetHeight();
    if (!Reserve(kMember.width + 2, kMember.height + 2, kMember.x, kMember.y)) {
        kMember.state = State::NoRoom;
        m_bWantsRoom = true;
        return;
    }
    constexpr float fSize = kSize;
    kMember.placement = Placement{static_cast<float>(kMember.width) / fSize,
                                  static_cast<float>(kMember.height) / fSize,
                                  static_cast<float>(kMember.x + 1) / fSize, static_cast<float>(kMember.y + 1) / fSize};
    kMember.state = State::Waiting;
}

void ScreenQuadAtlas::NoteChange(Member& kMember)
{
    if (m_uiFrame - kMember.firstChangeFrame > kChangeWindow) {
        kMember.firstChangeFrame = m_uiFrame;
        kMember.changes = 0;
    }
    if (++kMember.changes > kMaxChanges) {
        kMember.state = State::Out;
        m_bHoles = true;
        return;
    }
    kMember.state = State::Waiting;
}

bool ScreenQuadAtlas::Reserve(uint32_t uiWidth, uint32_t uiHeight, uint32_t& uiX, uint32_t& uiY)
{
    // The least tall shelf the texture fits on, else a new one.
    Shelf* pkBest = nullptr;
    for (Shelf& kShelf : m_kShelves)
        if (kShelf.height >= uiHeight && kShelf.used + uiWidth <= kSize && (!pkBest || kShelf.height < pkBest->height))
            pkBest = &kShelf;
    if (!pkBest) {
        const uint32_t uiTop = m_kShelves.empty() ? 0 : m_kShelves.back().y + m_kShelves.back().height;
        if (uiTop + uiHeight > kSize)
            return false;
        pkBest = &m_kShelves.emplace_back(Shelf{uiTop, uiHeight, 0});
    }
    uiX = pkBest->used;
    uiY = pkBest->y;
    pkBest->used += uiWidth;
    return true;
}

void ScreenQuadAtlas::CopyWaiting()
{
    for (auto& kItem : m_kMembers) {
        Member& kMember = kItem.second;
        if (kMember.state != State::Waiting)
            continue;
        const NiPixelData* pkPixels = PixelsOf(kMember);
        if (pkPixels && (pkPixels->GetWidth() != kMember.width || pkPixels->GetHeight() != kMember.height)) {
            // Of another size now: placed anew when met again.
            kMember.state = State::Unplaced;
            m_bHoles = true;
            continue;
        }
        if (!pkPixels || !MakeTexture() || !CopyIn(kMember, *pkPixels)) {
            kMember.state = State::Out;
            m_bHoles = true;
            continue;
        }
        kMember.state = State::Placed;
    }
}

bool ScreenQuadAtlas::CopyIn(Member& kMember, const NiPixelData& kPixels)
{
    ObjectRef<NiPixelData> spConverted;
    const NiPixelData* pkTexels = InLayout(kPixels, m_spPixels->GetPixelLayout(), spConverted);
    if (!pkTexels)
        return false;
    const uint32_t uiWidth = kMember.width;
    const uint32_t uiHeight = kMember.height;
    const size_t uiRowBytes = size_t{uiWidth} * kTexelBytes;
    // Each row with the texels wrapping around on its left and right, then
    // the last and first rows above and below.
    for (uint32_t y = 0; y < uiHeight; ++y) {
        uint8_t* pucTo = m_spPixels->PixelAt(kMember.x, kMember.y + 1 + y);
        std::memcpy(pucTo, pkTexels->PixelAt(uiWidth - 1, y), kTexelBytes);
        std::memcpy(pucTo + kTexelBytes, pkTexels->PixelAt(0, y), uiRowBytes);
        std::memcpy(pucTo + kTexelBytes + uiRowBytes, pkTexels->PixelAt(0, y), kTexelBytes);
    }
    const size_t uiBorderedBytes = uiRowBytes + 2 * kTexelBytes;
    std::memcpy(m_spPixels->PixelAt(kMember.x, kMember.y), m_spPixels->PixelAt(kMember.x, kMember.y + uiHeight),
                uiBorderedBytes);
    std::memcpy(m_spPixels->PixelAt(kMember.x, kMember.y + uiHeight + 1), m_spPixels->PixelAt(kMember.x, kMember.y + 1),
                uiBorderedBytes);
    m_spPixels->MarkAsChanged({kMember.x, kMember.y, kMember.x + uiWidth + 2, kMember.y + uiHeight + 2});

    const NiPixelData* pkKept = kMember.source->GetSourcePixelData();
    kMember.copiedPixels = pkKept;
    kMember.pixelRevision = pkKept ? pkKept->GetRevisionID() : 0;
    kMember.copiedPalette = pkKept ? pkKept->GetPalette() : nullptr;
    kMember.paletteRevision = pkKept && pkKept->GetPalette() ? pkKept->GetPalette()->GetRevisionID() : 0;
    return true;
}

bool ScreenQuadAtlas::MakeTexture()
{
    if (m_spTexture)
        return true;
    NiTexturePrefs kPrefs;
    kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_TRUECOLOR32;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    // The renderer's layout is learnt from a texture of one texel, made at
    // once even while the texture loads leave that for the first draw: the
    // atlas's own pixels are then made in that layout, and neither its first
    // draw nor any copy has the renderer convert a million texels.
    m_spTexture = NiSourceTexture::CreateFromPixels(new NiPixelData(1, 1, NiPixelLayout::RGBA32), kPrefs);
    if (!m_spTexture)
        return false;
    // Kept pixels, looked at again at each use: copies change them.
    m_spTexture->SetStatic(false);
    if (!m_spTexture->GetRendererData())
        m_spTexture->MakeRendererData();
    const NiTextureRendererData* pkDrawn = m_spTexture->GetRendererData();
    const NiPixelLayout* pkLayout = pkDrawn ? pkDrawn->GetPixelLayout() : nullptr;
    NiImageLoader* pkLoader = NiImageLoader::Current();
    const bool bDrawnLayout = pkLayout && OfFourByteTexels(*pkLayout) && pkLoader &&
                              pkLoader->CanConvert(NiPixelLayout::RGBA32, *pkLayout);
    m_spPixels = new NiPixelData(kSize, kSize, bDrawnLayout ? *pkLayout : NiPixelLayout::RGBA32);
    m_spTexture->SetSourcePixelData(m_spPixels);
    return true;
}

void ScreenQuadAtlas::BeginFrame()
{
    ++m_uiFrame;
    const size_t uiForgotten = std::erase_if(m_kMembers, [this](const auto& kItem) {
        const Member& kMember = kItem.second;
        if (kMember.texture && kMember.texture->GetRefCount() > 1)
            return false;
        m_bHoles = m_bHoles || kMember.state == State::Placed || kMember.state == State::Waiting;
        return true;
    });
    if (uiForgotten > 0) {
        m_pkLast = nullptr;
        m_pkLastMember = nullptr;
    }
    if (m_bHoles && m_bWantsRoom) {
        // Laid out anew as the textures are met again.
        m_kShelves.clear();
        for (auto& kItem : m_kMembers)
            if (kItem.second.state != State::Out)
                kItem.second.state = State::Unplaced;
        m_bHoles = false;
        m_bWantsRoom = false;
    }
    CopyWaiting();
}
