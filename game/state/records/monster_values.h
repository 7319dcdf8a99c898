#pragma once

#include "game/state/table/game_object.h"

// What a figure object takes from its monster row.

// Size and radius from the object's monster row and scale percent.
void RefreshObjectSize(GameObject& o);
// The figure's hover height from its monster row's range: a whole number
// drawn in [low, high), low when both are equal, 0 without a range.
float RollHoverHeight(int monster);
// The size percent of a player figure's build: 1 is 95, 3 is 105, others 100.
int ScaleOfBuild(int build);
