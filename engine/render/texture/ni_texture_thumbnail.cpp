/*
 * Reduces an image to a picture of 16-bit pixels plus its colour range, for use without the full
 * image. The constructor sets defaults, converts the pixel data to 32-bit RGBA when its layout
 * differs, and passes it to Build. Build picks a mipmap level, averages blocks of it into cells
 * while collecting the statistics, then packs the cells in a format chosen by their alpha.
 */
#include "engine/render/texture/ni_texture_thumbnail.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"

NI_IMPLEMENT_CLASS(NiTextureThumbnail, NiObject)

namespace {

// A level within this side gives cells of at most 128 / 32 = 4 pixels a side, which bounds the
// work at 16 pixels a cell.
constexpr uint32_t kMaxLevelSide = 128;

}  // namespace

NiTextureThumbnail::NiTextureThumbnail(const NiPixelData* pkPixelData)
{
    SetDefaults();
    if (!pkPixelData)
        return;
    // Keeps the converted copy alive until Build has read it, since pkRgba is a plain pointer.
    ObjectRef<NiPixelData> spConverted;
    const NiPixelData* pkRgba = pkPixelData;
    if (!pkPixelData->GetPixelLayout().Matches(NiPixelLayout::RGBA32)) {
        NiImageLoader* pkLoader = NiImageLoader::Current();
        // Without a loader, or when the conversion yields nothing, the defaults set above remain.
        if (pkLoader)
            spConverted = pkLoader->ConvertPixelData(*pkPixelData, NiPixelLayout::RGBA32, nullptr, false);
        if (!spConverted)
            return;
        pkRgba = spConverted;
    }
    if (!Build(*pkRgba))
        SetDefaults();
}

void NiTextureThumbnail::SetDefaults()
{
    const float afMin[4] = {0, 0, 0, 1}, afMean[4] = {0.5f, 0.5f, 0.5f, 1}, afMax[4] = {1, 1, 1, 1};
    std::copy_n(afMin, 4, m_afMin);
    std::copy_n(afMean, 4, m_afMean);
    std::copy_n(afMax, 4, m_afMax);
    m_uiWidth = m_uiHeight = 1;
    m_fWidth = m_fHeight = 1.0f;
    m_uiAlphaKind = ALPHA_NONE;
    std::memset(m_ausPixels, 0, sizeof(m_ausPixels));
    // In 5-6-5 bits this is red 16, green 32 and blue 16, about half of each range.
    m_ausPixels[0][0] = 0x8410;
}

// Returns false only before the first member is written, so a refused image leaves the defaults in
// place.
bool NiTextureThumbnail::Build(const NiPixelData& kRgba)
{
    uint32_t uiLevels = kRgba.GetNumMipmapLevels();
    if (uiLevels == 0)
        return false;
    // The first level small enough; the smallest when none is.
    uint32_t uiLevel = uiLevels - 1;
    for (uint32_t i = 0; i < uiLevels; ++i) {
        if (kRgba.GetWidth(i) <= kMaxLevelSide && kRgba.GetHeight(i) <= kMaxLevelSide) {
            uiLevel = i;
            break;
        }
    }
    uint32_t uiLevelWidth = kRgba.GetWidth(uiLevel), uiLevelHeight = kRgba.GetHeight(uiLevel);
    if (uiLevelWidth == 0 || uiLevelHeight == 0)
        return false;
    // Layouts match by their description words alone; a stored image may
    // carry those of 32-bit pixels with a smaller pixel size, and so fewer
    // bytes than its level needs here.
    if (kRgba.GetSizeInBytes(uiLevel) / 4 < uint64_t(uiLevelWidth) * uiLevelHeight)
        return false;
    uint32_t uiWidth = std::min(uiLevelWidth, kMaxSide), uiHeight = std::min(uiLevelHeight, kMaxSide);
    // A side of up to 32 keeps one pixel a cell. A width of 100 gives cells 3 wide, so 32 cells
    // cover columns 0 to 95 and the last four are not read.
    uint32_t uiCellWidth = uiLevelWidth <= kMaxSide ? 1 : uiLevelWidth / kMaxSide;
    uint32_t uiCellHeight = uiLevelHeight <= kMaxSide ? 1 : uiLevelHeight / kMaxSide;
    uint32_t uiCellPixels = uiCellWidth * uiCellHeight;
    // Cells so large that their sums of squares leave 32 bits are not summarised.
    if (uint64_t(uiCellPixels) * 65025u > 4294967295u)
        return false;
    // 65025 is 255 squared, so this is the largest factor that keeps a full white cell within 32
    // bits. One pixel a cell gives 66051, and 65025 * 66051 = 4294966275.
    uint32_t uiScale = 4294967295u / (uiCellPixels * 65025u);
    // The whole part of the base-2 logarithm: 16 pixels give 4, and shifting the alpha sum by 4
    // divides it by 16.
    uint32_t uiAlphaShift = static_cast<uint32_t>(std::bit_width(uiCellPixels)) - 1;

    uint8_t aucMin[4] = {255, 255, 255, 255}, aucMax[4] = {0, 0, 0, 0};
    uint8_t aaaucCells[kMaxSide][kMaxSide][4];
    uint64_t auiSums[4] = {};
    m_uiAlphaKind = ALPHA_NONE;
    const uint8_t* pucLevel = kRgba.GetPixels(uiLevel);
    for (uint32_t ty = 0; ty < uiHeight; ++ty) {
        for (uint32_t tx = 0; tx < uiWidth; ++tx) {
            uint32_t auiSquares[3] = {}, uiAlphaSum = 0;
            for (uint32_t cy = 0; cy < uiCellHeight; ++cy) {
                const uint8_t* pucRow =
                    pucLevel + (uint64_t(ty * uiCellHeight + cy) * uiLevelWidth + tx * uiCellWidth) * 4;
                for (uint32_t cx = 0; cx < uiCellWidth; ++cx) {
                    const uint8_t* pucPixel = pucRow + cx * 4;
                    for (unsigned c = 0; c < 4; ++c) {
                        // The range comes from the single pixels read, not from the averaged
                        // cells, so one bright pixel still counts.
                        aucMin[c] = std::min(aucMin[c], pucPixel[c]);
                        aucMax[c] = std::max(aucMax[c], pucPixel[c]);
                    }
                    for (unsigned c = 0; c < 3; ++c)
                        auiSquares[c] += uint32_t(pucPixel[c]) * pucPixel[c];
                    uiAlphaSum += pucPixel[3];
                }
            }
            uint8_t* pucCell = aaaucCells[ty][tx];
            // The top byte of the scaled sum is the mean square on a 0 to 255 scale: a one-pixel
            // cell of 128 gives 16384 * 66051 >> 24 = 64.
            for (unsigned c = 0; c < 3; ++c)
                pucCell[c] = static_cast<uint8_t>((auiSquares[c] * uiScale) >> 24);
            pucCell[3] = static_cast<uint8_t>(uiAlphaSum >> uiAlphaShift);
            for (unsigned c = 0; c < 4; ++c)
                auiSums[c] += pucCell[c];
            // Alpha of 240 or more counts as opaque and 15 or less as clear. One cell in between
            // makes the image graded, and no later cell can change that back.
            if (pucCell[3] < 240 && m_uiAlphaKind != ALPHA_GRADED)
                m_uiAlphaKind = pucCell[3] > 15 ? ALPHA_GRADED : ALPHA_BINARY;
        }
    }
    float fCells = static_cast<float>(uiWidth * uiHeight) * 255.0f;
    for (unsigned c = 0; c < 3; ++c) {
        m_afMin[c] = std::sqrt(aucMin[c] / 255.0f);
        m_afMax[c] = std::sqrt(aucMax[c] / 255.0f);
        // The root undoes the squaring in the cells: if each holds 64, the mean is sqrt(64 / 255),
        // about 0.5.
        m_afMean[c] = std::sqrt(static_cast<float>(auiSums[c]) / fCells);
    }
    m_afMin[3] = aucMin[3] / 255.0f;
    m_afMax[3] = aucMax[3] / 255.0f;
    m_afMean[3] = static_cast<float>(auiSums[3]) / fCells;

    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_fWidth = static_cast<float>(uiWidth);
    m_fHeight = static_cast<float>(uiHeight);
    std::memset(m_ausPixels, 0, sizeof(m_ausPixels));
    // Packing needs a second pass because the format depends on the alpha kind, which is known
    // only after the last cell.
    for (uint32_t ty = 0; ty < uiHeight; ++ty) {
        for (uint32_t tx = 0; tx < uiWidth; ++tx) {
            const uint8_t* c = aaaucCells[ty][tx];
            uint32_t uiPixel;
            // The formats are 5-6-5 without alpha, 5-5-5-1 for binary and 4-4-4-4 for graded.
            // Binary cells have alpha up to 15 or from 240, so the top bit alone tells them apart.
            if (m_uiAlphaKind == ALPHA_NONE)
                uiPixel = (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3;
            else if (m_uiAlphaKind == ALPHA_BINARY)
                uiPixel = (c[0] >> 3) << 11 | (c[1] >> 3) << 6 | (c[2] >> 3) << 1 | c[3] >> 7;
            else
                uiPixel = (c[0] >> 4) << 12 | (c[1] >> 4) << 8 | (c[2] >> 4) << 4 | c[3] >> 4;
            m_ausPixels[ty][tx] = static_cast<uint16_t>(uiPixel);
        }
    }
    return true;
}

// Copies the finished summary field by field, so no pixel data is needed; a field added to the
// class must be added here too.
NiObject* NiTextureThumbnail::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTextureThumbnail;
    CopyInto(pkCopy, kContext);
    std::copy_n(m_afMin, 4, pkCopy->m_afMin);
    std::copy_n(m_afMean, 4, pkCopy->m_afMean);
    std::copy_n(m_afMax, 4, pkCopy->m_afMax);
    pkCopy->m_uiWidth = m_uiWidth;
    pkCopy->m_uiHeight = m_uiHeight;
    pkCopy->m_fWidth = m_fWidth;
    pkCopy->m_fHeight = m_fHeight;
    pkCopy->m_uiAlphaKind = m_uiAlphaKind;
    std::memcpy(pkCopy->m_ausPixels, m_ausPixels, sizeof(m_ausPixels));
    return pkCopy;
}
