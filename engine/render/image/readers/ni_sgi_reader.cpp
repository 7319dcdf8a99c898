#include "engine/render/image/readers/ni_sgi_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// Writes a row of RGB pixels from three planes.
void WeaveRgb(const uint8_t* __restrict pucRed, const uint8_t* __restrict pucGreen, const uint8_t* __restrict pucBlue,
              size_t uiWidth, uint8_t* __restrict pucDest)
{
    for (size_t x = 0; x < uiWidth; ++x) {
        pucDest[3 * x] = pucRed[x];
        pucDest[3 * x + 1] = pucGreen[x];
        pucDest[3 * x + 2] = pucBlue[x];
    }
}

// Writes a row of RGBA pixels from four planes, a pixel a store.
void WeaveRgba(const uint8_t* __restrict pucRed, const uint8_t* __restrict pucGreen,
               const uint8_t* __restrict pucBlue, const uint8_t* __restrict pucAlpha, size_t uiWidth,
               uint8_t* __restrict pucDest)
{
    constexpr bool bLittle = std::endian::native == std::endian::little;
    for (size_t x = 0; x < uiWidth; ++x) {
        const uint32_t r = pucRed[x], g = pucGreen[x], b = pucBlue[x], a = pucAlpha[x];
        const uint32_t uiPixel = bLittle ? r | g << 8 | b << 16 | a << 24 : r << 24 | g << 16 | b << 8 | a;
        std::memcpy(pucDest + 4 * x, &uiPixel, 4);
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
    // pixels. The rows of a band usually follow one another, all channels'
    // or each channel's: such rows are read at once when they span at most
    // twice their bytes (and less than 4 GB), other rows one by one. The
    // stream moves only for a read that does not follow the one before.
    const uint32_t uiBandRows = std::max(1u, kBandBytes / m_uiWidth);
    const size_t uiPlaneBytes = size_t(uiBandRows) * m_uiWidth;
    std::vector<uint8_t> kPlanes(m_uiChannels * uiPlaneBytes);
    std::vector<uint8_t> kRead;
    uint64_t uiAt = uiBase;
    auto Read = [&](uint64_t uiFrom, uint64_t uiBytes) {
        if (kRead.size() < uiBytes)
            kRead.resize(uiBytes);
        kInput.Move(static_cast<int64_t>(uiFrom) - static_cast<int64_t>(uiAt));
        kInput.Bytes(kRead.data(), static_cast<uint32_t>(uiBytes), true);
        uiAt = uiFrom + uiBytes;
    };
    // The bytes of the band's rows of channels [uiFrom, uiTo) and the span
    // they lie in.
    struct Span {
        uint64_t uiLow = UINT64_MAX, uiHigh = 0, uiBytes = 0;
        bool AtOnce() const { return uiHigh - uiLow <= std::min<uint64_t>(2 * uiBytes, UINT32_MAX); }
    };
    auto SpanOf = [&](uint32_t uiFirst, uint32_t uiRows, uint32_t uiFrom, uint32_t uiTo) {
        Span kSpan;
        for (uint32_t c = uiFrom; c < uiTo; ++c) {
            for (uint32_t uiEntry = uiFirst + m_uiHeight * c; uiEntry < uiFirst + uiRows + m_uiHeight * c; ++uiEntry) {
                kSpan.uiLow = std::min<uint64_t>(kSpan.uiLow, kStarts[uiEntry]);
                kSpan.uiHigh = std::max(kSpan.uiHigh, uint64_t(kStarts[uiEntry]) + kLengths[uiEntry]);
                kSpan.uiBytes += kLengths[uiEntry];
            }
        }
        return kSpan;
    };
    const uint32_t uiStride = kTarget.GetBytesPerPixel();
    for (uint32_t uiFirst = 0; uiFirst < m_uiHeight; uiFirst += uiBandRows) {
        const uint32_t uiRows = std::min(uiBandRows, m_uiHeight - uiFirst);
        const Span kBand = SpanOf(uiFirst, uiRows, 0, m_uiChannels);
        if (kBand.AtOnce())
            Read(kBand.uiLow, kBand.uiHigh - kBand.uiLow);
        for (uint32_t c = 0; c < m_uiChannels; ++c) {
            const uint32_t uiFirstEntry = uiFirst + m_uiHeight * c;
            const Span kChannel = kBand.AtOnce() ? kBand : SpanOf(uiFirst, uiRows, c, c + 1);
            const bool bAtOnce = kChannel.AtOnce();
            if (bAtOnce && !kBand.AtOnce())
                Read(kChannel.uiLow, kChannel.uiHigh - kChannel.uiLow);
            for (uint32_t r = 0; r < uiRows; ++r) {
                const uint32_t uiEntry = uiFirstEntry + r;
                if (!bAtOnce)
                    Read(kStarts[uiEntry], kLengths[uiEntry]);
                const uint8_t* pucRow = kRead.data() + (bAtOnce ? kStarts[uiEntry] - kChannel.uiLow : 0);
                const uint8_t* pucEnd = pucRow + kLengths[uiEntry];
                uint8_t* pucPlane = kPlanes.data() + c * uiPlaneBytes + size_t(r) * m_uiWidth;
                uint32_t uiWritten = m_uiBytesPerChannel == 2
                                         ? DecodeRunLengthRow<2>(pucRow, pucEnd, pucPlane, m_uiWidth)
                                         : DecodeRunLengthRow<1>(pucRow, pucEnd, pucPlane, m_uiWidth);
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
    // Grey goes to red, green and blue, and grey with alpha to RGBA.
    static constexpr uint32_t s_aauiSources[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 2, 0}, {0, 1, 2, 3}};
    const uint32_t* puiSources = s_aauiSources[m_uiChannels - 1];
    for (uint32_t r = 0; r < uiRows; ++r) {
        const uint8_t* apucRow[4];
        for (uint32_t c = 0; c < 4; ++c)
            apucRow[c] = pucPlanes + puiSources[c] * uiPlaneBytes + size_t(r) * m_uiWidth;
        uint8_t* pucDest = kTarget.PixelAt(0, m_uiHeight - 1 - (uiFirst + r));
        if (kTarget.GetBytesPerPixel() == 4)
            WeaveRgba(apucRow[0], apucRow[1], apucRow[2], apucRow[3], m_uiWidth, pucDest);
        else
            WeaveRgb(apucRow[0], apucRow[1], apucRow[2], m_uiWidth, pucDest);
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
