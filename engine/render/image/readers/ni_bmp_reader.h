#pragma once

#include "engine/render/image/readers/ni_raster_file_reader.h"

// Windows bitmaps: 4- and 8-bit palettized, 24- and 32-bit, uncompressed,
// bottom-up or top-down.
class NiBmpReader : public NiRasterFileReader {
public:
    bool CanRead(const char* pcExtension) const override;

private:
    bool ParseHeader(NiImageInput& kInput) override;
    NiPixelData* ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting) override;
    // The bytes of one row in the file, before padding.
    uint32_t FileRowBytes() const;
    void ReadPalette(NiImageInput& kInput, NiPixelData& kTarget);
    // New pixel data gets zeros where a short file ends its rows; a caller's
    // keeps its bytes there.
    void ReadRows(NiImageInput& kInput, NiPixelData& kTarget, bool bNewTarget);

    // The file being read.
    uint32_t m_uiPixelOffset = 0;
    bool m_bTopDown = false;
    uint32_t m_uiBitCount = 0;
    uint32_t m_uiColorsUsed = 0;
};
