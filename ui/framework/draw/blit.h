#pragma once

#include <cstdint>

class UIImageElement;

// The description of one pixel buffer that the copier reads.
struct BlitSurface {
    uint8_t* base = nullptr;
    // The colour key is read here: pixel (0, 0).
    const uint8_t* keyPixel = nullptr;
    int pitch = 0;
    int bytesPerPixel = 0;
    int width = 0;
    int height = 0;
    // 0 24-bit RGB, 1 32-bit RGBA, 2 8-bit palettized.
    int layoutKind = 0;
    const uint8_t* palette = nullptr;

    static BlitSurface FromImage(UIImageElement& kImage);
};

// Copies the source rectangle (right and bottom exclusive) to (x, y) of the
// target, converting between the layouts; with the key, source pixels equal
// to the source's pixel (0, 0) are not written. The copy is clipped to the
// target on every side.
void Blit2D(const BlitSurface& kTarget, const BlitSurface& kSource, int iX, int iY, int iLeft, int iTop, int iRight,
            int iBottom, bool bUseKey);
void BlitPixelData(UIImageElement& kSource, UIImageElement& kTarget, int iX, int iY, int iLeft, int iTop, int iRight,
                   int iBottom, bool bUseKey);
// The whole source to (x, y) without colour key.
void BlitWholeImage(UIImageElement& kSource, UIImageElement& kTarget, int iX, int iY);
