#pragma once

#include "platform/window/window_types.h"

// Message boxes. With a display they are the window system's modal boxes;
// without one the caption and the text go to standard error and the answer
// comes from the environment variable GAME_MESSAGEBOX_ANSWER: "yes" or "no"
// for a Yes/No box (unset: "no"); an OK box is always answered OK.

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
