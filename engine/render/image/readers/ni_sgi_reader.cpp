#include "engine/render/image/readers/ni_sgi_reader.h"

#include <memory>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

constexpr uint32_t kHeaderBytes = 512;
// A run-length packet of two units yields at most 127 values.
constexpr uint64_t kMaxRunExpansion = 127;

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
    uint64_t uiBytes = uint64_t(m_uiBytesPerChannel) * m_uiWidth * m_uiHeight * m_uiChannels;
    std::unique_ptr<uint8_t[]> pucFile(new uint8_t[uiBytes]());
    kInput.Bytes(pucFile.get(), static_cast<uint32_t>(uiBytes));
    uint32_t uiStride = kTarget.GetBytesPerPixel();
    const uint8_t* pucRead = pucFile.get();
    for (uint32_t c = 0; c < m_uiChannels; ++c) {
        for (uint32_t uiFileRow = 0; uiFileRow < m_uiHeight; ++uiFileRow) {
            uint8_t* pucDest = kTarget.PixelAt(0, m_uiHeight - 1 - uiFileRow) + c;
            for (uint32_t x = 0; x < m_uiWidth; ++x) {
                pucDest[x * uiStride] = *pucRead;
                pucRead += m_uiBytesPerChannel;
            }
        }
    }
    return true;
}

void NiSgiReader::DecodeRow(const uint8_t* pucRow, const uint8_t* pucEnd, uint8_t* pucDest, uint32_t uiStride) const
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
            return;
        uint32_t uiValue = 0;
        if (uiCount & 0x80) {
            for (uint32_t i = 0; i < n && uiWritten < m_uiWidth; ++i) {
                if (!Take(uiValue))
                    return;
                pucDest[uiStride * uiWritten++] = static_cast<uint8_t>(uiUnit == 2 ? uiValue >> 8 : uiValue);
            }
        } else {
            if (!Take(uiValue))
                return;
            for (uint32_t i = 0; i < n && uiWritten < m_uiWidth; ++i)
                pucDest[uiStride * uiWritten++] = static_cast<uint8_t>(uiUnit == 2 ? uiValue >> 8 : uiValue);
        }
    }
}

bool NiSgiReader::ReadRunLength(NiImageInput& kInput, NiPixelData& kTarget)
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
    std::unique_ptr<uint8_t[]> pucBlock(new uint8_t[uiTotal ? uiTotal : 1]());
    kInput.Bytes(pucBlock.get(), static_cast<uint32_t>(uiTotal));
    uint64_t uiBase = kHeaderBytes + 8 * uint64_t(uiRows);
    uint32_t uiStride = kTarget.GetBytesPerPixel();
    for (uint32_t c = 0; c < m_uiChannels; ++c) {
        for (uint32_t uiFileRow = 0; uiFileRow < m_uiHeight; ++uiFileRow) {
            uint32_t uiEntry = uiFileRow + m_uiHeight * c;
            uint64_t uiStart = kStarts[uiEntry];
            uint64_t uiEnd = uiStart + kLengths[uiEntry];
            if (uiStart < uiBase || uiEnd - uiBase > uiTotal)
                return false;
            DecodeRow(pucBlock.get() + (uiStart - uiBase), pucBlock.get() + (uiEnd - uiBase),
                      kTarget.PixelAt(0, m_uiHeight - 1 - uiFileRow) + c, uiStride);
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
    bool bRead = m_uiStorage == 0 ? ReadVerbatim(kInput, *pkTarget) : ReadRunLength(kInput, *pkTarget);
    if (!bRead) {
        if (pkTarget != pkExisting)
            delete pkTarget;
        return nullptr;
    }
    SpreadChannels(*pkTarget);
    return pkTarget;
}
