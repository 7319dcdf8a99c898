#pragma once

#include <cstdint>

// How one pixel is stored: a kind, the masks of up to four channels, the bits
// per pixel and two description words derived from them. Layouts are compared
// by their description words only.
class NiPixelLayout {
public:
    enum Kind : int32_t {
        LAYOUT_RGB = 0,
        LAYOUT_RGBA = 1,
        LAYOUT_PAL = 2,
        LAYOUT_PALALPHA = 3,
        LAYOUT_DXT1 = 4,
        LAYOUT_DXT3 = 5,
        LAYOUT_DXT5 = 6,
        LAYOUT_RGB24PLANAR = 7,
        LAYOUT_BUMP = 8,
        LAYOUT_BUMPLUMA = 9,
        LAYOUT_KINDS = 10,
    };

    // Palettized 8.
    NiPixelLayout();
    NiPixelLayout(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiMask2, uint32_t uiMask3,
                  uint32_t uiBitsPerPixel);
    NiPixelLayout(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiLumaMask, uint32_t uiBitsPerPixel);

    // Copies the standard layout of kind 0-9; other values change nothing.
    void SetStandard(int32_t iKind);
    void SetColorMasks(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiMask2, uint32_t uiMask3,
                       uint32_t uiBitsPerPixel);
    void SetOffsetMasks(uint32_t uiMask0, uint32_t uiMask1, uint32_t uiLumaMask, uint32_t uiBitsPerPixel);
    void SetPalettized(bool bHasAlpha, uint32_t uiBits);

    bool Matches(const NiPixelLayout& kOther) const
    {
        return m_uiDesc1 == kOther.m_uiDesc1 && m_uiDesc2 == kOther.m_uiDesc2;
    }
    bool operator==(const NiPixelLayout& kOther) const { return Matches(kOther); }

    int32_t GetKind() const { return m_iKind; }
    uint32_t GetTiling() const { return m_uiTiling; }
    uint32_t GetMask(unsigned uiChannel) const { return uiChannel < 4 ? m_auiMasks[uiChannel] : 0; }
    uint32_t GetBitsPerPixel() const { return m_uiBitsPerPixel; }
    uint32_t GetDesc1() const { return m_uiDesc1; }
    uint32_t GetDesc2() const { return m_uiDesc2; }
    // Channel shift and bit count from the description words.
    uint32_t GetShift(unsigned uiChannel) const { return (m_uiDesc2 >> (5 * uiChannel)) & 0x1F; }
    uint32_t GetBits(unsigned uiChannel) const { return (m_uiDesc1 >> (8 + 6 * uiChannel)) & 0x3F; }

    bool IsCompressed() const { return m_iKind >= LAYOUT_DXT1 && m_iKind <= LAYOUT_DXT5; }
    bool IsPalettized() const { return m_iKind == LAYOUT_PAL || m_iKind == LAYOUT_PALALPHA; }

    // The stream form: every word as stored, without recomputing.
    void SetStored(int32_t iKind, const uint32_t auiMasks[4], uint32_t uiBitsPerPixel, uint32_t uiDesc1,
                   uint32_t uiDesc2, uint32_t uiTiling);

    // Standard layouts, built once.
    static const NiPixelLayout RGB24;
    static const NiPixelLayout RGBA32;
    static const NiPixelLayout PAL4;
    static const NiPixelLayout PALALPHA4;
    static const NiPixelLayout PAL8;
    static const NiPixelLayout PALALPHA8;
    static const NiPixelLayout DXT1;
    static const NiPixelLayout DXT3;
    static const NiPixelLayout DXT5;
    static const NiPixelLayout PLANAR24;
    static const NiPixelLayout BUMP16;
    static const NiPixelLayout BUMPLUMA32;
    static const NiPixelLayout RGBA16_1555;
    static const NiPixelLayout BGRA16_1555;

private:
    static NiPixelLayout MakeKindOnly(int32_t iKind, uint32_t uiBits, uint32_t uiDesc1);
    // Sets a mask layout's kind, masks and pixel size and derives its
    // description words from them.
    void SetMasks(int32_t iKind, uint32_t uiMask0, uint32_t uiMask1, uint32_t uiMask2, uint32_t uiMask3,
                  uint32_t uiBitsPerPixel);

    int32_t m_iKind = LAYOUT_PAL;
    uint32_t m_uiTiling = 0;
    uint32_t m_auiMasks[4] = {};
    uint32_t m_uiBitsPerPixel = 8;
    uint32_t m_uiDesc1 = 0x22;
    uint32_t m_uiDesc2 = 0;
};
