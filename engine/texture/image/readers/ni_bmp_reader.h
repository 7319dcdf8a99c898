/*
 * Reads bitmaps in stages that share the parsed header through members, so one reader object works
 * on one file at a time.
 */
#pragma once

#include "engine/texture/image/ni_image_reader.h"

class NiImageInput;

// Windows bitmaps: 4- and 8-bit palettized, 24- and 32-bit, uncompressed,
// bottom-up or top-down.
class NiBmpReader : public NiImageReader {
public:
    bool CanRead(const char* pcExtension) const override;
    NiPixelData* Read(NiByteStream& kStream, NiPixelData* pkExisting) override;
    bool ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight, NiPixelLayout& kLayout,
                    bool& bMipmapped) override;

private:
    bool ParseHeader(NiImageInput& kInput);
    void ReadPalette(NiImageInput& kInput, NiPixelData& kTarget);
    void ReadRows(NiImageInput& kInput, NiPixelData& kTarget);

    // The file being read.
    uint32_t m_uiPixelOffset = 0;
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    // The format marks top-down rows by a negative height, a sign the unsigned m_uiHeight cannot
    // hold.
    bool m_bTopDown = false;
    uint32_t m_uiBitCount = 0;
    // In a bitmap header, zero colours used means the full palette, 256 entries at 8 bits.
    uint32_t m_uiColorsUsed = 0;
    NiPixelLayout m_kLayout;
};
