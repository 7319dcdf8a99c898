#pragma once

#include <cstdint>

// The record of a named slot with its texts, filled by the character-sheet
// data and the object information.
inline constexpr int kSlotTextSize = 64;

struct SlotTextRecord {
    char text[kSlotTextSize] = {};
    std::int32_t id = -1;
    std::int32_t count = 0;
    std::int32_t firstId = -1;
    std::int32_t secondId = -1;
    char firstText[kSlotTextSize] = {};
    char secondText[kSlotTextSize] = {};
};

// Empties the three texts, sets the three ids to -1 and the count to 0.
void ResetSlotTextRecord(SlotTextRecord& record);
