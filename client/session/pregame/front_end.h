#pragma once

// The front-end step of the outer state loop: the login screen, the realm
// choice, the quick login of the command line and the character selection.
// Each returns the next game state: -4 quit, 0 stay in the front end, 1 the
// world offline, 2 join the world, 3 connect, 7 character creation.

int RunFrontEndStep();
// 7 when the player logged in, else -2.
int RunLoginLoop();
// 0, or -4 to quit.
int RunRealmSelectLoop();
int RunQuickLogin();
int RunCharacterSelectLoop();
// 1 + the absolute slot of the current realm's character of that name
// (without regard to case), or 0; shows the error screen and sets the quit
// request when all ten slots are known and none matches.
int FindSlotByName(const char* name);
// Puts up the splash and login screen at start-up, with the saved account
// unless the command line gave the log-in.
void CreateLoginScreenFromSettings(int fromCommandLine);
// Whether the command line carried log-in values (an account name).
bool CommandLineLoginGiven();

// Whether the character selection asked for a new character (1) or to
// customise the selected one (2); read by the creation state.
extern int CreationMode;
// Set when the player quit on the selection screen; the quick login found
// the command line's character.
extern int QuitFromSelection;
extern unsigned char QuickLoginMade;
