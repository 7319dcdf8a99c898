#pragma once

// The loading screen shown while a world is built, and the character slot
// the world session loads into the player's records.

void Pregame_CreateLoadingScreen();
// Advances the loading bar to the progress value (percent).
void Pregame_UpdateLoadingScreen(int progress);
void Pregame_DestroyLoadingScreen();
// Loads a character slot (0..29) into the player's name, stat table and
// appearance record; a slot out of range loads nothing.
void LoadCharacterSlot(int slot);
