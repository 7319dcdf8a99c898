#pragma once

class NiNode;
struct ZoneSet;

// The city, dungeon and sky-city world kinds: creation sets the world kind
// and the world origin; destruction clears them. The dungeon kind's
// operations are in dungeon_world_kind.h.

void WldCreateCityWorld(const char* zonePath, ZoneSet* zones);
void WldCreateDungeonWorld(const char* zonePath, ZoneSet* zones, bool buildPortals);
void WldCreateSkyCityWorld(const char* zonePath, ZoneSet* zones, bool load);
void WldDestroyCityWorld();
void WldDestroyDungeonWorld();
void WldDestroySkyCityWorld();
// The destroy operation of the indoor world kind that is built (the scene
// clear calls it).
void WldDestroyCurrentWorldKind();

// The origin of the dungeon and sky-city worlds for the service's region
// offset: ((ox - 1) x 8192, (oy - 1) x 8192) when either is at least 1, else
// (0, 0).
void IndoorWorldOrigin(int offsetX, int offsetY, float* x, float* y);

// The dungeon's and sky city's model tree made ready: materials normalised
// with the flags (bit 0 keeps the emissive, bit 1 the vertex colours),
// particle bounds following the particles, the climb, collidee and visible
// tags, and vertex colours lighting ambient and diffuse.
void PrepareIndoorWorldTree(NiNode* worldNode, int materialFlags);
// The tree's controllers posed at 10 s and stopped, the zone's point lights
// placed, and the updated scene root shown by the camera.
void ShowIndoorWorld(NiNode* worldNode);

// Moves the global effect root under a room's "Objects" node (its old
// parent updated at time 0); false without that node.
bool AttachEffectRootTo(NiNode* objects);
