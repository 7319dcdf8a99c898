/*
 * Gives the point light a direction, a cone angle and an exponent; of these, only the direction
 * follows the transform.
 */
#pragma once

#include "engine/core/light/ni_point_light.h"
#include "engine/core/math/ni_vec3.h"

// A point light shining in a cone along column 0 of its world rotation.
class NiSpotLight : public NiPointLight {
    NI_DECLARE_CLASS(NiSpotLight);
    NI_DECLARE_CREATE;

public:
    NiSpotLight() = default;

    uint32_t GetEffectType() const override { return SPOT_LIGHT; }

    const NiVec3& GetWorldDirection() const { return m_kWorldDir; }
    float GetSpotAngle() const { return m_fSpotAngle; }
    void SetSpotAngle(float fAngle) { m_fSpotAngle = fAngle; }
    float GetSpotExponent() const { return m_fSpotExponent; }
    void SetSpotExponent(float fExponent) { m_fSpotExponent = fExponent; }

    void ComputeWorldTransform() override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    // Starts as the x axis, which is column 0 of an unrotated light, and stays so until
    // ComputeWorldTransform or MakeCopy sets another.
    NiVec3 m_kWorldDir = NiVec3::UNIT_X;
    float m_fSpotAngle = 0.0f;
    float m_fSpotExponent = 0.0f;
};
