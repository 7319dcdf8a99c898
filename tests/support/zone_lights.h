#pragma once

#include "engine/core/math/ni_vec3.h"
#include "game/world/zones/zone_features.h"

class NiNode;
class NiPointLight;

// Zone slot 0, loaded and registered at cell (1, 1), holding one light of
// the given definition number at a scene point; the definition is stored.
void PlaceOneZoneLight(const NiVec3& scenePoint, int definitionNumber, const LightDefinition& definition);
// The point light of the last light holder hung under a fixtures node; null
// when the node, the holder or its light is missing.
NiPointLight* LastFixtureLight(NiNode* fixtures);
