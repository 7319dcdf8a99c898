/*
 * Declares a named float with direct access to the value; the rest of its behaviour extends
 * NiExtraData.
 */
#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding one float.
class NiFloatExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiFloatExtraData);
    NI_DECLARE_CREATE;

public:
    // Called without an argument it gives 0, which stands until SetValue or ReadBody stores
    // something else.
    explicit NiFloatExtraData(float value = 0.0f) : m_fValue(value) {}
    ~NiFloatExtraData() override = default;

    void SetValue(float value) { m_fValue = value; }
    float GetValue() const { return m_fValue; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    float m_fValue;
};
