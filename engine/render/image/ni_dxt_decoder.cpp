/*
 * Expands block-compressed images into RGBA 32. Decompress walks each mip level block by block,
 * has DecodeBlock fill a 4 x 4 scratch buffer, and copies the part that lies inside the image.
 * DecodeBlock combines one colour decoder with an alpha decoder chosen by the block kind. If the
 * source runs out of data, ZeroFrom clears the rest, so the result has no unset bytes.
 */
#include "engine/render/image/ni_dxt_decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_pixel_data.h"

namespace {

// The channels are 32 bits wide so that the weighted sums in Mix have room.
struct Color {
    uint32_t r, g, b;
};

// Splits a 5-6-5 colour. The largest values become 248, 252 and 248 rather than 255.
Color EndPoint(uint16_t usValue)
{
    return {uint32_t((usValue >> 11) & 0x1F) << 3, uint32_t((usValue >> 5) & 0x3F) << 2,
            uint32_t(usValue & 0x1F) << 3};
}

// Weighted mean with the remainder dropped: 248 and 0 at weights 2 and 1 over 3 give 165.
Color Mix(const Color& a, uint32_t uiA, const Color& b, uint32_t uiB, uint32_t uiDiv)
{
    return {(a.r * uiA + b.r * uiB) / uiDiv, (a.g * uiA + b.g * uiB) / uiDiv, (a.b * uiA + b.b * uiB) / uiDiv};
}

// Zeroes what a decode cut short leaves unwritten: the block at (uiX, uiY)
// of the level and every block after it, then the later levels.
void ZeroFrom(NiPixelData& kData, uint32_t uiLevel, uint32_t uiX, uint32_t uiY)
{
    const uint32_t uiWidth = kData.GetWidth(uiLevel);
    const uint32_t uiHeight = kData.GetHeight(uiLevel);
    uint8_t* pucLevel = kData.GetPixels(uiLevel);
    // The last row of blocks may have fewer than four pixel rows inside the image.
    const uint32_t uiBlockRowEnd = std::min(uiHeight, uiY + 4);
    // Clearing starts at uiX in each row, so blocks already decoded to the left survive. For block
    // (4, 4) of an 8 x 8 level, that is columns 4 to 7 of rows 4 to 7.
    for (uint32_t uiRow = uiY; uiRow < uiBlockRowEnd; ++uiRow)
        std::memset(pucLevel + (uint64_t(uiRow) * uiWidth + uiX) * 4, 0, uint64_t(uiWidth - uiX) * 4);
    // Levels lie one after another in memory, so one run to the end covers the lower rows and the
    // later levels.
    uint8_t* pucAfter = pucLevel + uint64_t(uiBlockRowEnd) * uiWidth * 4;
    uint8_t* pucEnd = kData.GetPixels() + kData.GetTotalSizeInBytes();
    std::memset(pucAfter, 0, static_cast<size_t>(pucEnd - pucAfter));
}

}  // namespace

NiDxtDecoder::NiDxtDecoder()
{
    // Both 4-bit halves of each byte value, widened by 17 so that 15 becomes 255. Byte 0xA3 gives
    // 51 for the low half and 170 for the high half.
    for (unsigned i = 0; i < 256; ++i) {
        m_aaucNibbles[i][0] = static_cast<uint8_t>(17 * (i & 0xF));
        m_aaucNibbles[i][1] = static_cast<uint8_t>(17 * (i >> 4));
    }
}

void NiDxtDecoder::DecodeColors(const uint8_t* pucBlock, bool bFourColor, uint8_t* pucPixels) const
{
    uint16_t usC0 = static_cast<uint16_t>(pucBlock[0] | (pucBlock[1] << 8));
    uint16_t usC1 = static_cast<uint16_t>(pucBlock[2] | (pucBlock[3] << 8));
    Color akColors[4];
    akColors[0] = EndPoint(usC0);
    akColors[1] = EndPoint(usC1);
    uint8_t aucAlpha[4] = {255, 255, 255, 255};
    // The raw 16-bit end points are compared, not their decoded colours. DXT3 and DXT5 blocks have
    // four colours whatever the order, while in DXT1 equal end points take the other branch.
    if (bFourColor || usC0 > usC1) {
        akColors[2] = Mix(akColors[0], 2, akColors[1], 1, 3);
        akColors[3] = Mix(akColors[0], 1, akColors[1], 2, 3);
    } else {
        akColors[2] = Mix(akColors[0], 1, akColors[1], 1, 2);
        akColors[3] = akColors[2];
        aucAlpha[3] = 0;
    }
    for (unsigned uiRow = 0; uiRow < 4; ++uiRow) {
        // One byte per row, two bits per pixel, lowest bits leftmost: 0xE4 selects colours 0, 1,
        // 2, 3.
        uint8_t ucBits = pucBlock[4 + uiRow];
        for (unsigned uiCol = 0; uiCol < 4; ++uiCol) {
            unsigned uiIndex = (ucBits >> (2 * uiCol)) & 3;
            uint8_t* pucPixel = pucPixels + 4 * (uiRow * 4 + uiCol);
            pucPixel[0] = static_cast<uint8_t>(akColors[uiIndex].r);
            pucPixel[1] = static_cast<uint8_t>(akColors[uiIndex].g);
            pucPixel[2] = static_cast<uint8_t>(akColors[uiIndex].b);
            // For DXT3 and DXT5 the alpha decoder has already written this byte, so it must not be
            // overwritten.
            if (!bFourColor)
                pucPixel[3] = aucAlpha[uiIndex];
        }
    }
}

void NiDxtDecoder::DecodeExplicitAlpha(const uint8_t* pucBlock, uint8_t* pucPixels) const
{
    // Each byte holds two neighbouring pixels, the low half being the left one.
    for (unsigned i = 0; i < 8; ++i) {
        pucPixels[4 * (2 * i) + 3] = m_aaucNibbles[pucBlock[i]][0];
        pucPixels[4 * (2 * i + 1) + 3] = m_aaucNibbles[pucBlock[i]][1];
    }
}

void NiDxtDecoder::DecodeInterpolatedAlpha(const uint8_t* pucBlock, uint8_t* pucPixels)
{
    uint32_t a0 = pucBlock[0], a1 = pucBlock[1];
    uint32_t auiAlpha[8] = {a0, a1};
    // The order of the end points selects the table. With 70 and 0 the six steps are 60, 50, 40,
    // 30, 20, 10; with 0 and 100 there are four, 20 to 80, followed by fixed 0 and 255.
    if (a1 < a0) {
        for (uint32_t i = 1; i <= 6; ++i)
            auiAlpha[1 + i] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (uint32_t i = 1; i <= 4; ++i)
            auiAlpha[1 + i] = ((5 - i) * a0 + i * a1) / 5;
        auiAlpha[6] = 0;
        auiAlpha[7] = 255;
    }
    // Sixteen 3-bit indices take 48 bits, too many for one 32-bit word, so they are read as two
    // groups of 24 bits, each covering two rows.
    for (unsigned uiGroup = 0; uiGroup < 2; ++uiGroup) {
        const uint8_t* pucBits = pucBlock + 2 + 3 * uiGroup;
        uint32_t uiBits = pucBits[0] | (uint32_t(pucBits[1]) << 8) | (uint32_t(pucBits[2]) << 16);
        for (unsigned i = 0; i < 8; ++i)
            pucPixels[4 * (8 * uiGroup + i) + 3] = static_cast<uint8_t>(auiAlpha[(uiBits >> (3 * i)) & 7]);
    }
}

// In DXT3 and DXT5 the 8 alpha bytes come first and the colour block follows. An unknown kind
// leaves the buffer as it was.
void NiDxtDecoder::DecodeBlock(int32_t iKind, const uint8_t* pucBlock, uint8_t* pucPixels) const
{
    switch (iKind) {
    case NiPixelLayout::LAYOUT_DXT1:
        DecodeColors(pucBlock, false, pucPixels);
        break;
    case NiPixelLayout::LAYOUT_DXT3:
        DecodeExplicitAlpha(pucBlock, pucPixels);
        DecodeColors(pucBlock + 8, true, pucPixels);
        break;
    case NiPixelLayout::LAYOUT_DXT5:
        DecodeInterpolatedAlpha(pucBlock, pucPixels);
        DecodeColors(pucBlock + 8, true, pucPixels);
        break;
    default:
        break;
    }
}

NiPixelData* NiDxtDecoder::Decompress(const NiPixelData& kSource)
{
    return Decompress(kSource, NiPixelLayout::RGBA32);
}

NiPixelData* NiDxtDecoder::Decompress(const NiPixelData& kSource, const NiPixelLayout& kLayout)
{
    if (!kSource.IsCompressed() || !kLayout.Matches(NiPixelLayout::RGBA32))
        return nullptr;
    int32_t iKind = kSource.GetPixelLayout().GetKind();
    uint32_t uiBlockSize = iKind == NiPixelLayout::LAYOUT_DXT1 ? 8 : 16;
    // Every pixel is written below, so the new bytes start unset.
    auto* pkResult = new NiPixelData(kSource.GetWidth(), kSource.GetHeight(), kLayout, kSource.GetNumMipmapLevels(),
                                     NiPixelData::LeftUnset{});
    for (uint32_t uiLevel = 0; uiLevel < kSource.GetNumMipmapLevels(); ++uiLevel) {
        uint32_t uiWidth = kSource.GetWidth(uiLevel);
        uint32_t uiHeight = kSource.GetHeight(uiLevel);
        uint32_t uiPitch = uiWidth * 4;
        const uint8_t* pucRead = kSource.GetPixels(uiLevel);
        const uint8_t* pucEnd = pucRead + kSource.GetSizeInBytes(uiLevel);
        uint8_t* pucLevel = pkResult->GetPixels(uiLevel);
        uint8_t aucBlock[64] = {};
        for (uint32_t uiY = 0; uiY < uiHeight; uiY += 4) {
            // Blocks at the right and bottom edges are stored whole but copied in part: in a 6 x 6
            // level, the last block contributes 2 columns and 2 rows.
            uint32_t uiRows = std::min(4u, uiHeight - uiY);
            for (uint32_t uiX = 0; uiX < uiWidth; uiX += 4) {
                // A short source is not an error for the caller, which receives the blocks decoded
                // so far and zeros after them.
                if (pucEnd - pucRead < static_cast<ptrdiff_t>(uiBlockSize)) {
                    ZeroFrom(*pkResult, uiLevel, uiX, uiY);
                    return pkResult;
                }
                DecodeBlock(iKind, pucRead, aucBlock);
                pucRead += uiBlockSize;
                uint32_t uiCols = std::min(4u, uiWidth - uiX);
                for (uint32_t uiRow = 0; uiRow < uiRows; ++uiRow)
                    std::memcpy(pucLevel + (uiY + uiRow) * uiPitch + uiX * 4, aucBlock + uiRow * 16, uiCols * 4);
            }
        }
    }
    return pkResult;
}
