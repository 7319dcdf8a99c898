#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image/readers/ni_raster_file_reader.h"

// SGI image files: 1 to 4 channels of 1 or 2 bytes, verbatim or run-length,
// rows from the bottom up, big-endian.
class NiSgiReader : public NiRasterFileReader {
public:
    bool CanRead(const char* pcExtension) const override;

private:
    bool ParseHeader(NiImageInput& kInput) override;
    NiPixelData* ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting) override;
    // Both take the file's rows channel by channel, bottom row first, as the
    // file lays them out, each into its byte of every pixel of its row. New
    // pixel data gets zeros where a row ends early; a caller's keeps its
    // bytes there.
    bool ReadVerbatim(NiImageInput& kInput, NiPixelData& kTarget);
    bool ReadRunLength(NiImageInput& kInput, NiPixelData& kTarget, bool bNewTarget);
    // Returns the number of pixels written.
    uint32_t DecodeRow(const uint8_t* pucRow, const uint8_t* pucEnd, uint8_t* pucDest, uint32_t uiStride) const;
    void SpreadChannels(NiPixelData& kTarget) const;

    // The file being read.
    uint32_t m_uiStorage = 0;
    uint32_t m_uiBytesPerChannel = 1;
    uint32_t m_uiChannels = 0;
};
