#pragma once

#include "ui/pregame/creation/creation_choices.h"

// The creation state and the other slot changes of the front end.

// Operation words of the character list sent back to the service.
inline constexpr unsigned kCreateOperation = 0x23456789u;
inline constexpr unsigned kCustomiseOperation = 0x3456789Au;
inline constexpr unsigned kDeleteOperation = 0x12345678u;

// The creation state (7): runs the creation screen for the slot; -1 when the
// player left for the realm selection, else 0.
int EnterCharacterCreation(int slot, int realm);
int RunCharacterCreationLoop(int slot, int realm);
// Fills the slot from the creation result, tells the service and sends the
// realm's list; 1.
int StoreNewCharacter(const unsigned char (&result)[kCreationResultSize], int slot);
// Takes the new looks; sent later by PrepareSlotsForPlay.
int StoreCustomisation(const unsigned char (&result)[kCreationResultSize], int slot);
// Removes the character's layout file "<name>.ini" from the user folder,
// where the layouts live, tells the service, clears the slot and sends the
// realm's list.
int DeleteCharacter(int slot);
// Marks and sends the realm's customised characters; 1.
int PrepareSlotsForPlay();
// The letters of a typed name that are kept: the first 19 characters,
// blanks and anything but letters dropped.
void FilterCharacterName(const char* typed, char* out, int outSize);
// The layout file of a character, "<name>.ini", or "" when the name holds
// anything but letters (it then names no file).
const char* LayoutFileOfName(const char* name, char* out, int outSize);
// Loads a slot into the local player (online only a slot the service sent).
void LoadCharacterSlot(int slot);
