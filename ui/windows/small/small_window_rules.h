#pragma once

// The rules of the small game windows that need no window to test.

// A data-store number read as a count: (value + 0.05) truncated.
int RoundedCount(float value);

// The mini group window shows status icon i exactly when i is below the
// group size.
inline bool MiniGroupRowShown(int row, float groupNumber) { return row < RoundedCount(groupNumber); }

// The keep upgrade choices: entry 0 "Melee", 1 "Stealth", 2 "Magic".
inline constexpr int kKeepUpgradeChoices = 3;
// The entry a type's bits choose (bit 0 Melee, then bit 2 Stealth, then bit
// 1 Magic), -1 for none.
int KeepUpgradeEntryOfType(int type);
// The type flag of an entry: 1 Melee, 4 Stealth, 2 Magic; 1 without a choice.
int KeepUpgradeTypeFlag(int entry);
// The level sent: the target rounded, less 1, at least 0.
int KeepUpgradeLevel(float target);
const char* KeepUpgradeEntryText(int entry);

// The concentration list: a left click posts 134 with the row; a right
// click posts 133 with the row when the row holds an entry. 0: nothing.
inline constexpr int kConcentrationLeftEvent = 134;
inline constexpr int kConcentrationRightEvent = 133;
int ConcentrationClickEvent(bool rightButton, int row, int entries);

// The mini pet window's pet commands dragged to a quick bar, by control.
struct PetCommand {
    int control;
    int icon;
    int command;
};
inline constexpr int kPetCommandDrag = 37;
// The command of a control 1000..1009, none for others.
const PetCommand* FindPetCommand(int control);

// The event of a mini info button 1100..1103, 0 for others.
int MiniInfoButtonEvent(int control);
// The drag of a mini info list row: kind 22, 9 or 0 by the described
// selection's kind, and its index.
int MiniInfoDragKind(int describedKind);
int MiniInfoDragIndex(int row, int describedIndex);
