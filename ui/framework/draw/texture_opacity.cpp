/*
 * Answers whether a quad reads only opaque texels of its texture. A texture's entry can hold a
 * table of running counts of translucent texels, so that any rectangle is checked with four reads.
 * Opaque and Revision both go through Find, which rebuilds the entry under a new stamp when the
 * pixels the texture keeps have changed. An entry holds a reference to its texture until Prune
 * drops it. What cannot be told counts as not opaque.
 */
#include "ui/framework/draw/texture_opacity.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

// Texels x0..x1 (inclusive) that coordinates c0..c1 of an axis of size texels
// can reach under bilinear filtering, with a texel to spare each side. The
// whole axis when the reach leaves it, as the sampler may wrap.
void Reach(float c0, float c1, uint32_t size, uint32_t& x0, uint32_t& x1)
{
    const float fSize = static_cast<float>(size);
    // Of 64 texels, coordinates 0.25..0.5 reach 16 - 1 = 15 to 32. Coordinates 0..1 give -1 to 64,
    // which leaves the axis, so 0..63 is taken.
    const float fLow = std::floor(std::min(c0, c1) * fSize) - 1.0f;
    const float fHigh = std::ceil(std::max(c0, c1) * fSize);
    // Negated so that a NaN bound also takes the whole axis and is never cast.
    if (!(fLow >= 0.0f && fHigh <= fSize - 1.0f)) {
        x0 = 0;
        x1 = size - 1;
        return;
    }
    x0 = static_cast<uint32_t>(fLow);
    x1 = static_cast<uint32_t>(fHigh);
}

}  // namespace

TextureOpacity::Entry& TextureOpacity::Lookup(NiTexture* pkTexture)
{
    // Textures that fall in the same slot replace each other here. The entry pointer stays good
    // while the map grows, as unordered_map does not move its elements on a rehash.
    Recent& kRecent = m_akRecent[(reinterpret_cast<uintptr_t>(pkTexture) >> 4) % m_akRecent.size()];
    if (kRecent.texture != pkTexture || !kRecent.entry) {
        kRecent.texture = pkTexture;
        kRecent.entry = &m_kEntries[pkTexture];
    }
    return *kRecent.entry;
}

TextureOpacity::Entry& TextureOpacity::Find(NiTexture* pkTexture)
{
    Entry& kEntry = Lookup(pkTexture);
    const bool bFresh = !kEntry.texture;
    if (bFresh)
        kEntry.sourceTexture = NiDynamicCast<NiSourceTexture>(pkTexture);
    const NiSourceTexture* pkSource = kEntry.sourceTexture;
    const NiPixelData* pkKept = pkSource ? pkSource->GetSourcePixelData() : nullptr;
    if (!bFresh && kEntry.source == pkKept && (!pkKept || pkKept->GetRevisionID() == kEntry.revision))
        return kEntry;
    kEntry.texture = pkTexture;
    kEntry.source = pkKept;
    kEntry.revision = pkKept ? pkKept->GetRevisionID() : 0;
    // The file is read only for a new entry. When kept pixels go away later, no branch runs and
    // what was found from them stands.
    if (pkKept) {
        Build(kEntry, pkKept);
    } else if (bFresh && pkSource && pkSource->GetPlatformFileName()) {
        ObjectRef<NiPixelData> spFile;
        if (NiImageLoader* pkLoader = NiImageLoader::Current())
            spFile = pkLoader->ReadImageFile(pkSource->GetPlatformFileName(), nullptr);
        Build(kEntry, spFile);
    } else if (bFresh) {
        Build(kEntry, nullptr);
    }
    return kEntry;
}

void TextureOpacity::Build(Entry& kEntry, const NiPixelData* pkPixels)
{
    // One counter serves all entries, so a texture forgotten and met again gets a number not used
    // before.
    kEntry.stamp = ++m_uiLastStamp;
    kEntry.known = false;
    kEntry.translucentSums.clear();
    kEntry.width = pkPixels ? pkPixels->GetWidth() : 0;
    kEntry.height = pkPixels ? pkPixels->GetHeight() : 0;
    if (!pkPixels || kEntry.width == 0 || kEntry.height == 0 ||
        static_cast<uint64_t>(kEntry.width) * kEntry.height > kMaxTexels)
        return;
    const NiPixelLayout& kLayout = pkPixels->GetPixelLayout();
    // Without alpha the table stays empty, which Opaque takes as opaque everywhere.
    if (kLayout.GetKind() == NiPixelLayout::LAYOUT_RGB) {
        kEntry.known = true;
        return;
    }
    const uint32_t uiAlphaMask = kLayout.GetMask(3);
    if (kLayout.GetKind() != NiPixelLayout::LAYOUT_RGBA || pkPixels->GetBytesPerPixel() != 4 || uiAlphaMask == 0)
        return;
    const uint32_t uiW = kEntry.width;
    const uint32_t uiH = kEntry.height;
    std::vector<uint32_t>& kSums = kEntry.translucentSums;
    kSums.assign(static_cast<size_t>(uiW + 1) * (uiH + 1), 0);
    for (uint32_t y = 0; y < uiH; ++y) {
        uint32_t uiRow = 0;
        for (uint32_t x = 0; x < uiW; ++x) {
            uint32_t uiTexel = 0;
            std::memcpy(&uiTexel, pkPixels->PixelAt(x, y), sizeof(uiTexel));
            uiRow += (uiTexel & uiAlphaMask) != uiAlphaMask ? 1 : 0;
            // The count up to this texel is the count for the rows above plus the translucent
            // texels of this row so far.
            kSums[(y + 1) * (uiW + 1) + x + 1] = kSums[y * (uiW + 1) + x + 1] + uiRow;
        }
    }
    kEntry.known = true;
}

bool TextureOpacity::Opaque(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                            float fPixelsDown)
{
    if (!pkTexture)
        return false;
    const Entry& kEntry = Find(pkTexture);
    if (!kEntry.known)
        return false;
    // Drawn smaller than its texels, the quad may read the smaller levels.
    const float fTexelsAcross = (kCoords.right - kCoords.left) * static_cast<float>(kEntry.width);
    const float fTexelsDown = (kCoords.bottom - kCoords.top) * static_cast<float>(kEntry.height);
    if (fPixelsAcross < fTexelsAcross || fPixelsDown < fTexelsDown)
        return false;
    if (kEntry.translucentSums.empty())
        return true;
    uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Reach(kCoords.left, kCoords.right, kEntry.width, x0, x1);
    Reach(kCoords.top, kCoords.bottom, kEntry.height, y0, y1);
    const size_t uiStride = kEntry.width + 1;
    const std::vector<uint32_t>& s = kEntry.translucentSums;
    // The whole count to the far corner, less the rows above y0 and the columns left of x0; their
    // shared corner was taken off twice and is added back.
    const uint32_t uiCount =
        s[(y1 + 1) * uiStride + x1 + 1] - s[y0 * uiStride + x1 + 1] - s[(y1 + 1) * uiStride + x0] + s[y0 * uiStride + x0];
    return uiCount == 0;
}

uint64_t TextureOpacity::Revision(NiTexture* pkTexture) { return pkTexture ? Find(pkTexture).stamp : 0; }

void TextureOpacity::Prune()
{
    // A count of one is the entry's own reference.
    std::erase_if(m_kEntries, [](const auto& kItem) { return kItem.second.texture->GetRefCount() <= 1; });
    // Recent lookups may point to entries just erased, so all are cleared.
    m_akRecent.fill(Recent{});
}
