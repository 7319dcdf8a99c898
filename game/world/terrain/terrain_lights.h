#pragma once

#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiNode;
class NiPointLight;
struct LightDefinition;

// Objects the terrain world builds itself from the zone feature lists:
// invisible boundary walls, zone-jump quads and the zone's point lights.

// Builds boundary root k's walls (400 units high, one mesh per segment).
void WldBuildBoundaries(int k);
// Builds jump-point root k's quads, named "jump%03d".
void WldBuildZoneJumps(int k);
// Forgets the last player height used for the walls.
void ResetBoundaryHeight();
// Moves the walls to the player's height in steps of at least 50 units.
int WldSetBoundaryHeight(float z);
// The j-th wall of the i-th polyline of slot k; null when missing.
NiAVObject* GetBoundaryWall(int k, int i, int j);
// The i-th jump quad under root k; null when missing.
NiAVObject* GetZoneJumpQuad(int k, int i);

// A point light of a light definition: its colour, no ambient or specular,
// and the attenuation over its range (quadratic when the definition's flag is
// set, else linear); switched on at full strength.
ObjectRef<NiPointLight> MakeDefinitionLight(const LightDefinition& definition);
// Places one light (world integers, z up) under the light root of the bound
// cell, or indoors under the fixtures node at the point; the parent's child
// count, or -1 when there is no light parent.
int WldAddPointLight(int x, int y, int z, int definition);
// Places the lights of the cell's zone that lie in the cell; 0 when none apply.
int WldAddCellLights(int cellX, int cellY);
// Takes the lights under a terrain slot's light root off every node they light.
void WldClearLights(int slot);
// The same for the lights under any parent (nothing for null).
void ClearLightsUnder(NiNode* parent);
// Night lights: mode 2 full on, 1 fade in, 0 fade out, over three seconds.
void WldFadeLights(int mode, float seconds);
int WldRefreshLightsAt(float z, float x, float y);
