/*
 * A light with a position and three attenuation factors, which also serves as the base of the spot
 * light.
 */
#pragma once

#include "engine/core/light/ni_light.h"

// Light from a point with constant, linear and quadratic attenuation.
class NiPointLight : public NiLight {
    NI_DECLARE_CLASS(NiPointLight);
    NI_DECLARE_CREATE;

public:
    NiPointLight() = default;

    uint32_t GetEffectType() const override { return POINT_LIGHT; }

    float GetConstantAttenuation() const { return m_fAtten0; }
    void SetConstantAttenuation(float fAtten) { m_fAtten0 = fAtten; }
    float GetLinearAttenuation() const { return m_fAtten1; }
    void SetLinearAttenuation(float fAtten) { m_fAtten1 = fAtten; }
    float GetQuadraticAttenuation() const { return m_fAtten2; }
    void SetQuadraticAttenuation(float fAtten) { m_fAtten2 = fAtten; }

    void ComputeWorldTransform() override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiPointLight* pkCopy, NiCopyContext& kContext) const;

private:
    // In the usual formula 1 / (constant + linear * d + quadratic * d * d), the defaults 0, 1, 0
    // give 1 / d: a quarter of the light at distance 4.
    float m_fAtten0 = 0.0f;
    float m_fAtten1 = 1.0f;
    float m_fAtten2 = 0.0f;
};
