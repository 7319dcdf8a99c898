#pragma once

// The settings appliers: each maps a stored option choice to the live value
// the engine reads; the getters give the choice back for the options window.
// Shadow casters: 0 the player only, 1 five, 2 ten, 3 all in range, any other
// choice none (read back as 4). Clip plane: 0 near, 1 medium, 2 far (8000,
// 12000 and 20000 units of fog distance). The levels 0..10 are the volumes of
// the sound effects, the music, the ambient sounds and the ambient music in
// tenths; 0 switches the kind off and stops what it plays.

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
// Start-up: every setter with the stored menu choice.
void ApplyStoredSettings();
// Writes the live values back into the stored option menus.
void WriteSettingsToMenus();
