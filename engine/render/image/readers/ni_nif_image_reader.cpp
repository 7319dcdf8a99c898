/*
 * Loads a whole NIF stream and accepts it only if its single top object is pixel data. Read keeps
 * the loaded stream in m_pkStream, and ReadHeader goes through Read as well, so asking for the
 * header costs a full load and replaces the stream kept from an earlier read.
 */
#include "engine/render/image/readers/ni_nif_image_reader.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/image/ni_pixel_data.h"

NiNifImageReader::NiNifImageReader() : m_pkStream(std::make_unique<NiObjectStream>()) {}

NiNifImageReader::~NiNifImageReader() = default;

bool NiNifImageReader::CanRead(const char* pcExtension) const
{
    static const char* const s_apcExtensions[] = {".nif", nullptr};
    return ExtensionIn(pcExtension, s_apcExtensions);
}

NiPixelData* NiNifImageReader::Read(NiByteStream& kStream, NiPixelData*)
{
    std::lock_guard<std::recursive_mutex> kGuard(m_kLock);
    // A fresh stream lets go of the objects of the read before.
    m_pkStream = std::make_unique<NiObjectStream>();
    if (!m_pkStream->Load(&kStream) || m_pkStream->GetTopCount() != 1)
        return nullptr;
    auto* pkData = NiDynamicCast<NiPixelData>(m_pkStream->GetTopObject(0));
    if (!pkData)
        return nullptr;
    // The stream holds the object until the next read; the caller takes its
    // own reference.
    return pkData;
}

bool NiNifImageReader::ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight,
                                  NiPixelLayout& kLayout, bool& bMipmapped)
{
    std::lock_guard<std::recursive_mutex> kGuard(m_kLock);
    // Read takes the same lock again, which the recursive mutex permits.
    ObjectRef<NiPixelData> spData = Read(kStream, nullptr);
    if (!spData)
        return false;
    uiWidth = spData->GetWidth();
    uiHeight = spData->GetHeight();
    kLayout = spData->GetPixelLayout();
    bMipmapped = spData->GetNumMipmapLevels() > 1;
    return true;
}
