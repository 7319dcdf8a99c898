#pragma once

#include "engine/render/image/readers/ni_raster_file_reader.h"

// Direct Draw surface files: DXT1, DXT3 and DXT5 blocks as stored, and 16-,
// 24- and 32-bit colour by channel masks, with their mipmap chains.
class NiDdsReader : public NiRasterFileReader {
public:
    bool CanRead(const char* pcExtension) const override;

private:
    bool ParseHeader(NiImageInput& kInput) override;
    NiPixelData* ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting) override;
    // New pixel data gets zeros where a short file ends the level; a
    // caller's keeps its bytes there.
    void ReadLevel(NiImageInput& kInput, NiPixelData& kTarget, uint32_t uiLevel, bool bNewTarget);

    // The file being read.
    uint32_t m_uiLevels = 1;
    uint32_t m_uiFileBits = 0;
    NiPixelLayout m_kFileLayout;
};
