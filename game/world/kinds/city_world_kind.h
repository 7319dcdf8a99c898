#pragma once

#include <vector>

#include "game/world/doors/door_collect.h"

class NiAVObject;
class NiCollisionGroup;
class NiNode;
class cCity;

// The city world kind's operations for the rest of the client: each forwards
// to the city when one is built and gives a neutral value otherwise. Points
// are in game coordinates (z up) unless a function says scene.

// The city of the current zone, or null.
cCity* CurrentCity();

// The player's tile: shows the tiles around it and makes the tile's height
// grid the active one; true when the player moved onto a new tile above 0.
bool WldCityUpdate(float x, float y, float z);

int WldCityGetTileAt(float x, float y, float z);
NiNode* WldCityGetTileRoot(int tile);
NiNode* WldCityGetTileRootAt(float x, float y, float z);
NiNode* WldCityGetFixturesNode(int tile);
NiNode* WldCityGetFixturesNodeAt(float x, float y, float z);
const std::vector<NiNode*>* WldCityGetAdjacentRootsAt(float x, float y, float z);
NiAVObject* WldCityGetModel(int tile);
NiCollisionGroup* WldCityGetFirstCollisionGroupAt(float x, float y, float z);
NiCollisionGroup* WldCityGetSecondCollisionGroupAt(float x, float y, float z);
// The tile's "Inside" node above one of its interiors, else its "Objects"
// node; gspObjects off the tiles or without a city.
NiNode* WldCityGetObjectNodeAt(float x, float y, float z);
// As the object node, with gspGlobalEffectRoot in place of gspObjects.
NiNode* WldCityGetEffectNodeAt(float x, float y, float z);

// The ceiling above the point: height from z to the hit; false without one.
bool WldCityGetDistanceDown(float x, float y, float z, float zTop, float* height);
// The floor below the point; 1 with height from z to the floor, else 0.
int WldCityGetDistanceUp(float x, float y, float z, float zTop, float* height);

// The doors and animations of every tile root, the tile as owner.
int WldCityCollectDoors(int zone, std::vector<DoorNodeInfo>& infos);

// The handle of a tile's height grid, -1 for none.
int WldCityTileGrid(int tile);
