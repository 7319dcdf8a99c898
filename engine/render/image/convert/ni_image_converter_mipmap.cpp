/*
 * Builds mip chains and bump maps from existing images. GenerateMipmaps sorts the source layout
 * into an opaque or an alpha group, converts the top level to RGB24 or RGBA32, and then lets
 * Reduce derive each level from the one above it. MakeBumpMap works separately, turning
 * differences between neighbouring pixels into offsets for each level the source already has. Both
 * return null for layouts they do not handle.
 */
#include <algorithm>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

using L = NiPixelLayout;

// One level of the chain from the one above it by the box filter.
void Reduce(const uint8_t* pucAbove, uint32_t uiAboveWidth, uint32_t uiAboveHeight, uint8_t* pucLevel,
            uint32_t uiWidth, uint32_t uiHeight, uint32_t uiBytes)
{
    for (uint32_t y = 0; y < uiHeight; ++y) {
        for (uint32_t x = 0; x < uiWidth; ++x) {
            // Widening to 64 bits before multiplying keeps the offset from wrapping on large
            // images.
            uint8_t* pucOut = pucLevel + (uint64_t(y) * uiWidth + x) * uiBytes;
            if (uiAboveWidth == 1 || uiAboveHeight == 1) {
                // A line: the mean of two neighbours along it.
                uint64_t uiFirst = uiAboveWidth == 1 ? uint64_t(2 * y) : uint64_t(2 * x);
                // The clamp keeps the second neighbour inside the level above: for a 1 x 1 level
                // both neighbours are pixel 0, while for 1 x 4 and y = 1 they are pixels 2 and 3.
                uint64_t uiSecond = std::min<uint64_t>(uiFirst + 1, uint64_t(uiAboveWidth) * uiAboveHeight - 1);
                for (uint32_t c = 0; c < uiBytes; ++c)
                    pucOut[c] = static_cast<uint8_t>(
                        (pucAbove[uiFirst * uiBytes + c] + pucAbove[uiSecond * uiBytes + c]) >> 1);
                continue;
            }
            // Top left of a 2 x 2 square in the level above. Nothing is clamped here, so the level
            // must be at most half as wide and half as high as the one above.
            const uint8_t* pucTop = pucAbove + (uint64_t(2 * y) * uiAboveWidth + 2 * x) * uiBytes;
            const uint8_t* pucBottom = pucTop + uint64_t(uiAboveWidth) * uiBytes;
            // The sum of four bytes is formed as an int, so it cannot overflow, and the shift
            // drops the remainder: 10, 20, 30 and 41 add up to 101 and give 25.
            for (uint32_t c = 0; c < uiBytes; ++c)
                pucOut[c] = static_cast<uint8_t>(
                    (pucTop[c] + pucTop[uiBytes + c] + pucBottom[c] + pucBottom[uiBytes + c]) >> 2);
        }
    }
}

}  // namespace

// Layouts whose chain is built as RGB24. Palettized ones are expanded first, because the mean of
// two palette indices is not the mean of their colours.
bool NiImageConverter::IsOpaqueMipmapLayout(const NiPixelLayout& kLayout)
{
    return kLayout.Matches(L::PAL4) || kLayout.Matches(L::PAL8) || kLayout.Matches(L::RGB24);
}

// Layouts whose chain is built as RGBA32, so that alpha is averaged along with the colours.
bool NiImageConverter::IsAlphaMipmapLayout(const NiPixelLayout& kLayout)
{
    return kLayout.Matches(L::PALALPHA4) || kLayout.Matches(L::PALALPHA8) || kLayout.Matches(L::RGBA32);
}

bool NiImageConverter::CanMipmap(const NiPixelLayout& kLayout)
{
    return IsOpaqueMipmapLayout(kLayout) || IsAlphaMipmapLayout(kLayout);
}

// Returns pkTarget when it can be reused, otherwise a new object, so the caller has to compare
// pointers to know which one it holds.
NiPixelData* NiImageConverter::GenerateMipmaps(const NiPixelData& kSource, NiPixelData* pkTarget)
{
    const NiPixelLayout& kFrom = kSource.GetPixelLayout();
    const NiPixelLayout* pkChainLayout = nullptr;
    if (IsOpaqueMipmapLayout(kFrom))
        pkChainLayout = &L::RGB24;
    else if (IsAlphaMipmapLayout(kFrom))
        pkChainLayout = &L::RGBA32;
    else
        return nullptr;
    NiPixelData* pkChain = pkTarget;
    bool bNew = false;
    // A target is reused only if it has the chain's layout, the source's size and at least one
    // level below the top to fill.
    if (!pkTarget || !pkTarget->GetPixelLayout().Matches(*pkChainLayout) || pkTarget->GetNumMipmapLevels() < 2 ||
        pkTarget->GetWidth() != kSource.GetWidth() || pkTarget->GetHeight() != kSource.GetHeight()) {
        pkChain = new NiPixelData(kSource.GetWidth(), kSource.GetHeight(), *pkChainLayout, 0);
        bNew = true;
    }
    // When the source is itself the target, its top level is already in place and just the lower
    // levels are rebuilt.
    if (&kSource != pkChain && !ConvertInto(*pkChain, kSource, 0)) {
        // A target passed in by the caller is never deleted here, even on failure.
        if (bNew)
            delete pkChain;
        return nullptr;
    }
    uint32_t uiBytes = pkChain->GetBytesPerPixel();
    // Levels must be built from the top down, since each one reads the finished level before it.
    for (uint32_t i = 1; i < pkChain->GetNumMipmapLevels(); ++i)
        Reduce(pkChain->GetPixels(i - 1), pkChain->GetWidth(i - 1), pkChain->GetHeight(i - 1), pkChain->GetPixels(i),
               pkChain->GetWidth(i), pkChain->GetHeight(i), uiBytes);
    return pkChain;
}

NiPixelData* NiImageConverter::MakeBumpMap(const NiPixelData& kSource, const NiPixelLayout& kLayout)
{
    const NiPixelLayout& kFrom = kSource.GetPixelLayout();
    // An RGBA32 source yields BUMPLUMA32 whatever kLayout asks for; an RGB24 source does so on
    // request and otherwise yields BUMP16.
    bool bLuma;
    if (kFrom.Matches(L::RGBA32))
        bLuma = true;
    else if (kFrom.Matches(L::RGB24))
        bLuma = kLayout.Matches(L::BUMPLUMA32);
    else
        return nullptr;
    auto* pkBump = new NiPixelData(kSource.GetWidth(), kSource.GetHeight(), bLuma ? L::BUMPLUMA32 : L::BUMP16,
                                   kSource.GetNumMipmapLevels());
    uint32_t uiFrom = kSource.GetBytesPerPixel(), uiTo = pkBump->GetBytesPerPixel();
    for (uint32_t uiLevel = 0; uiLevel < kSource.GetNumMipmapLevels(); ++uiLevel) {
        uint32_t uiWidth = kSource.GetWidth(uiLevel), uiHeight = kSource.GetHeight(uiLevel);
        const uint8_t* pucSource = kSource.GetPixels(uiLevel);
        uint8_t* pucBump = pkBump->GetPixels(uiLevel);
        // The first byte of a pixel serves as its height; the other colour bytes do not affect the
        // slopes.
        auto Height = [&](uint32_t x, uint32_t y) { return pucSource[(uint64_t(y) * uiWidth + x) * uiFrom]; };
        for (uint32_t y = 0; y < uiHeight; ++y) {
            for (uint32_t x = 0; x < uiWidth; ++x) {
                uint8_t* pucOut = pucBump + (uint64_t(y) * uiWidth + x) * uiTo;
                int iH = Height(x, y);
                // Slopes are forward differences, with a backward one at the last column or row
                // and zero where the level is one pixel across. Heights 10, 14, 20 in a row give
                // 4, 6, 6.
                int iDu = 0, iDv = 0;
                if (x + 1 < uiWidth)
                    iDu = Height(x + 1, y) - iH;
                else if (uiWidth > 1)
                    iDu = iH - Height(x - 1, y);
                if (y + 1 < uiHeight)
                    iDv = Height(x, y + 1) - iH;
                else if (uiHeight > 1)
                    iDv = iH - Height(x, y - 1);
                // The cast keeps the low eight bits, so a slope of -4 is stored as 252.
                pucOut[0] = static_cast<uint8_t>(iDu);
                pucOut[1] = static_cast<uint8_t>(iDv);
                if (bLuma) {
                    const uint8_t* pucPixel = pucSource + (uint64_t(y) * uiWidth + x) * uiFrom;
                    // RGB24 has no fourth byte to read, so 255 stands in for it.
                    pucOut[2] = uiFrom == 4 ? pucPixel[3] : 255;
                    pucOut[3] = pucPixel[0];
                }
            }
        }
    }
    return pkBump;
}
