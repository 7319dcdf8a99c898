#pragma once

// The floor under objects.

// The floor height of the world's structures at a point: in a city the
// floor the city finds below the point (0 without one), elsewhere the
// terrain or water floor of the 256-unit height grid.
float GetWorldFloorHeight(float x, float y, float z);
// Raises the object's z to the floor under it; 1 when it moved the object.
int KeepObjectAboveFloor(int object);
// The same for the player's motion record; 0 without one.
int RaisePlayerToFloor();
