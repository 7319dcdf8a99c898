#pragma once

#include <string>

// The realm selection screen: the three realms with their descriptions; a
// click on a realm chooses and accepts it.

// Builds the screen in the live owner of the pre-game screens; 1, or 0 while
// no owner lives.
int Pregame_CreateRealmSelection();
int Pregame_DestroyRealmSelection();
// One frame; 0 nothing, 1 a realm accepted, 2 quit; the result is cleared.
int Pregame_UpdateRealmSelection(float clock);
int Pregame_RealmSelectMouseEvent(int x, int y, int kind);
// The chosen realm 1-3 (0 while none is chosen).
int Pregame_GetChosenRealm();
// Enter accepts the chosen realm; true while the screen exists.
bool RealmSelectionKeyChar(int character);

// One section of an archive text entry: the lines after "[section]" (header
// compared without case) up to the next line beginning with "[", joined
// without separators (at most 4999 characters). False, and the holder left
// as it was, without the section or the entry.
bool ReadSectionText(std::string& holder, const char* archive, const char* entry, const char* section);
// The same over a text already read.
bool ReadSectionFromText(std::string& holder, const std::string& text, const char* section);
