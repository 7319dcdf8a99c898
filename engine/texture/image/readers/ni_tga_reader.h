/*
 * Reads targa files row by row: ReadFileRow fetches a row as the file lays it out and ConvertRow
 * turns it into the target layout. The header fields, colour map and run state are members, so one
 * reader object works on one file at a time.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/texture/image/ni_image_reader.h"

class NiImageInput;

// Truevision targa files: palettized, true colour and grey, plain or
// run-length, rows bottom-up or top-down.
class NiTgaReader : public NiImageReader {
public:
    bool CanRead(const char* pcExtension) const override;
    NiPixelData* Read(NiByteStream& kStream, NiPixelData* pkExisting) override;
    bool ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight, NiPixelLayout& kLayout,
                    bool& bMipmapped) override;

private:
    bool ParseHeader(NiImageInput& kInput);
    bool ReadColorMap(NiImageInput& kInput);
    void ReadFileRow(NiImageInput& kInput, uint8_t* pucRow, uint32_t uiBytes);
    void ConvertRow(const uint8_t* pucRow, uint8_t* pucDest) const;

    // The file being read.
    uint32_t m_uiIdLength = 0;
    uint32_t m_uiMapType = 0;
    uint32_t m_uiImageType = 0;
    // In the format, pixel indices count from this value: with 16 here, index 16 means the first
    // stored map entry.
    uint32_t m_uiMapFirst = 0;
    uint32_t m_uiMapLength = 0;
    uint32_t m_uiMapEntryBits = 0;
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    uint32_t m_uiDepth = 0;
    bool m_bTopDown = false;
    bool m_bPalettized = false;
    bool m_bGrey = false;
    bool m_bRunLength = false;
    bool m_bAlpha = false;
    NiPixelLayout m_kLayout;
    std::vector<uint8_t> m_kMap;
    // Run-length state, which carries across rows.
    uint32_t m_uiRunLeft = 0;
    bool m_bRunRepeat = false;
    // Four bytes hold the widest targa pixel, 32 bits.
    uint8_t m_aucRunPixel[4] = {};
};
