#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// The mouse state of the player input.
class MouseInput {
public:
    // 1 while the cursor is shown, 0 while it is hidden for mouse-look.
    static int cursorShown;

    // Turns capture mode on (clearing the click state) or off.
    static void SetCaptureMode(int on);
    // Puts the cursor at a client position of the main window.
    static void SetCursorClientPos(int x, int y);
    // In capture mode shows the cursor and puts it back where it was hidden,
    // or hides it, remembers its place and centres it.
    static void ShowCursor(int show);
    // Repeats the system show-cursor call until the cursor is visible.
    static void ForceCursorVisible();
    // Repeats the system hide-cursor call while the cursor-shown field is 1.
    static void ForceCursorHidden();
    // Records a mouse move or button event: screen point, time in 0.1 ms,
    // event number -1 to 14.
    static void OnButtonEvent(POINT screenPoint, std::uint32_t time, int event);
    // Sets the screen area of the mouse and a mode value (the world passes
    // 30, the connect screen 11).
    static void SetArea(int x, int y, int width, int height, int value);
    // Clears the 100 mouse-event records.
    static void ClearEvents();
};

// Clears the mouse click state.
void ClearMouseClicks();
// The main window whose client area the cursor positions refer to.
void SetMouseWindow(HWND window);
