#pragma once

#include <cstdint>

inline constexpr int kSlotDescriptionLines = 9;
inline constexpr int kSlotDescriptionLineSize = 128;

// A slot's description: a colour code (10 none) and nine text lines; line 1
// (index 0) names the slot.
struct SlotDescription {
    std::int32_t colourCode = 10;
    char lines[kSlotDescriptionLines][kSlotDescriptionLineSize] = {};
};

// Fills the description and the icon of a slot kind and index; false when
// the slot is empty or the kind unknown.
bool DescribeSlot(int iKind, SlotDescription& kOut, int& iIcon, int iIndex, bool bLookups);
