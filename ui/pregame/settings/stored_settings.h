#pragma once

// The settings appliers: each maps a stored option choice to the live value
// the engine reads; the getters give the choice back for the options window.

void SetShadowCasters(int iChoice);
int GetShadowCasters();
void SetClipPlane(int iChoice);
int GetClipPlane();
// Choices 0-3, 4-7 and 8; the getter gives 0, 4 or 8.
void SetFigureClip(int iChoice);
int GetFigureClip();
// Levels 0..10.
void SetSoundsLevel(int iLevel);
int GetSoundsLevel();
void SetMusicLevel(int iLevel);
int GetMusicLevel();
void SetAmbientSoundsLevel(int iLevel);
int GetAmbientSoundsLevel();
void SetAmbientMusicLevel(int iLevel);
int GetAmbientMusicLevel();
// Writes the live values back into the stored option menus.
void WriteSettingsToMenus();
