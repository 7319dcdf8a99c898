/*
 * Copies a rectangle of pixels between two surfaces, converting between pixel layouts where they
 * differ. Blit2D checks the request, clips it to the target and reduces it to a Span; CopyKeyed or
 * CopyPlain then chooses the conversion from the pair of layouts. The image functions describe
 * their images as surfaces and end in Blit2D. A refused request or an unsupported pair of layouts
 * writes nothing and reports nothing.
 */
#include "ui/framework/draw/blit.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

// FromImage stores the pixel layout's own kind in layoutKind, so these values must agree with that
// numbering. They must also stay within 0 to 2, or source * 3 + target would no longer give each
// pair its own case.
enum LayoutKind { KIND_RGB = 0, KIND_RGBA = 1, KIND_PAL = 2 };

// Both pointers stand on the first pixel of the clipped area, so the copy loops do no bounds
// checks of their own.
struct Span {
    const uint8_t* source;
    uint8_t* target;
    int width;
    int height;
};

// Source and target advance by their own pitch and pixel size, which lets one loop serve surfaces
// of different layouts.
template <typename PixelCopy>
void ForEachPixel(const BlitSurface& kTarget, const BlitSurface& kSource, const Span& kSpan, PixelCopy Copy)
{
    for (int y = 0; y < kSpan.height; ++y) {
        const uint8_t* pucS = kSpan.source + static_cast<ptrdiff_t>(y) * kSource.pitch;
        uint8_t* pucT = kSpan.target + static_cast<ptrdiff_t>(y) * kTarget.pitch;
        for (int x = 0; x < kSpan.width; ++x, pucS += kSource.bytesPerPixel, pucT += kTarget.bytesPerPixel)
            Copy(pucS, pucT);
    }
}

void CopyRows(const BlitSurface& kTarget, const BlitSurface& kSource, const Span& kSpan)
{
    // The target's pixel size serves both sides: CopyPlain comes here only for equal layouts, and
    // Described ties the size to the layout.
    const size_t uiRow = static_cast<size_t>(kSpan.width) * kTarget.bytesPerPixel;
    // Without gaps between rows one move covers the block, as with 64 pixels of 4 bytes and both
    // pitches 256. Otherwise the bytes beside the span must stay untouched, so rows are moved
    // singly.
    if (kSource.pitch == static_cast<int>(uiRow) && kTarget.pitch == static_cast<int>(uiRow)) {
        std::memmove(kSpan.target, kSpan.source, uiRow * kSpan.height);
        return;
    }
    for (int y = 0; y < kSpan.height; ++y)
        std::memmove(kSpan.target + static_cast<ptrdiff_t>(y) * kTarget.pitch,
                     kSpan.source + static_cast<ptrdiff_t>(y) * kSource.pitch, uiRow);
}

bool SameRgb(const uint8_t* pucA, const uint8_t* pucB) { return pucA[0] == pucB[0] && pucA[1] == pucB[1] && pucA[2] == pucB[2]; }

void CopyKeyed(const BlitSurface& kTarget, const BlitSurface& kSource, const Span& kSpan)
{
    const uint8_t* pucKey = kSource.keyPixel;
    const uint8_t* pucPalette = kSource.palette;
    switch (kSource.layoutKind * 3 + kTarget.layoutKind) {
    case KIND_PAL * 3 + KIND_PAL:
        ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) {
            if (*s != *pucKey)
                *t = *s;
        });
        break;
    case KIND_PAL * 3 + KIND_RGB:
    case KIND_PAL * 3 + KIND_RGBA: {
        if (!pucPalette)
            return;
        const bool bAlpha = kTarget.layoutKind == KIND_RGBA;
        ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) {
            // The key is compared as an index, not as a colour, so another palette entry of the
            // same colour is still drawn.
            if (*s == *pucKey)
                return;
            // Palette entries lie 4 bytes apart: index 5 reads bytes 20 to 22, and the entry's
            // fourth byte is not used.
            std::memcpy(t, pucPalette + 4 * *s, 3);
            if (bAlpha)
                t[3] = 255;
        });
        break;
    }
    case KIND_RGB * 3 + KIND_RGB:
    case KIND_RGB * 3 + KIND_RGBA: {
        const bool bAlpha = kTarget.layoutKind == KIND_RGBA;
        ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) {
            if (SameRgb(s, pucKey))
                return;
            std::memcpy(t, s, 3);
            if (bAlpha)
                t[3] = 255;
        });
        break;
    }
    case KIND_RGBA * 3 + KIND_RGBA:
        // No key comparison: a clear pixel stays clear, any other turns opaque.
        ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) {
            uint32_t uiPixel;
            // Only four zero bytes count as clear, so a coloured pixel with alpha 0 turns opaque.
            // Clear pixels are written as well, erasing the target where the other cases leave it
            // showing.
            std::memcpy(&uiPixel, s, 4);
            std::memcpy(t, s, 3);
            t[3] = uiPixel == 0 ? 0 : 255;
        });
        break;
    default:
        break;
    }
}

void CopyPlain(const BlitSurface& kTarget, const BlitSurface& kSource, const Span& kSpan)
{
    // Between palette surfaces this copies bare indices; neither palette is consulted.
    if (kSource.layoutKind == kTarget.layoutKind) {
        CopyRows(kTarget, kSource, kSpan);
        return;
    }
    const uint8_t* pucPalette = kSource.palette;
    switch (kSource.layoutKind * 3 + kTarget.layoutKind) {
    case KIND_PAL * 3 + KIND_RGB:
        if (pucPalette)
            ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) { std::memcpy(t, pucPalette + 4 * *s, 3); });
        break;
    case KIND_PAL * 3 + KIND_RGBA:
        if (pucPalette)
            ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) {
                std::memcpy(t, pucPalette + 4 * *s, 3);
                t[3] = 255;
            });
        break;
    case KIND_RGB * 3 + KIND_RGBA:
        ForEachPixel(kTarget, kSource, kSpan, [&](const uint8_t* s, uint8_t* t) {
            std::memcpy(t, s, 3);
            t[3] = 255;
        });
        break;
    default:
        break;
    }
}

// The pointer arithmetic relies on this: a known layout, the pixel size that belongs to it, and a
// pitch that holds a full row.
bool Described(const BlitSurface& kSurface)
{
    const int iExpected = kSurface.layoutKind == KIND_RGB ? 3 : kSurface.layoutKind == KIND_RGBA ? 4 : 1;
    return kSurface.base && kSurface.layoutKind >= KIND_RGB && kSurface.layoutKind <= KIND_PAL &&
           kSurface.bytesPerPixel == iExpected && kSurface.pitch >= kSurface.width * kSurface.bytesPerPixel;
}

}  // namespace

BlitSurface BlitSurface::FromImage(UIImageElement& kImage)
{
    BlitSurface kSurface;
    NiPixelData* pkPixels = kImage.GetPixels();
    if (!pkPixels)
        return kSurface;
    kSurface.base = kImage.PixelAt(0, 0);
    // The first pixel doubles as the key, so in the layouts that compare keys, whatever value
    // stands there is left out of a keyed copy.
    kSurface.keyPixel = kSurface.base;
    kSurface.bytesPerPixel = static_cast<int>(pkPixels->GetBytesPerPixel());
    kSurface.width = static_cast<int>(pkPixels->GetWidth(0));
    kSurface.height = static_cast<int>(pkPixels->GetHeight(0));
    kSurface.pitch = kSurface.width * kSurface.bytesPerPixel;
    kSurface.layoutKind = pkPixels->GetPixelLayout().GetKind();
    kSurface.palette = kImage.GetPaletteEntries();
    return kSurface;
}

void Blit2D(const BlitSurface& kTarget, const BlitSurface& kSource, int iX, int iY, int iLeft, int iTop, int iRight,
            int iBottom, bool bUseKey)
{
    if (iLeft == iRight || iTop == iBottom || kSource.width <= 0 || kSource.height <= 0)
        return;
    if (iLeft < 0 || iLeft > iRight || iRight > kSource.width || iTop < 0 || iTop > iBottom || iBottom > kSource.height)
        return;
    if (!Described(kTarget) || !Described(kSource) || iX >= kTarget.width || iY >= kTarget.height)
        return;
    // A position left of or above the target drops the source's columns or
    // rows that would fall outside it.
    if (iX <= -(iRight - iLeft) || iY <= -(iBottom - iTop))
        return;
    // A 10-column area at iX -3 loses its first 3 columns and lands at column 0 with 7 left.
    if (iX < 0) {
        iLeft -= iX;
        iX = 0;
    }
    if (iY < 0) {
        iTop -= iY;
        iY = 0;
    }
    // Overhang on the right and bottom is cut here: 7 columns placed at 98 on a target 100 wide
    // leave 2.
    const int iWidth = std::min(iRight - iLeft, kTarget.width - iX);
    const int iHeight = std::min(iBottom - iTop, kTarget.height - iY);
    if (iWidth <= 0 || iHeight <= 0)
        return;
    const Span kSpan{kSource.base + iLeft * kSource.bytesPerPixel + static_cast<ptrdiff_t>(iTop) * kSource.pitch,
                     kTarget.base + iX * kTarget.bytesPerPixel + static_cast<ptrdiff_t>(iY) * kTarget.pitch, iWidth,
                     iHeight};
    if (bUseKey)
        CopyKeyed(kTarget, kSource, kSpan);
    else
        CopyPlain(kTarget, kSource, kSpan);
}

void BlitPixelData(UIImageElement& kSource, UIImageElement& kTarget, int iX, int iY, int iLeft, int iTop, int iRight,
                   int iBottom, bool bUseKey)
{
    // Blit2D takes the target first, the reverse of this function's order.
    Blit2D(BlitSurface::FromImage(kTarget), BlitSurface::FromImage(kSource), iX, iY, iLeft, iTop, iRight, iBottom,
           bUseKey);
}

void BlitWholeImage(UIImageElement& kSource, UIImageElement& kTarget, int iX, int iY)
{
    // Blit2D checks this rectangle against the pixel data's size, so an image reporting a larger
    // size than its pixels copies nothing.
    BlitPixelData(kSource, kTarget, iX, iY, 0, 0, static_cast<int>(kSource.GetWidth()),
                  static_cast<int>(kSource.GetHeight()), false);
}
