#pragma once

#include <cstdint>
#include <mutex>

#include "engine/render/image/ni_pixel_layout.h"

class NiByteStream;
class NiPixelData;

// Reads one kind of image file from an open byte stream. Each reader keeps
// the state of the file it reads, so every header read and image read holds
// its recursive lock from start to end.
class NiImageReader {
public:
    NiImageReader() = default;
    NiImageReader(const NiImageReader&) = delete;
    NiImageReader& operator=(const NiImageReader&) = delete;
    virtual ~NiImageReader() = default;

    // The extension with its dot, compared ignoring case.
    virtual bool CanRead(const char* pcExtension) const = 0;
    // The image, filling existing when its size and layout fit; null on failure.
    virtual NiPixelData* Read(NiByteStream& kStream, NiPixelData* pkExisting) = 0;
    virtual bool ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight,
                            NiPixelLayout& kLayout, bool& bMipmapped) = 0;

    // The next reader in the converter's reader list.
    NiImageReader* m_pkNext = nullptr;

protected:
    // True when the extension equals one of the null-terminated list.
    static bool ExtensionIn(const char* pcExtension, const char* const* ppcList);
    // Existing when it has this size and layout (and level count), else new
    // pixel data of that size, layout and level count whose bytes are left
    // unset: the reader writes every one of them, zeros where the file
    // gives none.
    static NiPixelData* Target(NiPixelData* pkExisting, uint32_t uiWidth, uint32_t uiHeight,
                               const NiPixelLayout& kLayout, uint32_t uiLevels, bool bCheckLevels);

    std::recursive_mutex m_kLock;
};
