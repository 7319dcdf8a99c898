/*
 * Four floats are attached to an object as extra data; they start at zero, and GetValue hands out
 * a pointer into the object, valid only while the object lives.
 */
#pragma once

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding four floats x, y, z, w.
class NiVectorExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiVectorExtraData);
    NI_DECLARE_CREATE;

public:
    NiVectorExtraData() = default;
    ~NiVectorExtraData() override = default;

    void SetValue(float fX, float fY, float fZ, float fW);
    const float* GetValue() const { return m_afVector; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    float m_afVector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
