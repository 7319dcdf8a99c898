#pragma once

#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_property.h"

class NiEffectSet;
class NiGeometry;
class NiRenderer;
class NiShader;

// Properties that stand in for a geometry's own while it is drawn into a
// depth or shadow pass.
using OverrideProperties = std::vector<ObjectRef<NiProperty>>;

// Exchanges each override property with the property of its type in the
// geometry's property state; a second call puts everything back.
void SwapOverrideProperties(NiGeometry* geometry, OverrideProperties& overrides);

// Draws the geometry at once without its lights, effects and shader, which
// are put back afterwards.
void DrawWithoutEffectsAndShader(NiGeometry* geometry, NiRenderer* renderer);
