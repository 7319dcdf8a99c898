#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "game/world/doors/door_collect.h"

class cDungeon;
class NiCollisionGroup;
class NiNode;

// The dungeon world kind (created by WldCreateDungeonWorld, indoor_worlds.h):
// its one cDungeon and the plain functions through which the rest of the
// client reaches it. Each returns a neutral value while no dungeon exists.
// Points are in game coordinates unless said otherwise (z up; the dungeon's
// scene frame has z down).

// The dungeon of the present world, or null.
cDungeon* CurrentDungeon();

int WldDungeonGetRoomAt(float x, float y, float z);
// The height of the floor below the window [z, zTop]: 0 none, 1 ground,
// 2 water; height receives it.
int WldDungeonGetFloorDistance(float x, float y, float z, float zTop, float* height);
// The ceiling above the point; false without one.
bool WldDungeonGetDistanceDown(float x, float y, float z, float zTop, float* height);
NiCollisionGroup* WldDungeonGetCollisionGroupAt(float x, float y, float z);
NiCollisionGroup* WldDungeonGetCameraCollisionGroupAt(float x, float y, float z);
// The room at the point: its fixtures node and its room node, or null.
NiNode* WldDungeonGetFixturesNodeAt(float x, float y, float z);
NiNode* WldDungeonGetRoomNodeAt(float x, float y, float z);
// The room's "Objects" node at the point, else the global objects root.
NiNode* WldDungeonGetObjectNodeAt(float x, float y, float z);
const std::int16_t* WldDungeonGetNearRooms(int room);
void WldDungeonShowRoomWater(int room);
bool WldDungeonApplyLights();
// Door ids name the two rooms: (id mod 1000000) / 100 and id mod 100.
void WldDungeonSetDoorState(int doorId, bool open, bool force);
// The mean floor normal of nine points 6 units apart around the point.
bool WldDungeonGetGroundNormal(float x, float y, float z, NiVec3* normal);
// The doors of one room, or of rooms 0 to 4095 for room -1, of the
// filter's kinds, each owned by its room.
int WldDungeonCollectDoors(int zone, std::vector<DoorNodeInfo>& infos, int room, int kindFilter);
bool WldDungeonIsOutdoorAt(float x, float y, float z);
// The room at the point becomes the camera's scene (none between rooms);
// the dungeon's sky hangs in front of it only while the room is outdoors,
// moved to the viewer.
void WldDungeonUpdateSky(float x, float y, float z, float dt);
// Moves the global effect root under the room's "Objects" node; false when
// the room has none.
bool WldDungeonAttachEffectRoot(int room);
