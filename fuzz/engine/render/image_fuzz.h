/*
 * Runs a caller's reader over the same bytes twice, first for the header and then for the pixels,
 * and passes the loaded pixels to the converter and the thumbnail. The converter is made once and
 * becomes the image loader's current one before any read.
 */
#pragma once

// Shared body of the image reader fuzz targets: arbitrary bytes read as an
// image file; whatever loads is converted, mipmapped and summarised.
#include <cstddef>
#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/core/stream/ni_memory_stream.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_texture_thumbnail.h"

inline void FuzzImageReader(NiImageReader& kReader, const uint8_t* pucData, size_t uiSize)
{
    static NiImageConverter* s_pkConverter = [] {
        auto* pkConverter = new NiImageConverter;
        // This reference is never given back, so the converter stays alive across inputs.
        pkConverter->IncRefCount();
        NiImageLoader::SetCurrent(pkConverter);
        return pkConverter;
    }();
    if (uiSize > 0xFFFFFFFFu)
        return;
    NiMemoryStream kHeaderStream(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize));
    uint32_t uiWidth = 0, uiHeight = 0;
    NiPixelLayout kLayout;
    bool bMipmapped = false;
    kReader.ReadHeader(kHeaderStream, uiWidth, uiHeight, kLayout, bMipmapped);

    // The header pass has its own stream, so the full read starts again at the first byte,
    // whatever the header gave.
    NiMemoryStream kStream(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize));
    ObjectRef<NiPixelData> spData = kReader.Read(kStream, nullptr);
    if (!spData)
        return;
    ObjectRef<NiPixelData> spRgba = s_pkConverter->ConvertPixelData(*spData, NiPixelLayout::RGBA32, nullptr, true);
    ObjectRef<NiTextureThumbnail> spThumbnail = new NiTextureThumbnail(spData);
    if (spRgba)
        ObjectRef<NiPixelData> spBump = s_pkConverter->MakeBumpMap(*spRgba, NiPixelLayout::BUMPLUMA32);
}
