/*
 * Tells whether a rectangle of a texture's pixels is constant along one axis by comparing raw
 * bytes, so texels count as the same only when all their bytes match. Pixels it cannot compare
 * that way answer false.
 */
#include "ui/framework/draw/texel_repeat.h"

#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/draw/ui_texture.h"

bool TexelsRepeatAlong(UITexture* pkTexture, const UIRect& kTexels, bool bAlongX)
{
    const NiPixelData* pkPixels = pkTexture ? pkTexture->GetPixels() : nullptr;
    if (!pkPixels || pkPixels->GetPixelLayout().IsCompressed())
        return false;
    // Texels must fill whole bytes, or a shift by uiSize would not step exactly one texel.
    const uint32_t uiBits = pkPixels->GetPixelLayout().GetBitsPerPixel();
    if (uiBits == 0 || uiBits % 8 != 0)
        return false;
    // The signs are tested first, so the casts to unsigned cannot turn a negative edge into a huge
    // one.
    if (kTexels.left < 0 || kTexels.top < 0 || kTexels.right <= kTexels.left || kTexels.bottom <= kTexels.top ||
        static_cast<uint32_t>(kTexels.right) > pkPixels->GetWidth() ||
        static_cast<uint32_t>(kTexels.bottom) > pkPixels->GetHeight())
        return false;
    const size_t uiSize = uiBits / 8;
    // Along x, four texels of 4 bytes compare 12 bytes; a single texel compares none and passes.
    const size_t uiRowBytes = static_cast<size_t>(kTexels.right - kTexels.left) * uiSize;
    const auto RowAt = [&](int y) {
        return pkPixels->PixelAt(static_cast<uint32_t>(kTexels.left), static_cast<uint32_t>(y));
    };
    const uint8_t* pucTop = RowAt(kTexels.top);
    for (int y = kTexels.top; y < kTexels.bottom; ++y) {
        const uint8_t* pucRow = RowAt(y);
        // A row holds one texel value when it equals itself shifted by one
        // texel; a column does when each row equals the first.
        const bool bSame = bAlongX ? std::memcmp(pucRow + uiSize, pucRow, uiRowBytes - uiSize) == 0
                                   : std::memcmp(pucRow, pucTop, uiRowBytes) == 0;
        if (!bSame)
            return false;
    }
    return true;
}
