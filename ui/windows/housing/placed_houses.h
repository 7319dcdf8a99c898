#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiNode;
class NiVec3;

// The placed houses: the scene of every house the records put in the world,
// in slots 1-299 (slot 0 is never used). Every slot operation does nothing,
// or answers the neutral value, for a slot that is not in use.

inline constexpr int kPlacedHouseSlots = 300;
inline constexpr int kGardenPoints = 256;
inline constexpr int kHouseDecorationSlots = 106;  // indexes 1-105
inline constexpr int kGardenMarkerItem = 544;
inline constexpr float kHouseFarDistance = 1600.0f;

// The collision change GetHouseCollisionChange asks for.
enum HouseCollisionChange : int { kHouseCollisionAdd = 0, kHouseCollisionRemove = 1, kHouseCollisionKeep = 2 };

// The house parts whose texture variants the records choose.
enum HousePart : int {
    kHousePartRoof = 0,
    kHousePartMaterial = 1,
    kHousePartDoor = 2,
    kHousePartSupports = 3,
    kHousePartShutters = 4,
    kHousePartPorchSupports = 5,
};

// The node a house at a world position hangs under; the world's cell root by
// default. Tests hand their own.
using HouseParentFinder = NiNode* (*)(const NiVec3& position);
void SetHouseParentFinder(HouseParentFinder finder);
// The model of an item number, or null; the item catalogue by default.
using HouseItemModelSource = NiNode* (*)(int item);
void SetHouseItemModelSource(HouseItemModelSource source);
// A new node of an effect number (the chimney smoke), or null; the effect
// templates by default.
using HouseEffectSource = ObjectRef<NiNode> (*)(int effect);
void SetHouseEffectSource(HouseEffectSource source);

// Builds a house in the first free slot; the slot, or 0 when every slot is
// used or no world node holds the position.
int PlaceHouse(int model, int houseNumber, int exterior, float x, float y, float z, float offsetX, float offsetY,
               int heading);
void RemoveHouse(int slot);
void RemoveAllPlacedHouses();
int PlacedHouseCount();
bool IsHouseSlotUsed(int slot);
NiNode* GetHouseNode(int slot);
// The larger of the x and y distances to the plot; -1 for an unused slot.
float GetHouseDistance(int slot, float x, float y);
int GetHouseCollisionChange(int slot, float x, float y);
void SetHouseFlag(int slot, int value);
int GetHouseFlag(int slot);
void ShiftHousePositions(float dx, float dy);
void AdvanceHouseAnimations(float dt);
void MarkHouseChanged(int slot);

// The variant a part shows: out of range (0-2 for roof and material, 0-9 for
// the others) reads 0.
int ClampHousePartVariant(int part, int variant);
// The texture number of a part's variant on a model; 0 for none.
int HousePartTextureNumber(int model, int part, int variant);
void SetHousePartTexture(int slot, int part, int variant);
// The porch shown or hidden, its "Tent" in the colour of a tint number.
void SetHousePorch(int slot, bool shown, int colour);
void SetHouseBannersShown(int slot, bool shown);
void SetHouseShieldsShown(int slot, bool shown);
// Window glow and chimney smoke on or off.
void SetHouseLights(int slot, bool on);
bool AreHouseLightsOn(int slot);
// The emblem (kind, colour, emblem) on the banners' and the shields'
// "emblem" nodes, with the model's banner and shield patterns.
void SetHouseEmblems(int slot, int kind, int colour, int emblem);
// The carpet of floor 0-3 shown or hidden, in the colour of a tint number.
void SetHouseCarpet(int slot, int floor, bool shown, int colour);
// The interior's point lights, made from the zone's light definitions.
int HouseLightCount(int slot);

// The house door (the model's "action001" node): opened or closed; a state
// already held changes nothing.
void SetHouseDoorOpen(int slot, bool open);
bool IsHouseDoorOpen(int slot);

// Puts the item on a garden point (its marker kept, hidden); false when the
// point or the item's model does not exist.
bool PlaceGardenItem(int slot, int point, int item, int heading, bool flat);
void ClearGardenPoint(int slot, int point);
// Adds a marker (item 544, 4 units above the ground) to every garden point
// without an item, or removes all markers.
void ShowGardenMarkers(int slot, bool show);
// 2 for every garden point that exists, 0 for the others.
void GetGardenPointStates(int slot, std::int32_t (&out)[kGardenPoints]);
// Hangs the item on the floor (floor true) or wall plane of that number at
// plane coordinates; the decoration index used (1-105) or 0.
int PlaceHouseDecoration(int slot, bool floor, int plane, int item, float x, float y, int heading, float tilt,
                         int scalePercent);
void RemoveHouseDecoration(int slot, int index);
// Mode 1 shows, mode 2 toggles, other modes hide the hook-point markers.
void ShowHookPoints(int slot, int mode);
