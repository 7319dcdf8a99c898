#pragma once

#include "engine/render/geometry/ni_geometry.h"

class NiQuat;

// Point sprites drawn from per-particle positions, sizes, radii and
// rotations.
class NiParticles : public NiGeometry {
    NI_DECLARE_CLASS(NiParticles);
    NI_DECLARE_CREATE;

public:
    NiParticles() = default;
    explicit NiParticles(NiGeometryData* pkData) : NiGeometry(pkData) {}
    // Builds its data, which takes ownership of the arrays (new[]).
    NiParticles(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor, NiQuat* pkRotations);
    ~NiParticles() override = default;

    void DrawNow(NiRenderer* pkRenderer) override;
    void ChooseConsistency(bool bHardwareSkinning) override;
    void PushEffectState(NiEffectSet* pkSet) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

protected:
    const NiClassInfo* DataRecord() const override;
};
