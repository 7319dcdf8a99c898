/*
 * Helpers for image readers that match a file extension against a reader's list and choose between
 * refilling the caller's pixel data and allocating new data.
 */
#include "engine/render/image/ni_image_reader.h"

#include <strings.h>

#include "engine/render/image/ni_pixel_data.h"

bool NiImageReader::ExtensionIn(const char* pcExtension, const char* const* ppcList)
{
    if (!pcExtension)
        return false;
    for (; *ppcList; ++ppcList)
        if (strcasecmp(pcExtension, *ppcList) == 0)
            return true;
    return false;
}

NiPixelData* NiImageReader::Target(NiPixelData* pkExisting, uint32_t uiWidth, uint32_t uiHeight,
                                   const NiPixelLayout& kLayout, uint32_t uiLevels, bool bCheckLevels)
{
    // When bCheckLevels is false, an existing image with another level count is handed back as it
    // is, and uiLevels counts only for a new one.
    if (pkExisting && pkExisting->GetWidth() == uiWidth && pkExisting->GetHeight() == uiHeight &&
        pkExisting->GetPixelLayout().Matches(kLayout) &&
        (!bCheckLevels || pkExisting->GetNumMipmapLevels() == uiLevels))
        return pkExisting;
    return new NiPixelData(uiWidth, uiHeight, kLayout, uiLevels, NiPixelData::LeftUnset{});
}
