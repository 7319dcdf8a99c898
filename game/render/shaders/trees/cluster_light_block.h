#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"
#include "game/render/shaders/trees/bit_flag_set.h"

class NiEffectSet;
class NiMaterialProperty;
class NiPropertySet;

// The lights of a tree cluster as the cluster program reads them from c9:
// sun direction, ambient term, sun term, then three point-light records of
// position, colour and attenuation factors (constant, linear, quadratic).
enum ClusterLightOption : uint32_t { CLUSTER_LIGHT_SUN = 0, CLUSTER_LIGHT_POINTS = 1 };
inline constexpr uint32_t CLUSTER_POINT_LIGHTS = 3;
inline constexpr uint32_t CLUSTER_LIGHT_VECTORS = 3 + 3 * CLUSTER_POINT_LIGHTS;

// The material the drawn geometry brings, or null when it has none (the
// property state's shared default stands in for a missing one).
const NiMaterialProperty* TreeMaterialOf(const NiPropertySet* pkProperties);

// Both parts, set at start-up and never changed.
const BitFlagSet& ClusterLightOptions();

// Fills the block for a draw at the translation: the sun vectors (light
// constants 0 to 2, lit by the material when there is one) and the three
// nearest switched-on point lights of the effect state (in list order when
// there are three or fewer; empty records contribute nothing). Returns the
// first vector to upload; uiCount receives the number of vectors.
const float* BuildClusterLightBlock(const BitFlagSet& kOptions, const NiEffectSet* pkEffects,
                                    const NiPropertySet* pkProperties, const NiVec3& kTranslation,
                                    uint32_t& uiCount);
