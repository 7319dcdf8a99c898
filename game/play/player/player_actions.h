#pragma once

// The player's own actions that the command keys and the interface's
// buttons trigger.

// Asks the service to sit the player down, or to stand it up while it sits.
void ToggleSitting();
// Asks the service for the opposite of the current attack mode; refused with
// a system line while dead, within half a second of the last toggle or while
// mounted. The mode itself changes when the service answers.
void ToggleAttackMode();
// Steps the compass mode 0 -> 1 -> 2 -> 0 and returns the new mode: 0 hides
// the compass, 1 and 2 show it in its first or second style.
int StepCompassMode();
// Makes the object the player's target with the caller's value and refreshes
// the target display; nothing for no object (0 or below).
void TargetObject(int object, int value);
// Targets the player's pet, when it has one in view.
void TargetPet();
