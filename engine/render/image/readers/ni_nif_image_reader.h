#pragma once

#include <memory>

#include "engine/render/image/ni_image_reader.h"

class NiObjectStream;

// Pixel data stored as the only top object of a NIF file.
class NiNifImageReader : public NiImageReader {
public:
    NiNifImageReader();
    ~NiNifImageReader() override;

    bool CanRead(const char* pcExtension) const override;
    // Existing is ignored: the stored object is returned.
    NiPixelData* Read(NiByteStream& kStream, NiPixelData* pkExisting) override;
    bool ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight, NiPixelLayout& kLayout,
                    bool& bMipmapped) override;

private:
    std::unique_ptr<NiObjectStream> m_pkStream;
};
