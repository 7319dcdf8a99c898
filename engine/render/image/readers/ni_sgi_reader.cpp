#include "engine/render/image/readers/ni_sgi_reader.h"

#include <algorithm>
#include <memory>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

constexpr uint32_t kHeaderBytes = 512;
// A run-length packet of two units yields at most 127 values.
constexpr uint64_t kMaxRunExpansion = 127;
// Plain planes are read in bands of rows of about this many bytes.
constexpr uint32_t kBandBytes = 65536;

}  // namespace

bool NiSgiReader::CanRead(const char* pcExtension) const
{
    static const char* const s_apcExtensions[] = {".sgi", ".rgb", ".rgba", ".int", ".inta", nullptr};
    return ExtensionIn(pcExtension, s_apcExtensions);
}

bool NiSgiReader::ParseHeader(NiImageInput& kInput)
{
    if (kInput.U16BE() != 0x01DA)
        return false;
    m_uiStorage = kInput.U8();
    m_uiBytesPerChannel = kInput.U8();
    kInput.U16BE();  // dimension
    m_uiWidth = kInput.U16BE();
    m_uiHeight = kInput.U16BE();
    m_uiChannels = kInput.U16BE();
    kInput.U32BE();
    kInput.U32BE();
    kInput.Skip(84);
    kInput.U32BE();  // colour-map id
    kInput.Skip(404);
    if (kInput.Short() || m_uiStorage > 1 || m_uiChannels > 4 || m_uiChannels == 0 ||
        (m_uiBytesPerChannel != 1 && m_uiBytesPerChannel != 2) || m_uiWidth == 0 || m_uiHeight == 0)
        return false;
    m_kLayout = (m_uiChannels == 2 || m_uiChannels == 4) ? NiPixelLayout::RGBA32 : NiPixelLayout::RGB24;
    uint64_t uiValues = uint64_t(m_uiWidth) * m_uiHeight * m_uiChannels;
    if (m_uiStorage == 0)
        return kInput.Holds(uiValues * m_uiBytesPerChannel);
    return kInput.Holds(8 * uint64_t(m_uiChannels) * m_uiHeight);
}

bool NiSgiReader::ReadVerbatim(NiImageInput& kInput, NiPixelData& kTarget)
{
    // Each channel's plane is read a band of rows at a time into one small
    // buffer; a short file gives zeros.
    const uint32_t uiRowBytes = m_uiWidth * m_uiBytesPerChannel;
    const uint32_t uiBandRows = std::max(1u, kBandBytes / uiRowBytes);
    std::unique_ptr<uint8_t[]> pucBand(new uint8_t[size_t(uiBandRows) * uiRowBytes]);
    const uint32_t uiStride = kTarget.GetBytesPerPixel();
    for (uint32_t c = 0; c < m_uiChannels; ++c) {
        for (uint32_t uiFirst = 0; uiFirst < m_uiHeight; uiFirst += uiBandRows) {
            const uint32_t uiRows = std::min(uiBandRows, m_uiHeight - uiFirst);
            kInput.Bytes(pucBand.get(), uiRows * uiRowBytes, true);
            for (uint32_t r = 0; r < uiRows; ++r) {
                const uint8_t* pucRead = pucBand.get() + size_t(r) * uiRowBytes;
                uint8_t* pucDest = kTarget.PixelAt(0, m_uiHeight - 1 - (uiFirst + r)) + c;
                for (uint32_t x = 0; x < m_uiWidth; ++x)
                    pucDest[x * uiStride] = pucRead[x * m_uiBytesPerChannel];
            }
        }
    }
    return true;
}

uint32_t NiSgiReader::DecodeRow(const uint8_t* pucRow, const uint8_t* pucEnd, uint8_t* pucDest,
                                uint32_t uiStride) const
{
    uint32_t uiUnit = m_uiBytesPerChannel;
    uint32_t uiWritten = 0;
    // The high byte of a 16-bit unit comes first.
    auto Take = [&](uint32_t& uiValue) {
        if (pucEnd - pucRow < static_cast<ptrdiff_t>(uiUnit))
            return false;
        uiValue = uiUnit == 2 ? (uint32_t(pucRow[0]) << 8 | pucRow[1]) : pucRow[0];
        pucRow += uiUnit;
        return true;
    };
    uint32_t uiCount = 0;
    while (uiWritten < m_uiWidth && Take(uiCount)) {
        uint32_t n = uiCount & 0x7F;
        if (n == 0)
            break;
        uint32_t uiValue = 0;
        if (uiCount & 0x80) {
            for (uint32_t i = 0; i < n && uiWritten < m_uiWidth; ++i) {
                if (!Take(uiValue))
                    return uiWritten;
                pucDest[uiStride * uiWritten++] = static_cast<uint8_t>(uiUnit == 2 ? uiValue >> 8 : uiValue);
            }
        } else {
            if (!Take(uiValue))
                break;
            for (uint32_t i = 0; i < n && uiWritten < m_uiWidth; ++i)
                pucDest[uiStride * uiWritten++] = static_cast<uint8_t>(uiUnit == 2 ? uiValue >> 8 : uiValue);
        }
    }
    return uiWritten;
}

bool NiSgiReader::ReadRunLength(NiImageInput& kInput, NiPixelData& kTarget, bool bNewTarget)
{
    uint32_t uiRows = m_uiChannels * m_uiHeight;
    std::vector<uint32_t> kStarts(uiRows), kLengths(uiRows);
    for (uint32_t& uiStart : kStarts)
        uiStart = kInput.U32BE();
    uint64_t uiTotal = 0;
    for (uint32_t& uiLength : kLengths) {
        uiLength = kInput.U32BE();
        uiTotal += uiLength;
    }
    // The rows must lie in the file, and they cannot expand beyond the
    // largest run a packet gives.
    uint64_t uiValues = uint64_t(m_uiWidth) * m_uiHeight * m_uiChannels;
    if (kInput.Short() || !kInput.Holds(uiTotal) || uiTotal * kMaxRunExpansion < uiValues)
        return false;
    // Every row must lie in the block the lengths add up to; that is checked
    // before any pixel is written.
    const uint64_t uiBase = kHeaderBytes + 8 * uint64_t(uiRows);
    for (uint32_t uiEntry = 0; uiEntry < uiRows; ++uiEntry) {
        if (kStarts[uiEntry] < uiBase || kStarts[uiEntry] + uint64_t(kLengths[uiEntry]) - uiBase > uiTotal)
            return false;
    }
    // Each row is read where the table puts it; the stream moves only for a
    // row that does not follow the one before.
    const uint32_t uiLongest = *std::max_element(kLengths.begin(), kLengths.end());
    std::unique_ptr<uint8_t[]> pucRow(new uint8_t[uiLongest ? uiLongest : 1]);
    uint64_t uiAt = uiBase;
    const uint32_t uiStride = kTarget.GetBytesPerPixel();
    for (uint32_t c = 0; c < m_uiChannels; ++c) {
        for (uint32_t uiFileRow = 0; uiFileRow < m_uiHeight; ++uiFileRow) {
            const uint32_t uiEntry = uiFileRow + m_uiHeight * c;
            kInput.Move(static_cast<int64_t>(kStarts[uiEntry]) - static_cast<int64_t>(uiAt));
            kInput.Bytes(pucRow.get(), kLengths[uiEntry], true);
            uiAt = uint64_t(kStarts[uiEntry]) + kLengths[uiEntry];
            uint8_t* pucDest = kTarget.PixelAt(0, m_uiHeight - 1 - uiFileRow) + c;
            uint32_t uiWritten = DecodeRow(pucRow.get(), pucRow.get() + kLengths[uiEntry], pucDest, uiStride);
            if (bNewTarget) {
                for (; uiWritten < m_uiWidth; ++uiWritten)
                    pucDest[uiWritten * uiStride] = 0;
            }
        }
    }
    return true;
}

void NiSgiReader::SpreadChannels(NiPixelData& kTarget) const
{
    if (m_uiChannels > 2)
        return;
    uint32_t uiStride = kTarget.GetBytesPerPixel();
    uint64_t uiPixels = uint64_t(m_uiWidth) * m_uiHeight;
    uint8_t* pucPixels = kTarget.GetPixels();
    for (uint64_t i = 0; i < uiPixels; ++i) {
        uint8_t* pucPixel = pucPixels + i * uiStride;
        if (m_uiChannels == 2)
            pucPixel[3] = pucPixel[1];
        pucPixel[1] = pucPixel[0];
        pucPixel[2] = pucPixel[0];
    }
}

NiPixelData* NiSgiReader::ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting)
{
    NiPixelData* pkTarget = Target(pkExisting, m_uiWidth, m_uiHeight, m_kLayout, 1, false);
    bool bRead = m_uiStorage == 0 ? ReadVerbatim(kInput, *pkTarget)
                                  : ReadRunLength(kInput, *pkTarget, pkTarget != pkExisting);
    if (!bRead) {
        if (pkTarget != pkExisting)
            delete pkTarget;
        return nullptr;
    }
    SpreadChannels(*pkTarget);
    return pkTarget;
}
