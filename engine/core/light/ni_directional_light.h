/*
 * Adds a cached world direction to NiLight; ComputeWorldTransform refreshes it, so
 * GetWorldDirection gives the rotation of the last update and, before the first one, the x axis.
 */
#pragma once

#include "engine/core/light/ni_light.h"
#include "engine/core/math/ni_vec3.h"

// Light from one direction: column 0 of the world rotation.
class NiDirectionalLight : public NiLight {
    NI_DECLARE_CLASS(NiDirectionalLight);
    NI_DECLARE_CREATE;

public:
    NiDirectionalLight() = default;

    uint32_t GetEffectType() const override { return DIR_LIGHT; }
    const NiVec3& GetWorldDirection() const { return m_kWorldDir; }

    void ComputeWorldTransform() override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    NiVec3 m_kWorldDir = NiVec3::UNIT_X;
};
