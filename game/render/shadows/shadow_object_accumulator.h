#pragma once

#include <vector>

#include "engine/render/accumulator/ni_accumulator.h"
#include "game/render/sorting/override_properties.h"

class NiShader;

// The caster pass of a shadow: every geometry the shadow camera finds is
// drawn at its end in flat grey with the override properties, without
// lights, effects or its shader; skinned geometry keeps its own shader,
// which draws its shadow form. Blended and alpha-tested geometry casts no
// shadow.
class ShadowObjectAccumulator : public NiAccumulator {
    NI_DECLARE_CLASS(ShadowObjectAccumulator);

public:
    ShadowObjectAccumulator() = default;

    bool Collect(NiGeometry* geometry) override;
    void EndPass() override;
    NiObject* MakeCopy(NiCopyContext& context) const override;

    OverrideProperties& Overrides() { return overrides_; }

private:
    OverrideProperties overrides_;
    std::vector<NiGeometry*> casters_;
};

// True when the shader is a skinning or material shader (by its type record
// or a base's), whose shadow form the shader itself draws.
bool IsSkinnedShader(const NiShader* shader);
