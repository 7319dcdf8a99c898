/*
 * Declares the stencil state as public fields with defaults, so callers set them directly and no
 * setter has to run afterwards.
 */
#pragma once

#include "engine/core/property/ni_property.h"

// Stencil buffer test and actions, and which faces are drawn.
class NiStencilProperty : public NiProperty {
    NI_DECLARE_CLASS(NiStencilProperty);
    NI_DECLARE_CREATE;

public:
    // These values are streamed as numbers and also index the name table in Describe, so
    // reordering them would change the meaning of existing files.
    enum TestFunc : uint32_t {
        TEST_NEVER,
        TEST_LESS,
        TEST_EQUAL,
        TEST_LESSEQUAL,
        TEST_GREATER,
        TEST_NOTEQUAL,
        TEST_GREATEREQUAL,
        TEST_ALWAYS,
    };
    enum Action : uint32_t {
        ACTION_KEEP,
        ACTION_ZERO,
        ACTION_REPLACE,
        ACTION_INCREMENT,
        ACTION_DECREMENT,
        ACTION_INVERT,
    };
    enum DrawMode : uint32_t { DRAW_CCW_OR_BOTH, DRAW_CCW, DRAW_CW, DRAW_BOTH };

    NiStencilProperty() : NiProperty(0) {}

    uint32_t Type() const override { return STENCIL; }

    // Off by default; the other fields keep their values regardless of this flag.
    bool m_bEnable = false;
    TestFunc m_eTest = TEST_GREATER;
    uint32_t m_uiRef = 0;
    // All 32 bits are set by default.
    uint32_t m_uiMask = 0xFFFFFFFFu;
    Action m_eFailAct = ACTION_KEEP;
    Action m_eZFailAct = ACTION_KEEP;
    Action m_ePassAct = ACTION_INCREMENT;
    DrawMode m_eDrawMode = DRAW_CCW_OR_BOTH;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;
};
