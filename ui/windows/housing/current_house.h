#pragma once

// The house the player is in or works on; 0 for none.

// Makes the house current; nothing while housing data is not loaded.
void SetCurrentHouse(int house);
int CurrentHouse();
