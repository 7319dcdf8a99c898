#pragma once

#include <cstdint>

#include "engine/render/image/ni_pixel_layout.h"

// A layout's channels for conversion: each channel's mask, shift and padding
// (8 minus its bit count). Widening leaves the low bits zero.
class NiPixelChannels {
public:
    explicit NiPixelChannels(const NiPixelLayout& kLayout);

    // The pixel's channels as 8-bit values; absent channels give 255 for
    // channel 3 and 0 otherwise.
    void Decode(uint32_t uiPixel, uint8_t aucValues[4]) const;
    // The pixel that holds the four 8-bit values.
    uint32_t Encode(const uint8_t aucValues[4]) const;

    bool HasChannel(unsigned uiChannel) const { return m_auiMask[uiChannel] != 0; }

    // Little-endian pixel of 1 to 4 bytes.
    static uint32_t Load(const uint8_t* pucPixel, uint32_t uiBytes);
    static void Store(uint32_t uiPixel, uint8_t* pucPixel, uint32_t uiBytes);

private:
    uint32_t m_auiMask[4];
    uint32_t m_auiShift[4];
    int32_t m_aiPadding[4];
};
