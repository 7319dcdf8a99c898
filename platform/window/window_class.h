#pragma once

#include "platform/window/window_types.h"

// The window class registry: a class names a window procedure and styles.

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_NOCLOSE = 0x0200;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    const char* lpszClassName = nullptr;
};

// Registers a class; false when the name is empty, the procedure missing or
// the name already taken.
bool RegisterClass(const WNDCLASS& windowClass);
bool UnregisterClass(const char* className);
// The registered class of that name (compared without regard to case), or
// nullptr.
const WNDCLASS* FindWindowClass(const char* className);
