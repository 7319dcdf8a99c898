/*
 * Whole-image edits for the converter: scaling an image's alpha in place, splitting RGB into
 * planes, and building one image from a file per mip level. The first changes its argument and
 * reports success as a bool, while the other two return a new object or null. Both scaling paths
 * share Scaled, so a factor of 255 means unchanged and results are clamped to a byte.
 */
#include <cstring>
#include <memory>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

using L = NiPixelLayout;

// The clamps come before the cast because converting an out-of-range float to uint8_t is
// undefined. The fraction is dropped: 200 at scale 128 gives 100.39, stored as 100.
uint8_t Scaled(uint8_t ucValue, float fScale)
{
    float fValue = static_cast<float>(ucValue) * fScale / 255.0f;
    if (fValue <= 0.0f)
        return 0;
    return fValue >= 255.0f ? 255 : static_cast<uint8_t>(fValue);
}

}  // namespace

bool NiImageConverter::ScaleAlpha(NiPixelData* pkPixelData, float fAlpha)
{
    // This test precedes the null and layout checks, so a factor of 255 succeeds even for a null
    // image or a layout that cannot be scaled.
    if (fAlpha == 255.0f)
        return true;
    if (!pkPixelData)
        return false;
    const L& kLayout = pkPixelData->GetPixelLayout();
    if (kLayout.Matches(L::RGBA32)) {
        uint8_t* pucPixels = pkPixelData->GetPixels();
        uint32_t uiTotal = pkPixelData->GetTotalSizeInBytes();
        // Alpha is the fourth byte of each pixel, and the total size takes the loop through the
        // mip levels as well.
        for (uint32_t i = 3; i < uiTotal; i += 4)
            pucPixels[i] = Scaled(pucPixels[i], fAlpha);
        pkPixelData->MarkAsChanged();
        return true;
    }
    // Palettized images keep alpha in the palette, so the indices stay untouched and the palette,
    // not the pixel data, is marked as changed.
    if ((kLayout.Matches(L::PALALPHA8) || kLayout.Matches(L::PALALPHA4)) && pkPixelData->GetPalette()) {
        NiPalette* pkPalette = pkPixelData->GetPalette();
        for (uint32_t i = 0; i < pkPalette->GetNumEntries(); ++i)
            pkPalette->GetEntries()[i].m_ucAlpha = Scaled(pkPalette->GetEntries()[i].m_ucAlpha, fAlpha);
        pkPalette->MarkAsChanged();
        return true;
    }
    return false;
}

NiPixelData* NiImageConverter::MakePlanarRGB(const NiPixelData& kPixelData, float fScale)
{
    // Holds the converted copy, if one is made, until the planes are filled; pkRGB merely points
    // at it or at the argument.
    ObjectRef<NiPixelData> spRGB;
    const NiPixelData* pkRGB = &kPixelData;
    if (!kPixelData.GetPixelLayout().Matches(L::RGB24)) {
        if (!CanConvert(kPixelData.GetPixelLayout(), L::RGB24))
            return nullptr;
        spRGB = ConvertPixelData(kPixelData, L::RGB24, nullptr, kPixelData.GetNumMipmapLevels() > 1);
        if (!spRGB)
            return nullptr;
        pkRGB = spRGB;
    }
    auto* pkPlanar = new NiPixelData(pkRGB->GetWidth(), pkRGB->GetHeight(), L::PLANAR24, pkRGB->GetNumMipmapLevels());
    for (uint32_t uiLevel = 0; uiLevel < pkRGB->GetNumMipmapLevels(); ++uiLevel) {
        uint32_t uiPixels = pkRGB->GetWidth(uiLevel) * pkRGB->GetHeight(uiLevel);
        const uint8_t* pucSource = pkRGB->GetPixels(uiLevel);
        uint8_t* pucPlanes = pkPlanar->GetPixels(uiLevel);
        // Plane c starts c * uiPixels bytes into the level. In a 4 x 2 level, the green of pixel 5
        // moves from byte 16 to byte 13.
        for (uint32_t c = 0; c < 3; ++c)
            for (uint32_t i = 0; i < uiPixels; ++i)
                pucPlanes[uint64_t(c) * uiPixels + i] = Scaled(pucSource[3 * uint64_t(i) + c], fScale);
    }
    return pkPlanar;
}

NiPixelData* NiImageConverter::ReadLevelFiles(const char* const* ppcFileNames, uint32_t uiCount,
                                              NiPixelData* pkLevelZero)
{
    if (!ppcFileNames || uiCount == 0 || !ppcFileNames[0])
        return nullptr;
    NiPixelLayout kLayout;
    bool bMipmapped = false;
    uint32_t uiWidth = 0, uiHeight = 0;
    // The first file's header fixes the size and layout of the whole chain, even when pkLevelZero
    // supplies the pixels of level 0.
    if (!ReadImageFileInfo(ppcFileNames[0], kLayout, bMipmapped, uiWidth, uiHeight))
        return nullptr;
    std::unique_ptr<NiPixelData> pkResult(new NiPixelData(uiWidth, uiHeight, kLayout, uiCount));
    for (uint32_t i = 0; i < pkResult->GetNumMipmapLevels(); ++i) {
        ObjectRef<NiPixelData> spLevel = (i == 0 && pkLevelZero) ? pkLevelZero : nullptr;
        if (!spLevel) {
            if (!ppcFileNames[i])
                return nullptr;
            spLevel = ReadImageFile(ppcFileNames[i], nullptr);
        }
        // Each file's top level must have exactly the byte count of the level it fills, or the
        // copy below would overrun one of the buffers.
        if (!spLevel || spLevel->GetSizeInBytes(0) != pkResult->GetSizeInBytes(i))
            return nullptr;
        std::memcpy(pkResult->GetPixels(i), spLevel->GetPixels(0), pkResult->GetSizeInBytes(i));
        // The chain has one palette, copied from level 0; palettes of later files are ignored.
        if (i == 0 && kLayout.IsPalettized() && spLevel->GetPalette())
            pkResult->SetPalette(new NiPalette(*spLevel->GetPalette()));
    }
    return pkResult.release();
}
