/*
 * Turns a DDS file into pixel data with one or more mipmap levels. ParseHeader settles two
 * layouts: m_kFileLayout for the pixels as stored and m_kLayout for the target. ReadPixels then
 * walks the levels in file order, and ReadLevel copies a level unchanged when both layouts match
 * or else converts it to 8 bits per channel, through PixelWidener for 16- and 32-bit pixels. The
 * header must be parsed first, because the level count, pixel size and masks are kept in members.
 */
#include "engine/render/image/readers/ni_dds_reader.h"

#include <algorithm>
#include <utility>

#include "engine/core/math/ni_numeric.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

constexpr uint32_t kMagic = 0x20534444;
constexpr uint32_t kMaxSide = 65536;

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    // The first character goes to the low byte, as in a word read by U32LE. The cast to uint8_t
    // keeps a negative char from spreading its sign into the upper bytes.
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// An n-bit value widened to 8 bits by repeating its bits below it.
uint8_t Replicate(uint32_t uiValue, uint32_t uiBits)
{
    // Without bits the loop below would not advance and never end.
    if (uiBits == 0)
        return 0;
    if (uiBits >= 8)
        return static_cast<uint8_t>(uiValue >> (uiBits - 8));
    uint32_t uiResult = 0;
    // Each pass puts a copy lower until bit 0 is covered. The 5-bit value 10001 gives 10001000 at
    // position 3 and 100 at position -2, together 10001100, so 17 becomes 140 and 31 becomes 255.
    for (int iPos = 8 - static_cast<int>(uiBits);; iPos -= static_cast<int>(uiBits)) {
        uiResult |= iPos >= 0 ? uiValue << iPos : uiValue >> -iPos;
        if (iPos <= 0)
            break;
    }
    return static_cast<uint8_t>(uiResult);
}

// The file's channels by mask, widened to 8 bits each: prepared once per
// image, then applied to whole rows.
class PixelWidener {
public:
    explicit PixelWidener(const NiPixelLayout& kFile)
    {
        for (unsigned c = 0; c < 4; ++c) {
            Channel& kChannel = m_akChannels[c];
            kChannel.m_uiMask = kFile.GetMask(c);
            kChannel.m_uiShift = kFile.GetShift(c);
            const uint32_t uiBits = kFile.GetBits(c);
            // An absent alpha mask means opaque, not zero.
            kChannel.m_bOpaque = c == 3 && !kChannel.m_uiMask;
            kChannel.m_uiBits = uiBits;
            kChannel.m_uiDrop = uiBits >= 8 ? uiBits - 8 : 0;
            // Up to 7 bits the table has at most 128 entries, the size of m_aucTable; size 0 tells
            // Widen to shift instead.
            kChannel.m_uiTableSize = uiBits < 8 ? 1u << uiBits : 0;
            for (uint32_t v = 0; v < kChannel.m_uiTableSize; ++v)
                kChannel.m_aucTable[v] = Replicate(v, uiBits);
        }
    }

    // Pixels of the given byte size (2 or 4, little-endian) into pixels of
    // uiDestBytes channels; the source may be the destination when both
    // sizes agree.
    void WidenRow(const uint8_t* pucSource, uint32_t uiSourceBytes, uint8_t* pucDest, uint32_t uiDestBytes,
                  uint32_t uiPixels) const
    {
        for (uint32_t i = 0; i < uiPixels; ++i) {
            const uint8_t* pucIn = pucSource + uint64_t(i) * uiSourceBytes;
            // The whole pixel is gathered before any byte is written, which is what allows
            // widening in place.
            uint32_t uiPixel = pucIn[0] | uint32_t(pucIn[1]) << 8;
            if (uiSourceBytes == 4)
                uiPixel |= uint32_t(pucIn[2]) << 16 | uint32_t(pucIn[3]) << 24;
            uint8_t* pucOut = pucDest + uint64_t(i) * uiDestBytes;
            for (unsigned c = 0; c < uiDestBytes; ++c)
                pucOut[c] = m_akChannels[c].Widen(uiPixel);
        }
    }

private:
    struct Channel {
        uint32_t m_uiMask = 0;
        uint32_t m_uiShift = 0;
        uint32_t m_uiBits = 0;
        uint32_t m_uiDrop = 0;
        // Narrow channels widen through a table of every value.
        uint32_t m_uiTableSize = 0;
        bool m_bOpaque = false;
        uint8_t m_aucTable[128] = {};

        uint8_t Widen(uint32_t uiPixel) const
        {
            if (m_bOpaque)
                return 255;
            const uint32_t uiValue = (uiPixel & m_uiMask) >> m_uiShift;
            // Channels of 8 bits or more keep their top 8: 10 bits holding 1023 drop 2 and give
            // 255.
            if (m_uiTableSize == 0)
                return static_cast<uint8_t>(uiValue >> m_uiDrop);
            // A value past the table comes from a mask with gaps.
            return uiValue < m_uiTableSize ? m_aucTable[uiValue] : Replicate(uiValue, m_uiBits);
        }
    };
    Channel m_akChannels[4];
};

}  // namespace

bool NiDdsReader::CanRead(const char* pcExtension) const
{
    static const char* const s_apcExtensions[] = {".dds", nullptr};
    return ExtensionIn(pcExtension, s_apcExtensions);
}

bool NiDdsReader::ParseHeader(NiImageInput& kInput)
{
    if (kInput.U32LE() != kMagic || kInput.U32LE() != 124)
        return false;
    uint32_t uiFlags = kInput.U32LE();
    m_uiHeight = kInput.U32LE();
    m_uiWidth = kInput.U32LE();
    kInput.U32LE();  // pitch
    uint32_t uiDepth = kInput.U32LE();
    uint32_t uiMipmaps = kInput.U32LE();
    kInput.Skip(44);
    kInput.U32LE();  // pixel format size
    uint32_t uiFormatFlags = kInput.U32LE();
    uint32_t uiFourCC = kInput.U32LE();
    m_uiFileBits = kInput.U32LE();
    uint32_t auiMasks[4];
    for (uint32_t& uiMask : auiMasks)
        uiMask = kInput.U32LE();
    uint32_t uiCaps = kInput.U32LE();
    uint32_t uiCaps2 = kInput.U32LE();
    kInput.Skip(12);
    if (kInput.Short() || (uiFlags & 0x1007) != 0x1007)
        return false;
    if ((uiFlags & 0x800000) && uiDepth != 0)
        return false;
    if (m_uiWidth == 0 || m_uiHeight == 0 || m_uiWidth > kMaxSide || m_uiHeight > kMaxSide)
        return false;

    if (uiFormatFlags & 0x4) {
        if (uiFourCC == FourCC('D', 'X', 'T', '1'))
            m_kLayout = NiPixelLayout::DXT1;
        else if (uiFourCC == FourCC('D', 'X', 'T', '3'))
            m_kLayout = NiPixelLayout::DXT3;
        else if (uiFourCC == FourCC('D', 'X', 'T', '5'))
            m_kLayout = NiPixelLayout::DXT5;
        else
            return false;
        m_kFileLayout = m_kLayout;
    } else {
        if (!(uiFormatFlags & 0x40))
            return false;
        // Without the alpha flag the fourth mask is meaningless and must not turn a 16-bit file
        // into RGBA.
        if (!(uiFormatFlags & 0x1))
            auiMasks[3] = 0;
        if (m_uiFileBits != 16 && m_uiFileBits != 24 && m_uiFileBits != 32)
            return false;
        // Colour channels without bits cannot be widened.
        if (!auiMasks[0] || !auiMasks[1] || !auiMasks[2])
            return false;
        m_kFileLayout.SetColorMasks(auiMasks[0], auiMasks[1], auiMasks[2], auiMasks[3], m_uiFileBits);
        // 32-bit files become RGBA even without an alpha mask, so source and target pixels keep
        // the same size for the in-place widening. A 16-bit file gets four channels only if it has
        // alpha: 1-5-5-5 becomes RGBA32, 5-6-5 RGB24.
        bool bAlpha = m_uiFileBits == 32 || (m_uiFileBits == 16 && auiMasks[3]);
        m_kLayout = bAlpha ? NiPixelLayout::RGBA32 : NiPixelLayout::RGB24;
    }
    if (!(uiCaps & 0x401008) || (uiCaps2 & 0x200200))
        return false;
    m_bMipmapped = (uiCaps & 0x8) && (uiCaps & 0x400000) && uiMipmaps != 1;
    m_uiLevels = 1;
    if (m_bMipmapped) {
        // A count of zero is replaced by one worked out from the size, at least 1.
        m_uiLevels = uiMipmaps ? uiMipmaps : std::max(1u, NiMipLevelCount(m_uiWidth, m_uiHeight));
        if (m_uiLevels > NiPixelData::kMaxLevels)
            return false;
    }
    // Every level must lie in the file.
    uint64_t uiNeeded = 0;
    for (uint32_t i = 0; i < m_uiLevels; ++i) {
        // Sides halve and stop at 1: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
        uint64_t uiW = std::max(1u, m_uiWidth >> i), uiH = std::max(1u, m_uiHeight >> i);
        // Blocks cover 4 x 4 pixels and partial ones count whole: a 5 x 5 level has 4 blocks, 32
        // bytes as DXT1 and 64 otherwise.
        if (m_kLayout.IsCompressed())
            uiNeeded += ((uiW + 3) / 4) * ((uiH + 3) / 4) * (m_kLayout.GetKind() == NiPixelLayout::LAYOUT_DXT1 ? 8 : 16);
        else
            uiNeeded += uiW * uiH * (m_uiFileBits / 8);
    }
    return kInput.Holds(uiNeeded);
}

void NiDdsReader::ReadLevel(NiImageInput& kInput, NiPixelData& kTarget, uint32_t uiLevel, bool bNewTarget)
{
    uint8_t* pucLevel = kTarget.GetPixels(uiLevel);
    uint32_t uiBytes = kTarget.GetSizeInBytes(uiLevel);
    if (m_kFileLayout.Matches(m_kLayout)) {
        kInput.Bytes(pucLevel, uiBytes, bNewTarget);
        return;
    }
    uint32_t uiPixels = kTarget.GetWidth(uiLevel) * kTarget.GetHeight(uiLevel);
    if (m_uiFileBits == 24) {
        kInput.Bytes(pucLevel, uiBytes, bNewTarget);
        // With this mask red is the third byte in the file, so the ends are swapped to put it
        // first.
        if (m_kFileLayout.GetMask(0) == 0x00FF0000)
            for (uint32_t i = 0; i < uiPixels; ++i)
                std::swap(pucLevel[3 * i], pucLevel[3 * i + 2]);
    } else if (m_uiFileBits == 32) {
        // The level is read whole and widened in place, a row at a time.
        kInput.Bytes(pucLevel, uiBytes, bNewTarget);
        const PixelWidener kWidener(m_kFileLayout);
        const uint32_t uiWidth = kTarget.GetWidth(uiLevel);
        for (uint32_t uiRow = 0; uiRow < kTarget.GetHeight(uiLevel); ++uiRow) {
            uint8_t* pucRow = pucLevel + uint64_t(uiRow) * uiWidth * 4;
            kWidener.WidenRow(pucRow, 4, pucRow, 4, uiWidth);
        }
    } else {
        // 16-bit pixels grow to 3 or 4 bytes and cannot be widened in place, so they pass through
        // a small buffer.
        const PixelWidener kWidener(m_kFileLayout);
        uint32_t uiDestBytes = kTarget.GetBytesPerPixel();
        uint8_t aucPiece[512];
        for (uint32_t uiDone = 0; uiDone < uiPixels;) {
            uint32_t uiCount = std::min(uiPixels - uiDone, uint32_t(sizeof(aucPiece) / 2));
            // Zeroing keeps a short read from repeating the pixels of the piece before.
            kInput.Bytes(aucPiece, uiCount * 2, true);
            kWidener.WidenRow(aucPiece, 2, pucLevel + uint64_t(uiDone) * uiDestBytes, uiDestBytes, uiCount);
            uiDone += uiCount;
        }
    }
}

NiPixelData* NiDdsReader::ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting)
{
    NiPixelData* pkTarget = Target(pkExisting, m_uiWidth, m_uiHeight, m_kLayout, m_uiLevels, true);
    // No seek is made: each level starts where the one before it ended.
    for (uint32_t uiLevel = 0; uiLevel < pkTarget->GetNumMipmapLevels(); ++uiLevel)
        ReadLevel(kInput, *pkTarget, uiLevel, pkTarget != pkExisting);
    return pkTarget;
}
