#pragma once

// The door of the house the player is at: the service's door state for a
// house door (state 0 closes, 1 opens, any other toggles; value is the door
// sound row, 0 for none) opens or closes the door of the current house's
// placed exterior and interior. Nothing while housing data is not loaded.
void SetHouseDoorState(int state, int value);

// The last house door state set, for the callers' tests.
struct HouseDoorCall {
    int calls = 0;
    int state = 0;
    int value = 0;
};
HouseDoorCall& LastHouseDoorCall();
