/*
 * Turns a targa file into pixel data, either the caller's or newly made. ParseHeader checks the
 * header and fixes the layout, and it must run before ReadPixels, which relies on the fields it
 * sets. ReadPixels skips the id, takes the colour map, then passes each row through ReadFileRow,
 * which unpacks it in file form, and ConvertRow, which reorders it into the target's form.
 * Run-length state lives in members because a packet may span rows.
 */
#include "engine/render/image/readers/ni_tga_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

// A run-length packet of 2 bytes yields at most 128 pixels.
constexpr uint64_t kMaxRunExpansion = 128;

// Widens three 5-bit channels, red highest, to 8 bits by shifting, so the low three bits stay
// zero: 0x7C00 gives 248, 0, 0 and 0x7FFF gives 248 for all three. Bit 15 is ignored.
void Expand555(uint32_t uiValue, uint8_t* pucDest)
{
    pucDest[0] = static_cast<uint8_t>(((uiValue >> 10) & 0x1F) << 3);
    pucDest[1] = static_cast<uint8_t>(((uiValue >> 5) & 0x1F) << 3);
    pucDest[2] = static_cast<uint8_t>((uiValue & 0x1F) << 3);
}

// Count copies of one pixel of 1 to 4 bytes.
void FillPixels(uint8_t* pucDest, uint32_t uiCount, const uint8_t* pucPixel, uint32_t uiPixelBytes)
{
    // A constant size in each memcpy lets the copy become a plain move. Only 1 to 4 may be passed,
    // as the default copies 4 bytes.
    switch (uiPixelBytes) {
    case 1:
        std::memset(pucDest, pucPixel[0], uiCount);
        break;
    case 2:
        for (uint32_t i = 0; i < uiCount; ++i)
            std::memcpy(pucDest + 2 * i, pucPixel, 2);
        break;
    case 3:
        for (uint32_t i = 0; i < uiCount; ++i)
            std::memcpy(pucDest + 3 * i, pucPixel, 3);
        break;
    default:
        for (uint32_t i = 0; i < uiCount; ++i)
            std::memcpy(pucDest + 4 * i, pucPixel, 4);
        break;
    }
}

}  // namespace

bool NiTgaReader::CanRead(const char* pcExtension) const
{
    // The null entry ends the list; ExtensionIn is given no length.
    static const char* const s_apcExtensions[] = {".tga", ".targa", nullptr};
    return ExtensionIn(pcExtension, s_apcExtensions);
}

uint32_t NiTgaReader::FileRowBytes() const
{
    // Two 4-bit indices share a byte and an odd last one still takes a whole byte, so width 5
    // gives 3 bytes. Other depths round up to whole bytes: 15 bits take 2, as 16 do.
    return m_uiDepth == 4 ? (m_uiWidth + 1) / 2 : m_uiWidth * ((m_uiDepth + 7) / 8);
}

bool NiTgaReader::ParseHeader(NiImageInput& kInput)
{
    // The calls below follow the byte order of the 18-byte header, so even values that are not
    // kept must be read.
    m_uiIdLength = kInput.U8();
    m_uiMapType = kInput.U8();
    m_uiImageType = kInput.U8();
    m_uiMapFirst = kInput.U16LE();
    m_uiMapLength = kInput.U16LE();
    m_uiMapEntryBits = kInput.U8();
    // The image origin is read only to move past it.
    kInput.U16LE();
    kInput.U16LE();
    m_uiWidth = kInput.U16LE();
    m_uiHeight = kInput.U16LE();
    m_uiDepth = kInput.U8();
    m_bTopDown = (kInput.U8() & 0x20) != 0;
    if (kInput.Short() || m_uiWidth == 0 || m_uiHeight == 0)
        return false;
    // Bit 3 marks run-length and the rest gives the kind, so 1 to 3 and 9 to 11 pass. Type 10 is
    // kind 2 with run-length; 17 stays 17 once bit 3 is cleared and is refused.
    uint32_t uiBase = m_uiImageType & 7;
    if ((m_uiImageType & ~8u) < 1 || (m_uiImageType & ~8u) > 3)
        return false;
    m_bRunLength = (m_uiImageType & 8) != 0;
    m_bPalettized = uiBase == 1;
    m_bGrey = uiBase == 3;
    // In a palettized file the pixels are indices, so the width of the map entries decides about
    // alpha.
    m_bAlpha = (m_bPalettized ? m_uiMapEntryBits : m_uiDepth) == 32;
    if (m_bPalettized) {
        // Rows of palettized files hold 4- or 8-bit indices; the layout follows
        // the index width.
        if (m_uiDepth != 4 && m_uiDepth != 8)
            return false;
        m_kLayout.SetPalettized(m_bAlpha, m_uiDepth == 4 ? 4 : 8);
    } else {
        if (m_uiDepth != 8 && m_uiDepth != 15 && m_uiDepth != 16 && m_uiDepth != 24 && m_uiDepth != 32)
            return false;
        m_kLayout = m_bAlpha ? NiPixelLayout::RGBA32 : NiPixelLayout::RGB24;
    }
    // A colour map may also accompany a file that is not palettized. It is checked all the same,
    // because ReadPixels has to read past it.
    if (m_uiMapType != 0) {
        if (m_uiMapFirst + m_uiMapLength > 16382)
            return false;
        if (m_uiMapEntryBits != 8 && m_uiMapEntryBits != 15 && m_uiMapEntryBits != 16 && m_uiMapEntryBits != 24 &&
            m_uiMapEntryBits != 32)
            return false;
    } else if (m_bPalettized) {
        return false;
    }
    // 64-bit sums are needed here: 65535 by 65535 pixels of 4 bytes is about 17 billion bytes.
    uint64_t uiMapBytes = m_uiMapType ? uint64_t(m_uiMapLength) * ((m_uiMapEntryBits + 7) / 8) : 0;
    uint64_t uiPixelBytes = uint64_t(FileRowBytes()) * m_uiHeight;
    // This is a lower bound on the packed size. A repeat packet stores a header and one pixel for
    // up to 128 pixels, so it expands less than 128 times. 256 by 256 at 24 bits is 196608 bytes,
    // which needs at least 1536 in the file.
    if (m_bRunLength)
        uiPixelBytes = (uiPixelBytes + kMaxRunExpansion - 1) / kMaxRunExpansion;
    return kInput.Holds(m_uiIdLength + uiMapBytes + uiPixelBytes);
}

bool NiTgaReader::ReadColorMap(NiImageInput& kInput)
{
    // Every byte of every entry is written below.
    m_kMap.resize(size_t(m_uiMapLength) * 4);
    // Gives 1 to 4 for the entry widths ParseHeader accepts, so an entry fits aucFile.
    uint32_t uiEntryBytes = (m_uiMapEntryBits + 7) / 8;
    for (uint32_t i = 0; i < m_uiMapLength; ++i) {
        uint8_t aucFile[4] = {};
        kInput.Bytes(aucFile, uiEntryBytes);
        uint8_t* pucEntry = &m_kMap[size_t(i) * 4];
        // Opaque unless a 32-bit entry brings its own alpha below.
        pucEntry[3] = 255;
        switch (m_uiMapEntryBits) {
        case 8:
            pucEntry[0] = pucEntry[1] = pucEntry[2] = aucFile[0];
            break;
        case 15:
        case 16:
            Expand555(aucFile[0] | uint32_t(aucFile[1]) << 8, pucEntry);
            break;
        default:
            // The file stores blue, green, red; the palette wants red first.
            pucEntry[0] = aucFile[2];
            pucEntry[1] = aucFile[1];
            pucEntry[2] = aucFile[0];
            if (m_uiMapEntryBits == 32)
                pucEntry[3] = aucFile[3];
            break;
        }
    }
    return !kInput.Short();
}

void NiTgaReader::ReadFileRow(NiImageInput& kInput, uint8_t* pucRow, uint32_t uiBytes)
{
    if (!m_bRunLength) {
        kInput.Bytes(pucRow, uiBytes, true);
        return;
    }
    // Packets are taken whole where the row holds them: a raw packet is one
    // read, a repeat fills its pixels at once; a packet may carry on into the
    // next row. Past the end of the file the row is zeros.
    const uint32_t uiPixelBytes = m_uiDepth == 4 ? 1 : (m_uiDepth + 7) / 8;
    const uint32_t uiPixels = uiBytes / uiPixelBytes;
    for (uint32_t uiDone = 0; uiDone < uiPixels;) {
        if (m_uiRunLeft == 0) {
            uint8_t ucHeader = kInput.U8();
            if (kInput.Short()) {
                std::memset(pucRow + uiDone * uiPixelBytes, 0, uiBytes - uiDone * uiPixelBytes);
                return;
            }
            m_bRunRepeat = ucHeader >= 128;
            // Both kinds give 1 to 128 pixels: header 128 repeats one pixel once and 255 repeats
            // it 128 times, while 0 announces one raw pixel and 127 announces 128.
            m_uiRunLeft = m_bRunRepeat ? ucHeader - 127u : ucHeader + 1u;
            if (m_bRunRepeat)
                kInput.Bytes(m_aucRunPixel, uiPixelBytes, true);
        }
        // Stops at the end of the row. With rows of 100 pixels, a run of 128 fills the first row
        // and leaves 28 in m_uiRunLeft, and the next call uses those before it reads another
        // header.
        const uint32_t uiTake = std::min(m_uiRunLeft, uiPixels - uiDone);
        uint8_t* pucAt = pucRow + uiDone * uiPixelBytes;
        if (m_bRunRepeat)
            FillPixels(pucAt, uiTake, m_aucRunPixel, uiPixelBytes);
        else
            kInput.Bytes(pucAt, uiTake * uiPixelBytes, true);
        uiDone += uiTake;
        m_uiRunLeft -= uiTake;
    }
}

void NiTgaReader::ConvertRow(const uint8_t* pucRow, uint8_t* pucDest) const
{
    // File indices count from the map's first entry number, but the palette holds that entry at 0.
    // With a first entry of 16, an 8-bit index of 20 becomes 4.
    uint8_t ucFirst = static_cast<uint8_t>(m_uiMapFirst);
    switch (m_uiDepth) {
    case 4:
        for (uint32_t i = 0; i < m_uiWidth / 2; ++i)
            pucDest[i] = static_cast<uint8_t>(pucRow[i] - ucFirst);
        break;
    case 8:
        for (uint32_t x = 0; x < m_uiWidth; ++x) {
            if (m_bPalettized) {
                pucDest[x] = static_cast<uint8_t>(pucRow[x] - ucFirst);
            } else {
                uint8_t* pucPixel = pucDest + 3 * x;
                pucPixel[0] = pucPixel[1] = pucPixel[2] = pucRow[x];
            }
        }
        break;
    case 15:
    case 16:
        for (uint32_t x = 0; x < m_uiWidth; ++x)
            Expand555(pucRow[2 * x] | uint32_t(pucRow[2 * x + 1]) << 8, pucDest + 3 * x);
        break;
    case 24:
        for (uint32_t x = 0; x < m_uiWidth; ++x) {
            pucDest[3 * x] = pucRow[3 * x + 2];
            pucDest[3 * x + 1] = pucRow[3 * x + 1];
            pucDest[3 * x + 2] = pucRow[3 * x];
        }
        break;
    default:
        for (uint32_t x = 0; x < m_uiWidth; ++x) {
            pucDest[4 * x] = pucRow[4 * x + 2];
            pucDest[4 * x + 1] = pucRow[4 * x + 1];
            pucDest[4 * x + 2] = pucRow[4 * x];
            pucDest[4 * x + 3] = pucRow[4 * x + 3];
        }
        break;
    }
}

NiPixelData* NiTgaReader::ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting)
{
    kInput.Skip(m_uiIdLength);
    if (m_uiMapType != 0 && !ReadColorMap(kInput))
        return nullptr;
    // Comes after the colour map, so a map cut short returns null before a target is asked for.
    NiPixelData* pkTarget = Target(pkExisting, m_uiWidth, m_uiHeight, m_kLayout, 1, false);
    if (m_bPalettized)
        pkTarget->SetPalette(new NiPalette(m_bAlpha, m_uiMapLength,
                                           reinterpret_cast<const NiPalette::Entry*>(m_kMap.data())));
    uint32_t uiFileRow = FileRowBytes();
    // One scratch row serves the whole image, since ReadFileRow overwrites it completely each
    // time.
    std::unique_ptr<uint8_t[]> pucRow(new uint8_t[uiFileRow]);
    uint32_t uiDestRow = pkTarget->GetBytesPerPixel() ? m_uiWidth * pkTarget->GetBytesPerPixel() : m_uiWidth / 2;
    const bool bNewTarget = pkTarget != pkExisting;
    // A run left over from an earlier read would otherwise spill into this image's first row.
    m_uiRunLeft = 0;
    // A pending repeat keeps the loop going after the input is used up, because its pixel is
    // already in m_aucRunPixel. A raw packet would need more input.
    for (uint32_t uiRow = 0; uiRow < m_uiHeight; ++uiRow) {
        // Rows a short file has nothing more for are zeros in new pixel data;
        // a caller's keeps its own there.
        if (!bNewTarget && kInput.Remaining() == 0 && !(m_uiRunLeft && m_bRunRepeat))
            break;
        ReadFileRow(kInput, pucRow.get(), uiFileRow);
        // In a bottom-up file of height 4, file row 0 lands in image row 3.
        uint32_t uiDestY = m_bTopDown ? uiRow : m_uiHeight - 1 - uiRow;
        ConvertRow(pucRow.get(), pkTarget->GetPixels() + uint64_t(uiDestY) * uiDestRow);
    }
    // Rows of odd 4-bit width leave the last bytes of new pixel data to fill.
    const uint64_t uiWritten = uint64_t(uiDestRow) * m_uiHeight;
    if (bNewTarget && uiWritten < pkTarget->GetTotalSizeInBytes())
        std::memset(pkTarget->GetPixels() + uiWritten, 0, pkTarget->GetTotalSizeInBytes() - uiWritten);
    return pkTarget;
}
