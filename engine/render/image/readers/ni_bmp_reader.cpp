/*
 * Decodes uncompressed Windows bitmaps in two stages that share the reader's members. ParseHeader
 * consumes the headers and sets size, row order, bit count, colour count and target layout.
 * ReadPixels relies on those values: it consumes the colour table, skips to the pixel offset and
 * has ReadRows unpack or copy the rows, turn them top-down and swap blue with red. The input is
 * only read forward, so these steps must keep the file's order.
 */
#include "engine/render/image/readers/ni_bmp_reader.h"

#include <memory>
#include <utility>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

constexpr uint32_t kMaxSide = 65536;
constexpr uint32_t kHeaderBytes = 54;

// Rounds up to a multiple of four, the row alignment of the format: 15 becomes 16 and 16 stays.
uint32_t PaddedRow(uint32_t uiBytes) { return (uiBytes + 3) & ~3u; }

}  // namespace

bool NiBmpReader::CanRead(const char* pcExtension) const
{
    static const char* const s_apcExtensions[] = {".bmp", nullptr};
    return ExtensionIn(pcExtension, s_apcExtensions);
}

uint32_t NiBmpReader::FileRowBytes() const
{
    // Two 4-bit pixels share a byte and an odd last one takes its own, so width 5 gives 3 bytes.
    return m_uiBitCount == 4 ? m_uiWidth / 2 + (m_uiWidth & 1) : m_uiWidth * (m_uiBitCount / 8);
}

bool NiBmpReader::ParseHeader(NiImageInput& kInput)
{
    if (kInput.U16LE() != 0x4D42)
        return false;
    kInput.U32LE();  // file size
    kInput.U16LE();
    kInput.U16LE();
    m_uiPixelOffset = kInput.U32LE();
    kInput.U32LE();  // info size: the info header is taken to be 40 bytes
    int32_t iWidth = static_cast<int32_t>(kInput.U32LE());
    int32_t iHeight = static_cast<int32_t>(kInput.U32LE());
    kInput.U16LE();  // planes
    m_uiBitCount = kInput.U16LE();
    uint32_t uiCompression = kInput.U32LE();
    kInput.U32LE();  // image size
    kInput.U32LE();
    kInput.U32LE();
    m_uiColorsUsed = kInput.U32LE();
    kInput.U32LE();  // colours important
    // INT32_MIN is refused because it has no positive counterpart for the negation below.
    if (kInput.Short() || iWidth <= 0 || iHeight == 0 || iHeight == INT32_MIN)
        return false;
    m_uiWidth = static_cast<uint32_t>(iWidth);
    m_bTopDown = iHeight < 0;
    m_uiHeight = static_cast<uint32_t>(iHeight < 0 ? -iHeight : iHeight);
    if (m_uiWidth > kMaxSide || m_uiHeight > kMaxSide || uiCompression == 1 || uiCompression == 2)
        return false;
    switch (m_uiBitCount) {
    case 4:
    case 8:
        // 4-bit files get this layout too, since ReadRows expands each index to a byte.
        m_kLayout = NiPixelLayout::PAL8;
        if (m_uiColorsUsed == 0)
            m_uiColorsUsed = 1u << m_uiBitCount;
        // The palette holds 256 entries; a file claiming more is damaged.
        if (m_uiColorsUsed > 256)
            return false;
        break;
    case 24:
        m_kLayout = NiPixelLayout::RGB24;
        break;
    case 32:
        m_kLayout = NiPixelLayout::RGBA32;
        break;
    default:
        return false;
    }
    // The colour table and every row must lie in the file.
    uint64_t uiNeeded = uint64_t(m_uiColorsUsed) * 4 + uint64_t(PaddedRow(FileRowBytes())) * m_uiHeight;
    return kInput.Holds(uiNeeded);
}

void NiBmpReader::ReadPalette(NiImageInput& kInput, NiPixelData& kTarget)
{
    // The file's colours, then opaque black.
    NiPalette::Entry akEntries[256];
    for (uint32_t i = 0; i < m_uiColorsUsed; ++i) {
        uint8_t aucQuad[4] = {};
        kInput.Bytes(aucQuad, 4);
        // The file stores blue, green, red and an unused byte; the entry wants red first.
        akEntries[i] = {aucQuad[2], aucQuad[1], aucQuad[0], 255};
    }
    for (uint32_t i = m_uiColorsUsed; i < 256; ++i)
        akEntries[i] = {0, 0, 0, 255};
    kTarget.SetPalette(new NiPalette(false, 256, akEntries));
}

void NiBmpReader::ReadRows(NiImageInput& kInput, NiPixelData& kTarget, bool bNewTarget)
{
    uint32_t uiBytesPerPixel = kTarget.GetBytesPerPixel();
    uint32_t uiDestRow = m_uiWidth * uiBytesPerPixel;
    uint32_t uiFileRow = FileRowBytes();
    uint32_t uiPadded = PaddedRow(uiFileRow);
    uint8_t* pucPixels = kTarget.GetPixels();
    // Top-down rows without padding already lie as in the target and can be read in one go.
    if (m_bTopDown && uiPadded == uiFileRow && m_uiBitCount != 4) {
        kInput.Bytes(pucPixels, uiDestRow * m_uiHeight, bNewTarget);
    } else {
        std::unique_ptr<uint8_t[]> pucRow(m_uiBitCount == 4 ? new uint8_t[uiPadded] : nullptr);
        for (uint32_t uiRow = 0; uiRow < m_uiHeight; ++uiRow) {
            // Bottom-up files fill from the last row: with height 3, file rows 0, 1, 2 land in 2,
            // 1, 0.
            uint8_t* pucDest = pucPixels + uint64_t(m_bTopDown ? uiRow : m_uiHeight - 1 - uiRow) * uiDestRow;
            if (m_uiBitCount == 4) {
                kInput.Bytes(pucRow.get(), uiPadded, true);
                for (uint32_t uiX = 0; uiX < m_uiWidth; ++uiX) {
                    uint8_t ucByte = pucRow[uiX / 2];
                    // The left pixel is in the high half: 0x3A gives 3, then 10.
                    pucDest[uiX] = static_cast<uint8_t>((uiX & 1) ? ucByte & 0xF : ucByte >> 4);
                }
            } else {
                kInput.Bytes(pucDest, uiFileRow, bNewTarget);
                kInput.Skip(uiPadded - uiFileRow);
            }
        }
    }
    if (uiBytesPerPixel >= 3) {
        uint64_t uiPixels = uint64_t(m_uiWidth) * m_uiHeight;
        for (uint64_t i = 0; i < uiPixels; ++i)
            std::swap(pucPixels[i * uiBytesPerPixel], pucPixels[i * uiBytesPerPixel + 2]);
    }
}

NiPixelData* NiBmpReader::ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting)
{
    NiPixelData* pkTarget = Target(pkExisting, m_uiWidth, m_uiHeight, m_kLayout, 1, false);
    uint32_t uiTableBytes = m_uiColorsUsed * 4;
    if (m_kLayout.IsPalettized())
        ReadPalette(kInput, *pkTarget);
    else
        kInput.Skip(uiTableBytes);
    // Some bytes may lie between table and pixels: offset 1080 with 256 colours leaves 1080 - 1024
    // - 54 = 2 to skip. A negative gap is ignored, and the rows are read right after the table.
    int64_t iGap = int64_t(m_uiPixelOffset) - uiTableBytes - kHeaderBytes;
    if (iGap > 0)
        kInput.Skip(static_cast<uint64_t>(iGap));
    ReadRows(kInput, *pkTarget, pkTarget != pkExisting);
    return pkTarget;
}
