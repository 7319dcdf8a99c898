/*
 * Packs the blending and alpha test settings into the 16-bit flag word inherited from NiProperty,
 * with the test reference value in a byte of its own. Single switches go through SetFlagBits; the
 * multi-bit modes go through SetField, which replaces one field and leaves the rest alone. A
 * getter, its setter and the masks in ReadBody and Matches share the same bit positions and have
 * to change together.
 */
#pragma once

#include "engine/core/property/ni_property.h"

// Blending and alpha testing. Flag word: bit 0 blending on, bits 1-4 source
// factor, bits 5-8 destination factor, bit 9 alpha test on, bits 10-12 test
// function, bit 13 no sorting.
class NiAlphaProperty : public NiProperty {
    NI_DECLARE_CLASS(NiAlphaProperty);
    NI_DECLARE_CREATE;

public:
    // The values are saved inside the flag word and index the name table used by Describe, so
    // renumbering them would change the meaning of existing files.
    enum AlphaFunction : uint32_t {
        ALPHA_ONE,
        ALPHA_ZERO,
        ALPHA_SRCCOLOR,
        ALPHA_INVSRCCOLOR,
        ALPHA_DESTCOLOR,
        ALPHA_INVDESTCOLOR,
        ALPHA_SRCALPHA,
        ALPHA_INVSRCALPHA,
        ALPHA_DESTALPHA,
        ALPHA_INVDESTALPHA,
        ALPHA_SRCALPHASAT,
    };

    // 0x00EC means blending and testing off, source factor 6 (ALPHA_SRCALPHA) and destination
    // factor 7 (ALPHA_INVSRCALPHA).
    NiAlphaProperty() : NiProperty(0x00EC) {}

    uint32_t Type() const override { return ALPHA; }

    bool GetAlphaBlending() const { return (m_usFlags & 0x0001) != 0; }
    void SetAlphaBlending(bool bOn) { SetFlagBits(bOn, 0x0001); }
    AlphaFunction GetSrcBlendMode() const { return static_cast<AlphaFunction>((m_usFlags >> 1) & 0xF); }
    void SetSrcBlendMode(AlphaFunction eMode) { SetField(1, 0xF, eMode); }
    AlphaFunction GetDestBlendMode() const { return static_cast<AlphaFunction>((m_usFlags >> 5) & 0xF); }
    void SetDestBlendMode(AlphaFunction eMode) { SetField(5, 0xF, eMode); }
    bool GetAlphaTesting() const { return (m_usFlags & 0x0200) != 0; }
    void SetAlphaTesting(bool bOn) { SetFlagBits(bOn, 0x0200); }
    uint32_t GetTestMode() const { return (m_usFlags >> 10) & 0x7; }
    void SetTestMode(uint32_t uiMode) { SetField(10, 0x7, uiMode); }
    bool GetNoSorter() const { return (m_usFlags & 0x2000) != 0; }
    void SetNoSorter(bool bOn) { SetFlagBits(bOn, 0x2000); }
    uint8_t GetTestRef() const { return m_ucAlphaTestRef; }
    void SetTestRef(uint8_t ucRef) { m_ucAlphaTestRef = ucRef; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    // Clears the field, then ORs in the value cut to the mask so that it cannot spill into
    // neighbouring fields. With flags 0x00EC, shift 5, mask 0xF and value 1, clearing leaves
    // 0x000C and the result is 0x002C.
    void SetField(int iShift, uint32_t uiMask, uint32_t uiValue)
    {
        m_usFlags = static_cast<uint16_t>((m_usFlags & ~(uiMask << iShift)) |
                                          ((uiValue & uiMask) << iShift));
    }

    uint8_t m_ucAlphaTestRef = 0;
};
