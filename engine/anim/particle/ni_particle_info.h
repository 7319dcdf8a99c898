#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"

// One live particle of a particle system; record i owns vertex i of the
// particle data.
struct NiParticleInfo {
    NiVec3 m_kVelocity;
    NiVec3 m_kRotationAxis = NiVec3::UNIT_X;
    float m_fAge = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLastUpdate = 0.0f;
    uint16_t m_usGeneration = 0;
    uint16_t m_usVertex = 0;

    bool operator==(const NiParticleInfo&) const = default;
};
