#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"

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
