#pragma once

struct GameObject;

// The object's horizontal distance from the player's own object, in whole
// units.
int DistanceFromPlayer(const GameObject& kObject);
