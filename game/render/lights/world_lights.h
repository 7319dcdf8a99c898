#pragma once

#include "engine/core/object/object_ref.h"

class NiAmbientLight;
class NiDirectionalLight;
class NiNode;
class NiPointLight;

// The world's lights, created on zone entry and released on zone exit.
enum WorldLightKind : int {
    kSunLight = 1,
    kOutdoorAmbientLight = 2,
    kNoLight = 3,  // no light is ever made for it
    kCarriedLight = 4,
    kInteriorAmbientLight = 5,
};

struct WorldLights {
    ObjectRef<NiDirectionalLight> sun;
    ObjectRef<NiNode> sunNode;
    ObjectRef<NiAmbientLight> outdoorAmbient;
    ObjectRef<NiPointLight> carriedA;  // lights the world, objects and rivers
    ObjectRef<NiPointLight> carriedB;  // lights the brush
    ObjectRef<NiNode> carriedNode;
    ObjectRef<NiAmbientLight> interiorAmbient;
};
// The lights of the present world (empty slots outside a world).
WorldLights& GetWorldLights();

// Builds every light and the sun and carried-light nodes, all switched off.
void CreateWorldLights();
// Switches and dims a light: intensity in percent (0 switches it off); for
// the carried light also the attenuation (value / 1000 linear) and the
// figure that carries it (0 takes it away). Nothing before the world and
// object roots exist.
void SetWorldLights(int kind, int intensity, int attenuation, int figure);
// Clears the nodes the light of the kind affects (kind 4: light A).
void DetachWorldLight(int kind);
// Removes the lights from the world roots and releases them (zone exit).
void ReleaseWorldLights();
