#pragma once

#include <cstdint>

#include "engine/anim/particle/ni_particle_modifier.h"

// Puts every newly born particle of its controller's particles at a fixed
// height (the wakes' particles ride on the water surface).
class SurfaceHeightModifier : public NiParticleModifier {
public:
    SurfaceHeightModifier() = default;

    void InitParticle(NiParticleInfo& particle) override;

    void SetValue(std::int32_t value) { value_ = value; }
    void SetHeight(float height) { height_ = height; }
    float Height() const { return height_; }

private:
    std::int32_t value_ = 0;
    float height_ = 0.0f;
};
