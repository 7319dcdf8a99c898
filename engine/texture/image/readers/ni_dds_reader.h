#pragma once

#include "engine/texture/image/ni_image_reader.h"

class NiImageInput;

// Direct Draw surface files: DXT1, DXT3 and DXT5 blocks as stored, and 16-,
// 24- and 32-bit colour by channel masks, with their mipmap chains.
class NiDdsReader : public NiImageReader {
public:
    bool CanRead(const char* pcExtension) const override;
    NiPixelData* Read(NiByteStream& kStream, NiPixelData* pkExisting) override;
    bool ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight, NiPixelLayout& kLayout,
                    bool& bMipmapped) override;

private:
    bool ParseHeader(NiImageInput& kInput);
    void ReadLevel(NiImageInput& kInput, NiPixelData& kTarget, uint32_t uiLevel);
    void WidenPixel(uint32_t uiPixel, uint8_t* pucDest, uint32_t uiDestBytes) const;

    // The file being read.
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    uint32_t m_uiLevels = 1;
    bool m_bMipmapped = false;
    uint32_t m_uiFileBits = 0;
    NiPixelLayout m_kFileLayout;
    NiPixelLayout m_kLayout;
};
