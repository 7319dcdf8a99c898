#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image/readers/ni_raster_file_reader.h"

// Truevision targa files: palettized, true colour and grey, plain or
// run-length, rows bottom-up or top-down.
class NiTgaReader : public NiRasterFileReader {
public:
    bool CanRead(const char* pcExtension) const override;

private:
    bool ParseHeader(NiImageInput& kInput) override;
    NiPixelData* ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting) override;
    // The bytes of one unpacked row in the file.
    uint32_t FileRowBytes() const;
    bool ReadColorMap(NiImageInput& kInput);
    void ReadFileRow(NiImageInput& kInput, uint8_t* pucRow, uint32_t uiBytes);
    void ConvertRow(const uint8_t* pucRow, uint8_t* pucDest) const;

    // The file being read.
    uint32_t m_uiIdLength = 0;
    uint32_t m_uiMapType = 0;
    uint32_t m_uiImageType = 0;
    uint32_t m_uiMapFirst = 0;
    uint32_t m_uiMapLength = 0;
    uint32_t m_uiMapEntryBits = 0;
    uint32_t m_uiDepth = 0;
    bool m_bTopDown = false;
    bool m_bPalettized = false;
    bool m_bGrey = false;
    bool m_bRunLength = false;
    bool m_bAlpha = false;
    std::vector<uint8_t> m_kMap;
    // Run-length state, which carries across rows.
    uint32_t m_uiRunLeft = 0;
    bool m_bRunRepeat = false;
    uint8_t m_aucRunPixel[4] = {};
};
