#pragma once

#include "engine/core/property/ni_property.h"

// Depth test and depth write (flag bits 0 and 1) and the test function.
class NiZBufferProperty : public NiProperty {
    NI_DECLARE_CLASS(NiZBufferProperty);
    NI_DECLARE_CREATE;

public:
    // The depth test's own order of functions.
    enum TestFunction : uint32_t {
        TEST_ALWAYS,
        TEST_LESS,
        TEST_EQUAL,
        TEST_LESSEQUAL,
        TEST_GREATER,
        TEST_NOTEQUAL,
        TEST_GREATEREQUAL,
        TEST_NEVER,
    };

    NiZBufferProperty() : NiProperty(3) {}

    uint32_t Type() const override { return ZBUFFER; }

    bool GetZBufferTest() const { return (m_usFlags & 1) != 0; }
    void SetZBufferTest(bool bOn) { SetFlagBits(bOn, 1); }
    bool GetZBufferWrite() const { return (m_usFlags & 2) != 0; }
    void SetZBufferWrite(bool bOn) { SetFlagBits(bOn, 2); }

    TestFunction m_eTest = TEST_LESSEQUAL;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;
};
