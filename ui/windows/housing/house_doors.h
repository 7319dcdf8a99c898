#pragma once

// Sets the door state of the current house; nothing while housing data is
// not loaded.
void SetHouseDoorState(int state, int value);

// The last house door state set, for the callers' tests.
struct HouseDoorCall {
    int calls = 0;
    int state = 0;
    int value = 0;
};
HouseDoorCall& LastHouseDoorCall();
