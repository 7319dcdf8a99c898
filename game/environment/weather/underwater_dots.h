#pragma once

#include "engine/core/math/ni_vec3.h"

// The world's two underwater dot effects: the flotsam ("data/flotsam.dat")
// around the camera and the splash ("data/splash.dat") around the player,
// made at zone entry under the scene root, hidden above water.

void UnderwaterDotsLoad();
void UnderwaterDotsFree();
// Per frame: going under shows both and starts the splash afresh, coming up
// hides them; under water the flotsam follows the camera and the splash the
// player (scene positions) and both run at the world's running time.
void UnderwaterDotsUpdate(bool underWater, const NiVec3& camera, const NiVec3& player, float worldSeconds);
