#pragma once

#include <cstdint>
#include <vector>

#include "game/world/doors/door_collect.h"

class NiCollisionGroup;
class NiNode;
class NiRoom;
class cSkyCity;

// The sky-city world kind's operations: each forwards to the sky city when
// one is built and gives a neutral value otherwise. Points are in game
// coordinates (z up).

cSkyCity* CurrentSkyCity();

int WldSkyCityGetRoomAt(float x, float y, float z);
// 0 without a floor; else 1, or 2 when the floor is a water surface, with
// height from z to the floor.
int WldSkyCityGetFloorDistance(float x, float y, float z, float zTop, float* height);
NiCollisionGroup* WldSkyCityGetFirstCollisionGroupAt(float x, float y, float z);
NiCollisionGroup* WldSkyCityGetSecondCollisionGroupAt(float x, float y, float z);
// The room's "Objects" node, else gspObjects.
NiNode* WldSkyCityGetObjectNodeAt(float x, float y, float z);
NiNode* WldSkyCityGetFixturesNodeAt(float x, float y, float z);
NiNode* WldSkyCityGetPlacementNode(int room);
const std::int16_t* WldSkyCityGetViewList(int room);
NiRoom* WldSkyCityGetShellRoomAt(float x, float y, float z);
// The doors of one room, or of every room for room -1, of the filter's kinds.
int WldSkyCityCollectDoors(int zone, std::vector<DoorNodeInfo>& infos, int room, int kindFilter);
// Moves the sky to the viewer and makes the shell room at the point the
// camera's scene.
void WldSkyCityUpdateSky(float x, float y, float z, float dt);
// Moves the global effect root under the room's "Objects" node; false when
// the room has none.
bool WldSkyCityAttachEffectRoot(int room);
