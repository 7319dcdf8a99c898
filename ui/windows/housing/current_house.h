#pragma once

// The house the player is in or works on; 0 for none.

// Makes the house current for the house commands and the house windows;
// sun and moon are hidden while it is not 0.
void SetCurrentHouse(int house);
int CurrentHouse();
