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
    // Both take each row's channels from where the file puts them, bottom
    // row first, and weave them into the row's pixels, grey spread to red,
    // green and blue. New pixel data gets zeros where a channel's row ends
    // early; a caller's keeps that channel's bytes there.
    bool ReadVerbatim(NiImageInput& kInput, NiPixelData& kTarget);
    bool ReadRunLength(NiImageInput& kInput, NiPixelData& kTarget, bool bNewTarget);
    // Rows of a band, one plane a channel with rows uiWidth apart, woven
    // into the image rows from uiFirst on (counted from the bottom).
    void WeaveBand(const uint8_t* pucPlanes, size_t uiPlaneBytes, uint32_t uiFirst, uint32_t uiRows,
                   NiPixelData& kTarget) const;

    // The file being read.
    uint32_t m_uiStorage = 0;
    uint32_t m_uiBytesPerChannel = 1;
    uint32_t m_uiChannels = 0;
};
