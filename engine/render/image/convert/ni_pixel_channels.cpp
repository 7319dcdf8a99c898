/*
 * Converts single pixels between a masked layout of up to 32 bits and four 8-bit channel values.
 * Load gathers a pixel's bytes into a word that Decode splits into channels; Encode and Store run
 * the other way.
 */
#include "engine/render/image/convert/ni_pixel_channels.h"

namespace {

// Layouts come from files: a shift of a whole word or more leaves nothing.
uint32_t ShiftLeft(uint32_t uiValue, uint32_t uiBits)
{
    return uiBits < 32 ? uiValue << uiBits : 0;
}

uint32_t ShiftRight(uint32_t uiValue, uint32_t uiBits)
{
    return uiBits < 32 ? uiValue >> uiBits : 0;
}

}  // namespace

NiPixelChannels::NiPixelChannels(const NiPixelLayout& kLayout)
{
    for (unsigned c = 0; c < 4; ++c) {
        m_auiMask[c] = kLayout.GetMask(c);
        m_auiShift[c] = kLayout.GetShift(c);
        // Negative for channels wider than 8 bits: 5 bits give 3, 10 bits give -2. The sign
        // selects the shift direction in Decode and Encode.
        m_aiPadding[c] = 8 - static_cast<int32_t>(kLayout.GetBits(c));
    }
}

void NiPixelChannels::Decode(uint32_t uiPixel, uint8_t aucValues[4]) const
{
    for (unsigned c = 0; c < 4; ++c) {
        if (!m_auiMask[c]) {
            aucValues[c] = c == 3 ? 255 : 0;
            continue;
        }
        // For a 5-bit channel at shift 11, pixel 0xF800 gives 31, then 31 << 3 = 248, so a full
        // channel does not reach 255.
        uint32_t uiValue = ShiftRight(uiPixel & m_auiMask[c], m_auiShift[c]);
        uiValue = m_aiPadding[c] >= 0 ? ShiftLeft(uiValue, uint32_t(m_aiPadding[c]))
                                      : ShiftRight(uiValue, uint32_t(-m_aiPadding[c]));
        aucValues[c] = static_cast<uint8_t>(uiValue);
    }
}

uint32_t NiPixelChannels::Encode(const uint8_t aucValues[4]) const
{
    uint32_t uiPixel = 0;
    for (unsigned c = 0; c < 4; ++c) {
        if (!m_auiMask[c])
            continue;
        uint32_t uiValue = aucValues[c];
        uiValue = m_aiPadding[c] >= 0 ? ShiftRight(uiValue, uint32_t(m_aiPadding[c]))
                                      : ShiftLeft(uiValue, uint32_t(-m_aiPadding[c]));
        // The mask stops a value from spilling into a neighbouring channel.
        uiPixel |= ShiftLeft(uiValue, m_auiShift[c]) & m_auiMask[c];
    }
    return uiPixel;
}

uint32_t NiPixelChannels::Load(const uint8_t* pucPixel, uint32_t uiBytes)
{
    uint32_t uiPixel = 0;
    // uiBytes must not exceed 4, or the shift would reach the word's width.
    for (uint32_t i = 0; i < uiBytes; ++i)
        uiPixel |= uint32_t(pucPixel[i]) << (8 * i);
    return uiPixel;
}

void NiPixelChannels::Store(uint32_t uiPixel, uint8_t* pucPixel, uint32_t uiBytes)
{
    for (uint32_t i = 0; i < uiBytes; ++i)
        pucPixel[i] = static_cast<uint8_t>(uiPixel >> (8 * i));
}
