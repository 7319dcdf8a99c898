#include "ui/framework/draw/texture_survey.h"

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
    const float fLow = std::floor(std::min(c0, c1) * fSize) - 1.0f;
    const float fHigh = std::ceil(std::max(c0, c1) * fSize);
    if (!(fLow >= 0.0f && fHigh <= fSize - 1.0f)) {
        x0 = 0;
        x1 = size - 1;
        return;
    }
    x0 = static_cast<uint32_t>(fLow);
    x1 = static_cast<uint32_t>(fHigh);
}

}  // namespace

TextureSurvey::Entry& TextureSurvey::Lookup(NiTexture* pkTexture)
{
    Recent& kRecent = m_akRecent[(reinterpret_cast<uintptr_t>(pkTexture) >> 4) % m_akRecent.size()];
    if (kRecent.texture != pkTexture || !kRecent.entry) {
        kRecent.texture = pkTexture;
        kRecent.entry = &m_kEntries[pkTexture];
    }
    return *kRecent.entry;
}

TextureSurvey::Entry& TextureSurvey::Find(NiTexture* pkTexture)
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

void TextureSurvey::Build(Entry& kEntry, const NiPixelData* pkPixels)
{
    kEntry.stamp = ++m_uiLastStamp;
    kEntry.opacityKnown = false;
    kEntry.translucentSums.clear();
    kEntry.leftChangeSums.clear();
    kEntry.upChangeSums.clear();
    kEntry.width = pkPixels ? pkPixels->GetWidth() : 0;
    kEntry.height = pkPixels ? pkPixels->GetHeight() : 0;
    if (!pkPixels || kEntry.width == 0 || kEntry.height == 0 ||
        static_cast<uint64_t>(kEntry.width) * kEntry.height > kMaxTexels)
        return;
    const NiPixelLayout& kLayout = pkPixels->GetPixelLayout();
    const uint32_t uiBytes = pkPixels->GetBytesPerPixel();
    const bool bComparable = !kLayout.IsCompressed() && kLayout.GetKind() != NiPixelLayout::LAYOUT_RGB24PLANAR &&
                             uiBytes >= 1 && uiBytes <= 16;
    if (bComparable)
        CountChanges(kEntry, *pkPixels, uiBytes);
    if (kLayout.GetKind() == NiPixelLayout::LAYOUT_RGB) {
        kEntry.opacityKnown = true;
        return;
    }
    const uint32_t uiAlphaMask = kLayout.GetMask(3);
    if (kLayout.GetKind() != NiPixelLayout::LAYOUT_RGBA || uiBytes != 4 || uiAlphaMask == 0)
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
            kSums[(y + 1) * (uiW + 1) + x + 1] = kSums[y * (uiW + 1) + x + 1] + uiRow;
        }
    }
    kEntry.opacityKnown = true;
}

void TextureSurvey::CountChanges(Entry& kEntry, const NiPixelData& kPixels, uint32_t uiBytes)
{
    const uint32_t uiW = kEntry.width;
    const uint32_t uiH = kEntry.height;
    const size_t uiStride = uiW + 1;
    kEntry.leftChangeSums.assign(uiStride * (uiH + 1), 0);
    kEntry.upChangeSums.assign(uiStride * (uiH + 1), 0);
    for (uint32_t y = 0; y < uiH; ++y) {
        uint32_t uiLeftRow = 0;
        uint32_t uiUpRow = 0;
        for (uint32_t x = 0; x < uiW; ++x) {
            const uint8_t* pucTexel = kPixels.PixelAt(x, y);
            uiLeftRow += x > 0 && std::memcmp(pucTexel, kPixels.PixelAt(x - 1, y), uiBytes) != 0 ? 1 : 0;
            uiUpRow += y > 0 && std::memcmp(pucTexel, kPixels.PixelAt(x, y - 1), uiBytes) != 0 ? 1 : 0;
            const size_t uiAt = (y + 1) * uiStride + x + 1;
            kEntry.leftChangeSums[uiAt] = kEntry.leftChangeSums[uiAt - uiStride] + uiLeftRow;
            kEntry.upChangeSums[uiAt] = kEntry.upChangeSums[uiAt - uiStride] + uiUpRow;
        }
    }
}

const TextureSurvey::Entry* TextureSurvey::FirstLevelEntry(NiTexture* pkTexture, const UIFloatRect& kCoords,
                                                           float fPixelsAcross, float fPixelsDown)
{
    if (!pkTexture)
        return nullptr;
    const Entry& kEntry = Find(pkTexture);
    if (kEntry.width == 0 || kEntry.height == 0)
        return nullptr;
    // Drawn smaller than its texels, the quad may read the smaller levels.
    const float fTexelsAcross = (kCoords.right - kCoords.left) * static_cast<float>(kEntry.width);
    const float fTexelsDown = (kCoords.bottom - kCoords.top) * static_cast<float>(kEntry.height);
    if (fPixelsAcross < fTexelsAcross || fPixelsDown < fTexelsDown)
        return nullptr;
    return &kEntry;
}

uint32_t TextureSurvey::CountWithin(const Entry& kEntry, const std::vector<uint32_t>& kSums,
                                    const UIFloatRect& kCoords, uint32_t uiSkipAcross, uint32_t uiSkipDown)
{
    uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Reach(kCoords.left, kCoords.right, kEntry.width, x0, x1);
    Reach(kCoords.top, kCoords.bottom, kEntry.height, y0, y1);
    x0 += uiSkipAcross;
    y0 += uiSkipDown;
    if (x0 > x1 || y0 > y1)
        return 0;
    const size_t uiStride = kEntry.width + 1;
    return kSums[(y1 + 1) * uiStride + x1 + 1] - kSums[y0 * uiStride + x1 + 1] - kSums[(y1 + 1) * uiStride + x0] +
           kSums[y0 * uiStride + x0];
}

bool TextureSurvey::Opaque(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                           float fPixelsDown)
{
    const Entry* pkEntry = FirstLevelEntry(pkTexture, kCoords, fPixelsAcross, fPixelsDown);
    if (!pkEntry || !pkEntry->opacityKnown)
        return false;
    return pkEntry->translucentSums.empty() || CountWithin(*pkEntry, pkEntry->translucentSums, kCoords, 0, 0) == 0;
}

bool TextureSurvey::Uniform(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                            float fPixelsDown)
{
    const Entry* pkEntry = FirstLevelEntry(pkTexture, kCoords, fPixelsAcross, fPixelsDown);
    if (!pkEntry || pkEntry->leftChangeSums.empty())
        return false;
    // Each row alike along itself and each column down: the texels of the
    // first row then stand for all, and they are alike.
    return CountWithin(*pkEntry, pkEntry->leftChangeSums, kCoords, 1, 0) == 0 &&
           CountWithin(*pkEntry, pkEntry->upChangeSums, kCoords, 0, 1) == 0;
}

uint64_t TextureSurvey::Revision(NiTexture* pkTexture) { return pkTexture ? Find(pkTexture).stamp : 0; }

void TextureSurvey::Prune()
{
    // The recent lookups point into the entries: kept while none went.
    if (std::erase_if(m_kEntries, [](const auto& kItem) { return kItem.second.texture->GetRefCount() <= 1; }) > 0)
        m_akRecent.fill(Recent{});
}
