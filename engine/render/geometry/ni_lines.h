#pragma once

#include "engine/render/geometry/ni_geometry.h"

// Connected or separate line segments.
class NiLines : public NiGeometry {
    NI_DECLARE_CLASS(NiLines);
    NI_DECLARE_CREATE;

public:
    NiLines() = default;
    // Builds its data, which takes ownership of the arrays (new[]); without
    // connect flags the vertices pair into separate segments.
    NiLines(uint16_t usVertices, NiVec3* pkVertex, NiRGBA* pkColor, NiPoint2* pkTexture,
            uint16_t usNumTextureSets, uint16_t usNBTFlags, uint8_t* pucFlags);
    ~NiLines() override = default;

    void DrawNow(NiRenderer* pkRenderer) override;
    void PushEffectState(NiEffectSet* pkSet) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

protected:
    const NiClassInfo* DataRecord() const override;
};

// Lines and particles are lit but never texture-projected: the effect set
// they keep holds the offered set's lights only.
void NiPushLightsOnlyEffectState(NiEffectSet* pkSet, ObjectRef<NiEffectSet>& spState);
