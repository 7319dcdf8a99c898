#pragma once

#include "game/objects/input/mouse_input.h"

// Acting on what lies under the screen: the Open key on whatever is at the
// centre of the view, and a single left or right click in the world.

// Pick kinds and number ranges the clicks tell apart.
inline constexpr int kZoneDoorBase = 900000000;
inline constexpr int kZoneDoorSecondState = 910000000;
inline constexpr int kZoneDoorNumbers = 10000;
inline constexpr int kDoorObjectRange = 10000;
inline constexpr int kInteractionWaitMs = 1000;
inline constexpr int kGroundTargetMarkerMs = 1999;
inline constexpr int kBackpackDragKind = 5;
inline constexpr int kSelectionWindowKind = 26;

// What a screen pick found: the pick kind, its number and the picked point
// (world coordinates).
struct WorldPick {
    int kind = 0;
    int number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The item slot of a dragged backpack slot; -1 for slots that carry none.
int BackpackItemSlot(int interfaceSlot);
// The object in use whose figure handle (item model handle) is the number,
// and that can be selected; 0 when none.
int ObjectOfPickedFigure(int figure);
int ObjectOfPickedModel(int model);

// The Open key: the figure, item or door at the screen centre becomes the
// target; a door is used first. False while dead or when nothing was found.
bool InteractWithNearest();
bool InteractWithPicked(const WorldPick& pick);
// A single click (left, or right and the right double click passed on):
// picks under the click point and acts on it.
void HandleWorldClick(const ClickRecord& click);
void ActOnWorldClick(const ClickRecord& click, const WorldPick& pick);
