/*
 * Describes how the bits of a pixel are arranged and packs that into two descriptor words. Layouts
 * built from masks pass through SetMasks, which derives both words, while MakeKindOnly and
 * SetStored take them ready made. The constants defined here are the standards that SetStandard
 * and SetPalettized copy.
 */
#include "engine/render/image/ni_pixel_layout.h"

#include <bit>

namespace {

// Mask layouts of 8 bits get no code; only the palettized standards carry 1.
uint32_t BitsPerPixelCode(uint32_t uiBits)
{
    switch (uiBits) {
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    case 4: return 5;
    default: return 0;
    }
}

// Position of the lowest set bit; 0 for an empty mask.
uint32_t MaskShift(uint32_t uiMask) { return uiMask ? static_cast<uint32_t>(std::countr_zero(uiMask)) : 0; }

// The run of one bits starting at the shift (only the lowest run counts).
uint32_t MaskBits(uint32_t uiMask)
{
    // For 0x03E0 the shift is 5 and five ones follow, giving 5; 0xF0F0 gives 4, as its upper run
    // is ignored.
    return uiMask ? static_cast<uint32_t>(std::countr_one(uiMask >> MaskShift(uiMask))) : 0;
}

}  // namespace

const NiPixelLayout NiPixelLayout::RGB24(0x000000FF, 0x0000FF00, 0x00FF0000, 0, 24);
const NiPixelLayout NiPixelLayout::RGBA32(0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 32);
// The last argument is packed as in SetMasks: 0xA2 holds 2 in its low five bits and 5 above them,
// the code for 4 bits.
const NiPixelLayout NiPixelLayout::PAL4 = NiPixelLayout::MakeKindOnly(LAYOUT_PAL, 4, 0xA2);
const NiPixelLayout NiPixelLayout::PALALPHA4 = NiPixelLayout::MakeKindOnly(LAYOUT_PALALPHA, 4, 0xA3);
const NiPixelLayout NiPixelLayout::PAL8 = NiPixelLayout::MakeKindOnly(LAYOUT_PAL, 8, 0x22);
const NiPixelLayout NiPixelLayout::PALALPHA8 = NiPixelLayout::MakeKindOnly(LAYOUT_PALALPHA, 8, 0x23);
const NiPixelLayout NiPixelLayout::DXT1 = NiPixelLayout::MakeKindOnly(LAYOUT_DXT1, 0, LAYOUT_DXT1);
const NiPixelLayout NiPixelLayout::DXT3 = NiPixelLayout::MakeKindOnly(LAYOUT_DXT3, 0, LAYOUT_DXT3);
const NiPixelLayout NiPixelLayout::DXT5 = NiPixelLayout::MakeKindOnly(LAYOUT_DXT5, 0, LAYOUT_DXT5);
const NiPixelLayout NiPixelLayout::PLANAR24 = NiPixelLayout::MakeKindOnly(LAYOUT_RGB24PLANAR, 24, 0x67);
// Four arguments select the offset mask constructor, five the colour one.
const NiPixelLayout NiPixelLayout::BUMP16(0x00FF, 0xFF00, 0, 16);
const NiPixelLayout NiPixelLayout::BUMPLUMA32(0x000000FF, 0x0000FF00, 0x00FF0000, 32);
const NiPixelLayout NiPixelLayout::RGBA16_1555(0x001F, 0x03E0, 0x7C00, 0x8000, 16);
const NiPixelLayout NiPixelLayout::BGRA16_1555(0x7C00, 0x03E0, 0x001F, 0x8000, 16);

NiPixelLayout::NiPixelLayout() = default;

NiPixelLayout::NiPixelLayout(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiMask2, uint32_t uiMask3,
                             uint32_t uiBitsPerPixel)
{
    SetColorMasks(uiMask0, uiMask1, uiMask2, uiMask3, uiBitsPerPixel);
}

NiPixelLayout::NiPixelLayout(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiLumaMask, uint32_t uiBitsPerPixel)
{
    SetOffsetMasks(uiMask0, uiMask1, uiLumaMask, uiBitsPerPixel);
}

NiPixelLayout NiPixelLayout::MakeKindOnly(int32_t iKind, uint32_t uiBits, uint32_t uiDesc1)
{
    NiPixelLayout kLayout;
    kLayout.m_iKind = iKind;
    kLayout.m_uiBitsPerPixel = uiBits;
    kLayout.m_uiDesc1 = uiDesc1;
    kLayout.m_uiDesc2 = 0;
    return kLayout;
}

void NiPixelLayout::SetStandard(int32_t iKind)
{
    // The table is indexed by kind, so its order must follow the LAYOUT values. A kind outside it
    // leaves the layout unchanged.
    static const NiPixelLayout* const s_apkStandard[LAYOUT_KINDS] = {
        &RGB24, &RGBA32, &PAL8, &PALALPHA8, &DXT1, &DXT3, &DXT5, &PLANAR24, &BUMP16, &BUMPLUMA32};
    if (iKind >= 0 && iKind < LAYOUT_KINDS)
        *this = *s_apkStandard[iKind];
}

void NiPixelLayout::SetColorMasks(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiMask2, uint32_t uiMask3,
                                  uint32_t uiBitsPerPixel)
{
    // The fourth mask alone decides between the two kinds.
    SetMasks(uiMask3 ? LAYOUT_RGBA : LAYOUT_RGB, uiMask0, uiMask1, uiMask2, uiMask3, uiBitsPerPixel);
}

void NiPixelLayout::SetOffsetMasks(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiLumaMask,
                                   uint32_t uiBitsPerPixel)
{
    // The luma mask goes into the fourth slot and the third stays 0, unlike the argument order.
    SetMasks(uiLumaMask ? LAYOUT_BUMPLUMA : LAYOUT_BUMP, uiMask0, uiMask1, 0, uiLumaMask, uiBitsPerPixel);
}

// Bit counts other than 4 give the 8-bit layout.
void NiPixelLayout::SetPalettized(bool bHasAlpha, uint32_t uiBits)
{
    *this = bHasAlpha ? (uiBits == 4 ? PALALPHA4 : PALALPHA8) : (uiBits == 4 ? PAL4 : PAL8);
}

// Values are kept exactly as given, with no descriptor recomputed, so a loaded layout is written
// back with the same words.
void NiPixelLayout::SetStored(int32_t iKind, const uint32_t auiMasks[4], uint32_t uiBitsPerPixel,
                              uint32_t uiDesc1, uint32_t uiDesc2, uint32_t uiTiling)
{
    m_iKind = iKind;
    for (unsigned i = 0; i < 4; ++i)
        m_auiMasks[i] = auiMasks[i];
    m_uiBitsPerPixel = uiBitsPerPixel;
    m_uiDesc1 = uiDesc1;
    m_uiDesc2 = uiDesc2;
    m_uiTiling = uiTiling;
}

void NiPixelLayout::SetMasks(int32_t iKind, uint32_t uiMask0, uint32_t uiMask1, uint32_t uiMask2, uint32_t uiMask3,
                             uint32_t uiBitsPerPixel)
{
    m_iKind = iKind;
    m_uiTiling = 0;
    m_auiMasks[0] = uiMask0;
    m_auiMasks[1] = uiMask1;
    m_auiMasks[2] = uiMask2;
    m_auiMasks[3] = uiMask3;
    m_uiBitsPerPixel = uiBitsPerPixel;
    // RGBA32 has 32 bits, code 4, which adds 0x80 here.
    m_uiDesc1 = (static_cast<uint32_t>(m_iKind) & 0x1F) | (BitsPerPixelCode(m_uiBitsPerPixel) << 5);
    m_uiDesc2 = 0;
    for (unsigned i = 0; i < 4; ++i) {
        // Six bits hold a width of up to 32 and five a shift of up to 31, so the fourth width ends
        // at bit 31. RGBA32 has widths of 8 and shifts 0, 8, 16 and 24, which makes m_uiDesc2
        // 0xC4100.
        m_uiDesc1 |= (MaskBits(m_auiMasks[i]) & 0x3F) << (8 + 6 * i);
        m_uiDesc2 |= (MaskShift(m_auiMasks[i]) & 0x1F) << (5 * i);
    }
}
