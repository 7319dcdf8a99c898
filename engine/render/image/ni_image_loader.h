#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_counted_object.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/image/readers/ni_nif_image_reader.h"

class NiByteStream;
class NiPixelData;

// The replaceable singleton through which every image file reaches the
// engine. The plain loader reads only pixel data stored in NIF files and
// converts only between matching layouts.
class NiImageLoader : public NiCountedObject {
public:
    NiImageLoader();
    ~NiImageLoader() override;

    virtual bool ReadImageFileInfo(const char* pcFileName, NiPixelLayout& kLayout, bool& bMipmapped,
                                   uint32_t& uiWidth, uint32_t& uiHeight);
    virtual NiPixelData* ReadImageFile(const char* pcFileName, NiPixelData* pkExisting);
    virtual bool CanConvert(const NiPixelLayout& kFrom, const NiPixelLayout& kTo);
    virtual NiPixelData* ConvertPixelData(const NiPixelData& kSource, const NiPixelLayout& kLayout,
                                          NiPixelData* pkExisting, bool bWantMipmaps);

    static NiImageLoader* Current();
    static void CreateDefault();
    static void SetCurrent(NiImageLoader* pkLoader);
    static void ReleaseCurrent();
    // A new copy of the name (delete[]); null for null.
    static char* GetPlatformFileName(const char* pcFileName);

    // Size of the buffer image files are opened with.
    static constexpr uint32_t kFileBufferSize = 32768;

protected:
    // Opens the file and lets the reader read a header or an image: 0 read,
    // 1 the reader refused, 2 the file could not be opened.
    enum ReadOutcome { READ_DONE, READ_REFUSED, READ_NO_FILE };
    // The image file opened for reading with the loader's buffer; null when
    // it cannot be read.
    static std::unique_ptr<NiByteStream> OpenImageFile(const char* pcFileName);
    static ReadOutcome ReadHeaderWith(NiImageReader& kReader, const char* pcFileName, NiPixelLayout& kLayout,
                                      bool& bMipmapped, uint32_t& uiWidth, uint32_t& uiHeight);
    static ReadOutcome ReadImageWith(NiImageReader& kReader, const char* pcFileName, NiPixelData* pkExisting,
                                     NiPixelData*& pkResult);
    // The extension of a file name, with its dot.
    static void ExtensionOf(const char* pcFileName, char* pcExtension, unsigned uiSize);

    NiNifImageReader m_kNifReader;
};
