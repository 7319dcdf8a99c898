#pragma once

// Zone queries that the world kinds still to come answer.

// The zone type (ZoneType) of the current zone in slot 0; outdoor while no
// zone is loaded.
int WldGetCurrentZoneType();
// The dungeon world's water height at a point (the water level of the room
// there); -1 without a dungeon world. Answered by the dungeon world kind.
float WldDungeonGetWaterHeight(float x, float y, float z);
