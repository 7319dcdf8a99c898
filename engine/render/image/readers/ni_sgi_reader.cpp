#include "engine/render/image/readers/ni_sgi_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

constexpr uint32_t kHeaderBytes = 512;
// A run-length packet of two units yields at most 127 values.
constexpr uint64_t kMaxRunExpansion = 127;
// Each channel is read in bands of rows of about this many bytes.
constexpr uint32_t kBandBytes = 65536;

// Decodes a row of run-length packets of one- or two-byte units into a plane
// of the row's values (the high byte of a 16-bit value) and returns the number
// of values written. A zero count ends the row, as does the row's end, also in
// the middle of a packet; a packet running past the width is cut at it.
template <uint32_t kUnit>
uint32_t DecodeRunLengthRow(const uint8_t* pucRow, const uint8_t* pucEnd, uint8_t* pucPlane, uint32_t uiWidth)
{
    uint32_t uiWritten = 0;
    while (uiWritten < uiWidth && pucEnd - pucRow >= static_cast<ptrdiff_t>(kUnit)) {
        // A packet's count is the low byte of its unit.
        const uint32_t uiCount = pucRow[kUnit - 1];
        pucRow += kUnit;
        const uint32_t uiRun = std::min(uiCount & 0x7F, uiWidth - uiWritten);
        if (uiRun == 0)
            break;
        const uint32_t uiHeld = static_cast<uint32_t>(pucEnd - pucRow) / kUnit;
        if (uiCount & 0x80) {
            const uint32_t uiCopied = std::min(uiRun, uiHeld);
            if constexpr (kUnit == 1) {
                std::memcpy(pucPlane + uiWritten, pucRow, uiCopied);
            } else {
                for (uint32_t i = 0; i < uiCopied; ++i)
                    pucPlane[uiWritten + i] = pucRow[kUnit * i];
            }
            pucRow += kUnit * uiCopied;
            uiWritten += uiCopied;
            if (uiCopied < uiRun)
                break;
        } else {
            if (uiHeld == 0)
                break;
            std::memset(pucPlane + uiWritten, pucRow[0], uiRun);
            pucRow += kUnit;
            uiWritten += uiRun;
        }
    }
    return uiWritten;
}

// Writes a row of pixels from its channels' planes: grey goes to red, green
// and blue, and grey with alpha to RGBA.
void WeaveRow(const uint8_t* const* ppucPlanes, uint32_t uiChannels, uint32_t uiWidth, uint8_t* pucDest)
{
    const uint8_t* p0 = ppucPlanes[0];
    const uint8_t* p1 = ppucPlanes[1];
    const uint8_t* p2 = ppucPlanes[2];
    const uint8_t* p3 = ppucPlanes[3];
    switch (uiChannels) {
    case 1:
        for (uint32_t x = 0; x < uiWidth; ++x) {
            pucDest[3 * x] = p0[x];
            pucDest[3 * x + 1] = p0[x];
            pucDest[3 * x + 2] = p0[x];
        }
        break;
    case 2:
        for (uint32_t x = 0; x < uiWidth; ++x) {
            pucDest[4 * x] = p0[x];
            pucDest[4 * x + 1] = p0[x];
            pucDest[4 * x + 2] = p0[x];
            pucDest[4 * x + 3] = p1[x];
        }
        break;
    case 3:
        for (uint32_t x = 0; x < uiWidth; ++x) {
            pucDest[3 * x] = p0[x];
            pucDest[3 * x + 1] = p1[x];
            pucDest[3 * x + 2] = p2[x];
        }
        break;
    default:
        for (uint32_t x = 0; x < uiWidth; ++x) {
            pucDest[4 * x] = p0[x];
            pucDest[4 * x + 1] = p1[x];
            pucDest[4 * x + 2] = p2[x];
            pucDest[4 * x + 3] = p3[x];
        }
        break;
    }
}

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
    // A band of rows of every channel's plane is read into one small buffer
    // and woven into pixels; a short file gives zeros.
    const uint32_t uiRowBytes = m_uiWidth * m_uiBytesPerChannel;
    const uint32_t uiBandRows = std::max(1u, kBandBytes / uiRowBytes);
    const uint64_t uiFilePlaneBytes = uint64_t(uiRowBytes) * m_uiHeight;
    const size_t uiPlaneBytes = size_t(uiBandRows) * uiRowBytes;
    std::vector<uint8_t> kPlanes(m_uiChannels * uiPlaneBytes);
    // Where the stream stands, from the first plane's start.
    uint64_t uiAt = 0;
    for (uint32_t uiFirst = 0; uiFirst < m_uiHeight; uiFirst += uiBandRows) {
        const uint32_t uiRows = std::min(uiBandRows, m_uiHeight - uiFirst);
        for (uint32_t c = 0; c < m_uiChannels; ++c) {
            uint8_t* pucPlane = kPlanes.data() + c * uiPlaneBytes;
            const uint64_t uiFrom = c * uiFilePlaneBytes + uint64_t(uiFirst) * uiRowBytes;
            kInput.Move(static_cast<int64_t>(uiFrom) - static_cast<int64_t>(uiAt));
            uiAt = uiFrom + kInput.Bytes(pucPlane, uiRows * uiRowBytes, true);
            // The high byte of a 16-bit value comes first.
            if (m_uiBytesPerChannel == 2) {
                for (uint32_t i = 0; i < uiRows * m_uiWidth; ++i)
                    pucPlane[i] = pucPlane[2 * i];
            }
        }
        WeaveBand(kPlanes.data(), uiPlaneBytes, uiFirst, uiRows, kTarget);
    }
    return true;
}

bool NiSgiReader::ReadRunLength(NiImageInput& kInput, NiPixelData& kTarget, bool bNewTarget)
{
    uint32_t uiEntries = m_uiChannels * m_uiHeight;
    std::vector<uint32_t> kStarts(uiEntries), kLengths(uiEntries);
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
    const uint64_t uiBase = kHeaderBytes + 8 * uint64_t(uiEntries);
    for (uint32_t uiEntry = 0; uiEntry < uiEntries; ++uiEntry) {
        if (kStarts[uiEntry] < uiBase || kStarts[uiEntry] + uint64_t(kLengths[uiEntry]) - uiBase > uiTotal)
            return false;
    }
    // A band of rows of each channel is decoded into planes and woven into
    // pixels. Each row is read where the table puts it; the stream moves
    // only for a row that does not follow the one before.
    const uint32_t uiLongest = *std::max_element(kLengths.begin(), kLengths.end());
    std::unique_ptr<uint8_t[]> pucRow(new uint8_t[uiLongest ? uiLongest : 1]);
    const uint32_t uiBandRows = std::max(1u, kBandBytes / m_uiWidth);
    const size_t uiPlaneBytes = size_t(uiBandRows) * m_uiWidth;
    std::vector<uint8_t> kPlanes(m_uiChannels * uiPlaneBytes);
    const uint32_t uiStride = kTarget.GetBytesPerPixel();
    uint64_t uiAt = uiBase;
    for (uint32_t uiFirst = 0; uiFirst < m_uiHeight; uiFirst += uiBandRows) {
        const uint32_t uiRows = std::min(uiBandRows, m_uiHeight - uiFirst);
        for (uint32_t c = 0; c < m_uiChannels; ++c) {
            for (uint32_t r = 0; r < uiRows; ++r) {
                const uint32_t uiEntry = uiFirst + r + m_uiHeight * c;
                kInput.Move(static_cast<int64_t>(kStarts[uiEntry]) - static_cast<int64_t>(uiAt));
                kInput.Bytes(pucRow.get(), kLengths[uiEntry], true);
                uiAt = uint64_t(kStarts[uiEntry]) + kLengths[uiEntry];
                const uint8_t* pucEnd = pucRow.get() + kLengths[uiEntry];
                uint8_t* pucPlane = kPlanes.data() + c * uiPlaneBytes + size_t(r) * m_uiWidth;
                uint32_t uiWritten = m_uiBytesPerChannel == 2
                                         ? DecodeRunLengthRow<2>(pucRow.get(), pucEnd, pucPlane, m_uiWidth)
                                         : DecodeRunLengthRow<1>(pucRow.get(), pucEnd, pucPlane, m_uiWidth);
                // Where the row ends early, new pixel data gets zeros and a
                // caller's keeps the channel's bytes it had.
                if (bNewTarget) {
                    std::memset(pucPlane + uiWritten, 0, m_uiWidth - uiWritten);
                } else {
                    const uint8_t* pucKept = kTarget.PixelAt(0, m_uiHeight - 1 - (uiFirst + r)) + c;
                    for (; uiWritten < m_uiWidth; ++uiWritten)
                        pucPlane[uiWritten] = pucKept[uiWritten * uiStride];
                }
            }
        }
        WeaveBand(kPlanes.data(), uiPlaneBytes, uiFirst, uiRows, kTarget);
    }
    return true;
}

void NiSgiReader::WeaveBand(const uint8_t* pucPlanes, size_t uiPlaneBytes, uint32_t uiFirst, uint32_t uiRows,
                            NiPixelData& kTarget) const
{
    const uint8_t* apucRow[4] = {};
    for (uint32_t r = 0; r < uiRows; ++r) {
        for (uint32_t c = 0; c < m_uiChannels; ++c)
            apucRow[c] = pucPlanes + c * uiPlaneBytes + size_t(r) * m_uiWidth;
        WeaveRow(apucRow, m_uiChannels, m_uiWidth, kTarget.PixelAt(0, m_uiHeight - 1 - (uiFirst + r)));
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
    return pkTarget;
}
