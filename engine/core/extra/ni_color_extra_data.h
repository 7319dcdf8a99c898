/*
 * Declares a named colour that is set as a whole and handed out by const reference, so changes go
 * through SetValue.
 */
#pragma once

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/math/ni_color.h"

// Extra data holding one colour with alpha.
class NiColorExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiColorExtraData);
    NI_DECLARE_CREATE;

public:
    NiColorExtraData() = default;
    ~NiColorExtraData() override = default;

    // Sets all four channels.
    void SetValue(float fR, float fG, float fB, float fA);
    const NiRGBA& GetValue() const { return m_kColor; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    // Alpha starts at 1, the same value ReadBody gives a file that stores no alpha.
    NiRGBA m_kColor{0.0f, 0.0f, 0.0f, 1.0f};
};
