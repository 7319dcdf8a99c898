#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// The main window: its class, its handles and its window procedure.

inline constexpr const char* kMainWindowClass = "VeskMWC";
inline constexpr const char* kMainWindowCaption = "Embervale";
inline constexpr UINT kMainWindowClassStyle = 0x20B;  // vredraw, hredraw, double-clicks, no close

// The main window, which receives the input, the socket notices and the
// timers.
extern HWND MainWindowHandle;

struct MainWindowHandles {
    HWND renderWindow = nullptr;  // the child window in windowed mode, else the main window
    HWND inputWindow = nullptr;
    HWND rendererMainWindow = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    std::int32_t focus = 0;  // 1 while the main window has the keyboard focus
};
MainWindowHandles& MainWindow();

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void OnFocusGained();
void OnFocusLost();

// -1 move, 0..14 buttons (see the table of the mouse routing), -2 others.
int MouseMessageToButtonEvent(WPARAM wParam, UINT message);
bool IsMouseButtonDown(UINT message);
void OnMouseMessage(WPARAM wParam, LPARAM lParam, UINT message);

// The message pump that every waiting loop of the client calls: polls the
// keyboard, updates sound, then translates and dispatches every waiting
// message, noting the quit message. Returns the time (GetTime) at its start.
std::uint64_t ClearMessages();
