#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"

class NiEffectSet;
class NiTextureEffect;

// Where a skinned draw's lights go in its vertex-constant block (float4
// registers).
struct SkinLightRegisters {
    uint32_t shadowProjection;   // two rows, then the translation
    uint32_t sunDirection;
    uint32_t sunColour;
    uint32_t ambient;
    uint32_t pointLights;        // three lights of three registers each
};

// Writes the first projected shadow's projection, the ambient light, the
// three point lights nearest to the mesh (black filler lights for missing
// ones) and the sun for the render-pass kind into the block; returns the
// shadow effect, or null.
NiTextureEffect* WriteSkinLights(const NiEffectSet* pkEffects, const NiVec3& kMeshPosition, int iPassKind,
                                 const SkinLightRegisters& kRegisters, float (*afBlock)[4]);
