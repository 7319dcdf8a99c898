/*
 * Declares a named signed integer that can be read and replaced directly, with the name and shared
 * streaming coming from NiExtraData.
 */
#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding one signed 32-bit integer.
class NiIntegerExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiIntegerExtraData);
    NI_DECLARE_CREATE;

public:
    // Being explicit, it keeps a bare integer from turning into an extra-data object unnoticed.
    explicit NiIntegerExtraData(int32_t value = 0) : m_iValue(value) {}
    ~NiIntegerExtraData() override = default;

    void SetValue(int32_t value) { m_iValue = value; }
    int32_t GetValue() const { return m_iValue; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    int32_t m_iValue;
};
