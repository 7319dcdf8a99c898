#pragma once

struct CommandInput;
struct GameObject;

// The control step's riding and stance countdowns of a frame: while the
// player rides where no mount may be summoned, the summon is dismissed every
// 1500 ms; once the sheath delay after combat runs out, the player returns to
// the normal stance. The player's object may be null.
void RunRidingAndStanceCountdowns(const GameObject* player, const CommandInput& input);

// Returns the player's figure to the normal stance (kind 0, weapons sheathed)
// or the combat stance (kind 1, weapons drawn) and reports its position: the
// client core's weapon change, installed at start-up; nothing until then.
void ResetCombatStance(int kind);
void SetCombatStanceReset(void (*reset)(int kind));
