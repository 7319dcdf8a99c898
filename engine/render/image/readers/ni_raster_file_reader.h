#pragma once

#include <cstdint>

#include "engine/render/image/ni_image_reader.h"

class NiImageInput;

// Reads a raster image file: a header, parsed into the reader's state, and
// the pixels after it. Reading the header alone and reading the image both
// parse the header first, under the reader's lock.
class NiRasterFileReader : public NiImageReader {
public:
    NiPixelData* Read(NiByteStream& kStream, NiPixelData* pkExisting) final;
    bool ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight, NiPixelLayout& kLayout,
                    bool& bMipmapped) final;

protected:
    // Reads and checks the header, setting the file's size and layout; false
    // for a file of another kind, a damaged one or one too short for its
    // pixels.
    virtual bool ParseHeader(NiImageInput& kInput) = 0;
    // Reads the pixels that follow the parsed header; null on failure.
    virtual NiPixelData* ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting) = 0;

    // The file being read.
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    NiPixelLayout m_kLayout;
    bool m_bMipmapped = false;
};
