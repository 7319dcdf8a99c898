#pragma once

#include <cstddef>

// Part slots of a figure template: 0 Head, 1 Body, 2 Lbody, 3 Legs, 4 Boots,
// 5 Arms, 6 Gloves, 7 Cloak, 8 Hair, 9 Lod; slot 10 has no name.
inline constexpr int kFigurePartSlots = 11;
inline constexpr int kHeadSlot = 0;
inline constexpr int kBodySlot = 1;
inline constexpr int kLegsSlot = 3;
inline constexpr int kBootsSlot = 4;
inline constexpr int kArmsSlot = 5;
inline constexpr int kGlovesSlot = 6;
inline constexpr int kCloakSlot = 7;
inline constexpr int kHairSlot = 8;
// Part number 28 names the bare slot; 29 a name no model holds.
inline constexpr int kBarePartNumber = 28;
inline constexpr int kHiddenPartNumber = 29;

// "unknown" outside 0..9.
const char* GetFigurePartSlotName(int slot);
// The suffix of a part number for a template kind: decimal for kinds 2 and 3
// (0..27), the classic variant names for other kinds; "" for 28, "XX" for
// anything else.
const char* GetFigurePartSuffix(int part, int kind);
// Slot name and suffix, at most 31 characters and the size given.
void MakeFigurePartName(int slot, int part, char* pcOut, std::size_t uiSize, int kind);
