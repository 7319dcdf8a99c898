#pragma once

#include <cstdint>

class NiNode;

// Equipment models hung on a figure's skeleton nodes: weapons, shields and
// items on the back or belt, by figure index and equipment slot 0..5.

// Equips the catalogue's item model on the figure's attach node: the slot
// keeps an equipment node "Equip%04d" (item id) that holds a copy of the
// model's "item" node. The same item again is only repositioned; item model
// or item id 0 clears the slot. Colour 0 is untinted. 1, or 0 when the figure,
// its record, the attach node or the model is missing.
int FigureEquipItem(int iFigure, int iSlot, int iItemModel, int iItemId, const char* pcAttachNode, bool bHidden,
                    std::uint32_t uiColour, float fScale, const char* pcHook);
// The same with the item model given instead of looked up in the catalogue:
// bItem says whether an item model number was given, pkModel is its model
// (null when it cannot be loaded); iKind 1 is an animated item, copied whole,
// whose slot gets an animation state playing the item's ten action
// animations (every action plays the first unless it hangs in a "Held" node).
int FigureEquipModel(int iFigure, int iSlot, bool bItem, NiNode* pkModel, int iKind, int iItemId, const char* pcAttachNode,
                     bool bHidden, std::uint32_t uiColour, float fScale, const char* pcHook,
                     const std::int32_t* piActionAnimations = nullptr);
// The equipment node of a slot; null when empty.
NiNode* FigureGetEquipment(int iFigure, int iSlot);
// Copies the translation and rotation of the model's hook node to the target:
// "HELD2" instead of "HELD" for an attach node in the left shield or left hand
// when the model has one.
void PositionHeldItem(const char* pcHook, const char* pcAttachNode, NiNode* pkModel, NiNode* pkTarget);
