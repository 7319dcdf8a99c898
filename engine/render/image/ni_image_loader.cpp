/*
 * Loads images through one shared current loader and provides the plain behaviour of a loader that
 * converts nothing. A read first checks the file extension against the reader, then opens the
 * stream and hands it over. ConvertPixelData accepts equal layouts alone, so it amounts to a copy,
 * into an existing object where that fits.
 */
#include "engine/render/image/ni_image_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/object/ni_text.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/stream/ni_byte_stream.h"
#include "engine/core/stream/ni_path_parts.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

// This reference keeps the current loader alive; assigning another loader or null gives it up.
ObjectRef<NiImageLoader> gspCurrentLoader;

}  // namespace

NiImageLoader::NiImageLoader() = default;
NiImageLoader::~NiImageLoader() = default;

// Null until CreateDefault or SetCurrent has installed a loader, and again after ReleaseCurrent.
NiImageLoader* NiImageLoader::Current() { return gspCurrentLoader; }

void NiImageLoader::CreateDefault() { gspCurrentLoader = new NiImageLoader; }

void NiImageLoader::SetCurrent(NiImageLoader* pkLoader) { gspCurrentLoader = pkLoader; }

void NiImageLoader::ReleaseCurrent() { gspCurrentLoader = nullptr; }

char* NiImageLoader::GetPlatformFileName(const char* pcFileName) { return NiCopyText(pcFileName); }

void NiImageLoader::ExtensionOf(const char* pcFileName, char* pcExtension, unsigned uiSize)
{
    NiPathParts kParts;
    // A null name is split as an empty string, and snprintf cuts the extension to uiSize with its
    // terminator.
    kParts.Split(pcFileName ? pcFileName : "");
    std::snprintf(pcExtension, uiSize, "%s", kParts.m_acExtension);
}

std::unique_ptr<NiByteStream> NiImageLoader::OpenImageFile(const char* pcFileName)
{
    std::unique_ptr<NiByteStream> pkStream(NiByteStream::Open(pcFileName, 0, kFileBufferSize));
    // A stream that opened but is not in a good state is closed here and treated like a missing
    // file.
    if (!pkStream || !pkStream->Good())
        return nullptr;
    return pkStream;
}

// The outcome tells a file that could not be opened from one the reader turned down.
NiImageLoader::ReadOutcome NiImageLoader::ReadHeaderWith(NiImageReader& kReader, const char* pcFileName,
                                                         NiPixelLayout& kLayout, bool& bMipmapped,
                                                         uint32_t& uiWidth, uint32_t& uiHeight)
{
    std::unique_ptr<NiByteStream> pkStream = OpenImageFile(pcFileName);
    if (!pkStream)
        return READ_NO_FILE;
    return kReader.ReadHeader(*pkStream, uiWidth, uiHeight, kLayout, bMipmapped) ? READ_DONE : READ_REFUSED;
}

NiImageLoader::ReadOutcome NiImageLoader::ReadImageWith(NiImageReader& kReader, const char* pcFileName,
                                                        NiPixelData* pkExisting, NiPixelData*& pkResult)
{
    std::unique_ptr<NiByteStream> pkStream = OpenImageFile(pcFileName);
    if (!pkStream)
        return READ_NO_FILE;
    // pkResult is assigned only once the file is open; on READ_NO_FILE it keeps the caller's
    // value.
    pkResult = kReader.Read(*pkStream, pkExisting);
    return pkResult ? READ_DONE : READ_REFUSED;
}

bool NiImageLoader::ReadImageFileInfo(const char* pcFileName, NiPixelLayout& kLayout, bool& bMipmapped,
                                      uint32_t& uiWidth, uint32_t& uiHeight)
{
    char acExtension[NiPathParts::kMaxPart];
    ExtensionOf(pcFileName, acExtension, sizeof(acExtension));
    // The extension is tested before the file is touched, so an unsupported name fails without any
    // file access.
    if (!m_kNifReader.CanRead(acExtension))
        return false;
    return ReadHeaderWith(m_kNifReader, pcFileName, kLayout, bMipmapped, uiWidth, uiHeight) == READ_DONE;
}

NiPixelData* NiImageLoader::ReadImageFile(const char* pcFileName, NiPixelData* pkExisting)
{
    char acExtension[NiPathParts::kMaxPart];
    ExtensionOf(pcFileName, acExtension, sizeof(acExtension));
    if (!m_kNifReader.CanRead(acExtension))
        return nullptr;
    // Must start as null, because ReadImageWith leaves it alone when the file cannot be opened and
    // its outcome is not looked at here.
    NiPixelData* pkResult = nullptr;
    ReadImageWith(m_kNifReader, pcFileName, pkExisting, pkResult);
    return pkResult;
}

bool NiImageLoader::CanConvert(const NiPixelLayout& kFrom, const NiPixelLayout& kTo) { return kFrom.Matches(kTo); }

// The result may be pkExisting or a new object, and an existing object that does not fit is
// neither changed nor freed. The unnamed flag has no effect here.
NiPixelData* NiImageLoader::ConvertPixelData(const NiPixelData& kSource, const NiPixelLayout& kLayout,
                                             NiPixelData* pkExisting, bool)
{
    if (!kSource.GetPixelLayout().Matches(kLayout))
        return nullptr;
    if (pkExisting == &kSource)
        return pkExisting;
    // The existing object may have fewer levels than the source but not more, since the extra ones
    // would have no pixels to receive. With 5 source levels and 3 existing ones, three are copied;
    // the other way round, a new copy is made.
    if (pkExisting && pkExisting->GetPixelLayout().Matches(kLayout) &&
        pkExisting->GetWidth() == kSource.GetWidth() && pkExisting->GetHeight() == kSource.GetHeight() &&
        kSource.GetNumMipmapLevels() >= pkExisting->GetNumMipmapLevels()) {
        for (uint32_t i = 0; i < pkExisting->GetNumMipmapLevels(); ++i) {
            uint32_t uiBytes = std::min(pkExisting->GetSizeInBytes(i), kSource.GetSizeInBytes(i));
            std::memcpy(pkExisting->GetPixels(i), kSource.GetPixels(i), uiBytes);
        }
        // An existing palette object is refilled rather than replaced, so its address stays the
        // same. If the source has no palette, the existing one is left as it is.
        if (NiPalette* pkPalette = kSource.GetPalette()) {
            if (pkExisting->GetPalette())
                pkExisting->GetPalette()->SetEntries(*pkPalette);
            else
                pkExisting->SetPalette(new NiPalette(*pkPalette));
        }
        return pkExisting;
    }
    return new NiPixelData(kSource);
}
