#pragma once

#include <string>

// The splash and login screen: the splash picture and loading bar while the
// client starts and connects, and the login window with the account and
// password fields, the save check box and the login and quit buttons.

// The screen's modes.
inline constexpr int kLoginModeSplash = 3;
inline constexpr int kLoginModeFields = 4;
inline constexpr int kLoginModeClosing = 6;
// The longest account name and password typed.
inline constexpr int kLoginFieldLength = 32;

// Creates the screen in the live owner of the pre-game screens and builds it
// (a second call builds it again); 1, or 0 while no owner lives.
int Pregame_CreateLoginScreen(const char* version, const char* account, const char* password, int saveinfo);
// 1 when a screen existed.
int Pregame_DestroyLoginScreen();
// One frame with the loading bar at percent (negative: no bar); the result
// word: 0 nothing yet, 1 log in, -1 quit.
int Pregame_UpdateLoginScreen(int percent);
int Pregame_LoginMouseEvent(int x, int y, int kind);
int Pregame_ActivateLoginFields();
int Pregame_CloseLoginScreen();
int Pregame_SetLoadingText(const char* text);
int Pregame_GetLoginFields(char* account, int accountSize, char* password, int passwordSize);
int Pregame_GetSaveInfo();
int Pregame_LoginKeyChar(int character);
int Pregame_GetLoginMode();
// What the loading text shows: the lines given to it since the screen was
// created (the version line first), oldest first, at most the last 32, one
// per row.
std::string Pregame_LoadingText();
