/*
 * Runs the two steps a derived reader supplies, ParseHeader and then ReadPixels, on one input
 * under one lock, since both work on members that another read would overwrite.
 */
#include "engine/render/image/readers/ni_raster_file_reader.h"

#include "engine/render/image/readers/ni_image_input.h"

NiPixelData* NiRasterFileReader::Read(NiByteStream& kStream, NiPixelData* pkExisting)
{
    std::lock_guard<std::recursive_mutex> kGuard(m_kLock);
    NiImageInput kInput(kStream);
    if (!ParseHeader(kInput))
        return nullptr;
    return ReadPixels(kInput, pkExisting);
}

bool NiRasterFileReader::ReadHeader(NiByteStream& kStream, uint32_t& uiWidth, uint32_t& uiHeight,
                                    NiPixelLayout& kLayout, bool& bMipmapped)
{
    std::lock_guard<std::recursive_mutex> kGuard(m_kLock);
    NiImageInput kInput(kStream);
    if (!ParseHeader(kInput))
        return false;
    // Reached only after a good header, so a failure leaves the caller's values untouched.
    uiWidth = m_uiWidth;
    uiHeight = m_uiHeight;
    kLayout = m_kLayout;
    bMipmapped = m_bMipmapped;
    return true;
}
