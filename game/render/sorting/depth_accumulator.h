#pragma once

#include "engine/render/accumulator/ni_alpha_accumulator.h"
#include "game/render/sorting/override_properties.h"

// Draws everything it is given at once into the depth buffer only, with its
// override properties in place of the geometry's own (the shadow pass).
class DepthAccumulator : public NiAlphaAccumulator {
    NI_DECLARE_CLASS(DepthAccumulator);

public:
    DepthAccumulator() = default;

    // True when drawn; false lets the caller draw the geometry normally
    // (a renderer other than the Direct3D 9 one).
    bool Collect(NiGeometry* geometry) override;
    NiObject* MakeCopy(NiCopyContext& context) const override;

    OverrideProperties& Overrides() { return overrides_; }

private:
    OverrideProperties overrides_;
};
