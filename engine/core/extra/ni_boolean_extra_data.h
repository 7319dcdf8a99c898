/*
 * Declares a named boolean whose value is set directly and whose copying, streaming and printing
 * build on NiExtraData.
 */
#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding one boolean, stored as a byte.
class NiBooleanExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiBooleanExtraData);
    NI_DECLARE_CREATE;

public:
    // The default argument makes this the default constructor too, so an object can exist before
    // ReadBody fills it.
    explicit NiBooleanExtraData(bool value = false) : m_bValue(value) {}
    ~NiBooleanExtraData() override = default;

    void SetValue(bool value) { m_bValue = value; }
    bool GetValue() const { return m_bValue; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    bool m_bValue;
};
