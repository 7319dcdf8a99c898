#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"

class NiPixelData;
class NiPixelLayout;

// Turns DXT1, DXT3 and DXT5 blocks into RGBA 32 pixels. End points widen by
// shifting (no bit replication), interpolation drops remainders, and the
// transparent DXT1 colour keeps the average's red, green and blue.
class NiDxtDecoder {
public:
    NiDxtDecoder();

    // New RGBA 32 pixel data of the source's size and level count, described
    // by kLayout (which must match RGBA 32); null for a source that is not
    // block compressed. Pixels of blocks the source lacks are zero.
    NiPixelData* Decompress(const NiPixelData& kSource);
    NiPixelData* Decompress(const NiPixelData& kSource, const NiPixelLayout& kLayout);

    // One block into a 4 x 4 RGBA buffer (64 bytes); kind 4, 5 or 6.
    void DecodeBlock(int32_t iKind, const uint8_t* pucBlock, uint8_t* pucPixels) const;

private:
    void DecodeColors(const uint8_t* pucBlock, bool bFourColor, uint8_t* pucPixels) const;
    void DecodeExplicitAlpha(const uint8_t* pucBlock, uint8_t* pucPixels) const;
    static void DecodeInterpolatedAlpha(const uint8_t* pucBlock, uint8_t* pucPixels);

    uint8_t m_aaucNibbles[256][2];
};
