#pragma once

#include "game/play/input/mouse_input.h"
#include "game/play/player/picked_objects.h"

// Acting on what lies under the screen: the Open key on whatever is at the
// centre of the view, and a single left or right click in the world.

inline constexpr int kInteractionWaitMs = 1000;
inline constexpr int kGroundTargetMarkerMs = 1999;
inline constexpr int kBackpackDragKind = 5;
inline constexpr int kSelectionWindowKind = 26;

// The item slot of a dragged backpack slot; -1 for slots that carry none.
int BackpackItemSlot(int interfaceSlot);

// The Open key: the figure, item or door at the screen centre becomes the
// target; a door is used first. False while dead or when nothing was found.
bool InteractWithNearest();
bool InteractWithPicked(const WorldPick& pick);
// A single click (left, or right and the right double click passed on):
// picks under the click point and acts on it; Shift in the frame's
// modifiers asks about the pick instead of using it.
void HandleWorldClick(const ClickRecord& click, int modifiers);
void ActOnWorldClick(const ClickRecord& click, const WorldPick& pick, int modifiers);
