#include "ui/framework/draw/texel_repeat.h"

#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/draw/ui_texture.h"

bool TexelsRepeatAlong(UITexture* pkTexture, const UIRect& kTexels, bool bAlongX)
{
    const NiPixelData* pkPixels = pkTexture ? pkTexture->GetPixels() : nullptr;
    if (!pkPixels || pkPixels->GetPixelLayout().IsCompressed())
        return false;
    const uint32_t uiBits = pkPixels->GetPixelLayout().GetBitsPerPixel();
    if (uiBits == 0 || uiBits % 8 != 0)
        return false;
    if (kTexels.left < 0 || kTexels.top < 0 || kTexels.right <= kTexels.left || kTexels.bottom <= kTexels.top ||
        static_cast<uint32_t>(kTexels.right) > pkPixels->GetWidth() ||
        static_cast<uint32_t>(kTexels.bottom) > pkPixels->GetHeight())
        return false;
    const size_t uiSize = uiBits / 8;
    for (int y = kTexels.top; y < kTexels.bottom; ++y) {
        for (int x = kTexels.left; x < kTexels.right; ++x) {
            // Each texel against the first of its row, or of its column.
            const uint8_t* pucFirst = bAlongX ? pkPixels->PixelAt(static_cast<uint32_t>(kTexels.left), static_cast<uint32_t>(y))
                                              : pkPixels->PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(kTexels.top));
            if (std::memcmp(pkPixels->PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), pucFirst, uiSize) != 0)
                return false;
        }
    }
    return true;
}
