#pragma once

// The pre-game screens: login screen, front-end step and character selection.

// Builds the localized pre-game texts.
void BuildPregameTexts();
// Creates the login screen with the version text and, unless the command
// line gave them, the saved account fields.
void OpenLoginScreen(int fromCommandLine);
// Draws the login screen with a loading bar (negative: no bar).
void Pregame_UpdateLoginScreen(int progress);
void Pregame_DestroyLoginScreen();
// Applies the option values read by LoadMenuOptions.
void ApplyMenuOptionValues();
// The front-end step; returns the next game state (negative to quit).
int RunFrontEnd();
// The character selection; -1 when it failed.
int RunCharacterSelect(int lastSlot, int realm);
// Typed characters for the pre-game screens, the login fields and the
// creation name field.
void Pregame_KeyChar(int character);
void Pregame_LoginKeyChar(int character);
void Pregame_CreationKeyChar(int character);
// Zooms the creation screen's camera.
void Pregame_CreationMouseWheel(int screenX, int screenY, int steps);
