/*
 * Holds what textures share: ownership of the renderer data and thumbnail, and a cache of small
 * replacement images for the error kinds. GetErrorPixels builds an image on first request from a
 * pair of colours and the current layout, then hands out the cached one. SetErrorLayout empties
 * the cache, so later requests are built in the new layout.
 */
#include "engine/render/texture/ni_texture.h"

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_texture_thumbnail.h"

NI_IMPLEMENT_CLASS(NiTexture, NiObjectNET)

namespace {

// One for each value from 0x80000000 to 0x80000006; the rows of the colour table are indexed by
// the same offset.
constexpr uint32_t kErrorKinds = 7;
constexpr uint32_t kErrorSide = 8;

struct ErrorPixels {
    NiPixelLayout m_kLayout = NiPixelLayout(0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 32);
    ObjectRef<NiPixelData> m_aspPixels[kErrorKinds];
};

ErrorPixels& Errors()
{
    static ErrorPixels s_kErrors;
    return s_kErrors;
}

struct ErrorColors {
    float m_afFirst[4];
    float m_afSecond[4];
};

const ErrorColors gakErrorColors[kErrorKinds] = {
    {{1, 0, 1, 1}, {1, 0, 1, 1}}, {{0, 0, 1, 1}, {1, 1, 0, 1}}, {{0, 1, 0, 1}, {1, 0, 0, 1}},
    {{0, 1, 1, 1}, {1, 1, 0, 1}}, {{1, 0, 0, 1}, {1, 1, 0, 1}}, {{1, 0, 1, 1}, {1, 0, 1, 1}},
    {{0, 1, 1, 1}, {0, 1, 1, 1}},
};

uint32_t PackColor(const NiPixelLayout& kLayout, const float afColor[4])
{
    uint32_t uiPixel = 0;
    for (unsigned c = 0; c < 4; ++c) {
        uint32_t uiValue = static_cast<uint32_t>(afColor[c] * 255.0f);
        // The table's colours are 0 or 1, so 255 cut by the mask fills a narrower channel: five
        // bits at shift 11 give 0x7F800 & 0xF800 = 0xF800.
        uiPixel |= (uiValue << kLayout.GetShift(c)) & kLayout.GetMask(c);
    }
    return uiPixel;
}

NiPixelData* MakeErrorPixels(const NiPixelLayout& kLayout, const ErrorColors& kColors)
{
    auto* pkData = new NiPixelData(kErrorSide, kErrorSide, kLayout, 1);
    uint32_t uiBytes = kLayout.GetBitsPerPixel() / 8;
    uint32_t uiFirst = PackColor(kLayout, kColors.m_afFirst);
    uint32_t uiSecond = PackColor(kLayout, kColors.m_afSecond);
    for (uint32_t y = 0; y < kErrorSide; ++y) {
        for (uint32_t x = 0; x < kErrorSide; ++x) {
            // Diagonally opposite quarters share a colour: (1, 2) and (6, 5) take the first, (6,
            // 2) the second.
            uint32_t uiPixel = ((x < 4) == (y < 4)) ? uiFirst : uiSecond;
            uint8_t* pucPixel = pkData->GetPixels() + (y * kErrorSide + x) * uiBytes;
            for (uint32_t b = 0; b < uiBytes; ++b)
                pucPixel[b] = static_cast<uint8_t>(uiPixel >> (8 * b));
        }
    }
    return pkData;
}

}  // namespace

NiTexture::NiTexture() = default;

// The explicit reset frees the renderer data before the thumbnail; member order alone would free
// the thumbnail first.
NiTexture::~NiTexture() { m_pkRendererData.reset(); }

NiTextureThumbnail* NiTexture::GetThumbnail() const { return m_spThumbnail; }

NiTextureThumbnail* NiTexture::RefreshThumbnail()
{
    m_spThumbnail = nullptr;
    return nullptr;
}

NiPixelData* NiTexture::GetErrorPixels(uint32_t uiKind)
{
    if (uiKind < ERROR_FIRST || uiKind > ERROR_LAST)
        return nullptr;
    ErrorPixels& kErrors = Errors();
    uint32_t uiIndex = uiKind - ERROR_FIRST;
    if (!kErrors.m_aspPixels[uiIndex])
        kErrors.m_aspPixels[uiIndex] = MakeErrorPixels(kErrors.m_kLayout, gakErrorColors[uiIndex]);
    // The cache keeps its own reference, which SetErrorLayout and ReleaseErrorPixels drop.
    return kErrors.m_aspPixels[uiIndex];
}

void NiTexture::SetErrorLayout(const NiPixelLayout& kLayout)
{
    Errors().m_kLayout = kLayout;
    ReleaseErrorPixels();
}

void NiTexture::ReleaseErrorPixels()
{
    ErrorPixels& kErrors = Errors();
    for (uint32_t i = kErrorKinds; i-- > 0;)
        kErrors.m_aspPixels[i] = nullptr;
}

void NiTexture::Describe(NiTextList& kTexts) const
{
    NiObjectNET::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTexture"));
}
