#pragma once

#include <cstdint>

// The four held-item slots of an object's figure: each item is in the hand,
// at its sheath on the belt or back, or hidden, by the two active slots and
// whether the weapons are drawn.

inline constexpr int kHeldSlots = 4;
inline constexpr int kNoActiveSlot = 255;

// Where one held slot's item goes on the figure: the row shown (0 for none),
// the skeleton node, its tag, the scale and whether it hangs hidden. Not shown
// when the monster shows no held items, or shows only its active slots and
// the slot is not one.
struct AttachPlan {
    bool bShown = false;
    int iItem = 0;
    const char* pcNode = "";
    const char* pcTag = "";
    float fScale = 1.0f;
    bool bHidden = false;
};
AttachPlan PlanHeldItem(int monster, int item, int rightActive, int leftActive, bool weaponsDrawn, int slot);
// Attaches one held slot's item to the figure (item 0 or a row outside
// 0..4499 removes it); 1 when a model was attached or removed, 0 when the
// monster shows no held items or the slot is not shown.
int AttachHeldItemToFigure(int figure, int monster, int item, int colour, int rightActive, int leftActive,
                           bool weaponsDrawn, int slot);
// Attaches all four held slots of the object's figure; 1.
int GameObjectAttachHeldItems(int object);
// Re-apply the held-item slots after a display state bit was switched on
// or off.
void ApplyHeldItemsStateOn(int object);
void ApplyHeldItemsStateOff(int object);
// True when the slot is the right or the left active slot.
bool IsActiveHeldSlot(int object, int slot);
// The torch that one animation shows in the right hand (objects.csv row 512,
// equipment slot 5).
void AttachTorch(int object);
void DetachTorch(int object);
