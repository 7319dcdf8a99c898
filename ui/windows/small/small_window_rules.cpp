/*
 * Holds the number and table rules behind the small windows, free of window state; its functions
 * map control numbers, type bits and list rows to events, entries and drags.
 */
#include "ui/windows/small/small_window_rules.h"

#include "util/string_table.h"

namespace {

constexpr PetCommand kPetCommands[] = {
    {1000, 415, 1}, {1001, 416, 2}, {1002, 417, 3},    {1003, 418, 5},    {1004, 420, 6},
    {1005, 419, 7}, {1006, 418, 8}, {1007, 415, 1023}, {1008, 406, 1024}, {1009, 3, 9},
};

}  // namespace

// The small addition absorbs float error before truncation: 2.96 gives 3, but 2.9 still gives 2.
int RoundedCount(float value) { return static_cast<int>(value + 0.05f); }

int KeepUpgradeEntryOfType(int type) {
    // The test order decides when several bits are set: type 6 gives entry 1, Stealth.
    if (type & 1) return 0;
    if (type & 4) return 1;
    if (type & 2) return 2;
    return -1;
}

int KeepUpgradeTypeFlag(int entry) {
    switch (entry) {
    case 1: return 4;
    case 2: return 2;
    default: return 1;
    }
}

int KeepUpgradeLevel(float target) {
    // A target of 5 gives level 4; a target of 0 gives -1, raised to 0.
    const int level = RoundedCount(target) - 1;
    return level < 0 ? 0 : level;
}

const char* KeepUpgradeEntryText(int entry) {
    switch (entry) {
    case 1: return GetGameText("Stealth", 1832);
    case 2: return GetGameText("Magic", 1833);
    default: return GetGameText("Melee", 1831);
    }
}

int ConcentrationClickEvent(bool rightButton, int row, int entries) {
    if (row < 0) return 0;
    // A left click counts even on a row beyond the entries.
    if (!rightButton) return kConcentrationLeftEvent;
    return row < entries ? kConcentrationRightEvent : 0;
}

const PetCommand* FindPetCommand(int control) {
    for (const PetCommand& command : kPetCommands)
        if (command.control == control) return &command;
    return nullptr;
}

int MiniInfoButtonEvent(int control) {
    switch (control) {
    case 1100: return 522;
    case 1101: return 130;
    case 1102: return 131;
    case 1103: return 132;
    default: return 0;
    }
}

int MiniInfoDragKind(int describedKind) {
    if (describedKind == 4) return 22;
    if (describedKind == 5) return 9;
    return 0;
}

// Row 2 with index 5 gives 3005.
int MiniInfoDragIndex(int row, int describedIndex) { return row * 1000 + describedIndex + 1000; }
