#include "game/objects/input/mouse_input.h"

#include "platform/window/cursor.h"
#include "platform/window/window.h"

namespace {
HWND g_mouseWindow = nullptr;
}

int MouseInput::cursorShown = 1;

void MouseInput::SetCaptureMode(int) {
    // provisional: the full version turns capture mode on or off and clears the click state
}

void MouseInput::SetCursorClientPos(int x, int y) {
    // provisional: the full version also records the position in the mouse state
    POINT point{x, y};
    ClientToScreen(g_mouseWindow, &point);
    SetCursorPos(static_cast<int>(point.x), static_cast<int>(point.y));
}

void MouseInput::ShowCursor(int show) {
    // provisional: the full version also remembers the hidden place and centres the cursor
    if ((show != 0) == (cursorShown != 0)) return;
    cursorShown = show != 0 ? 1 : 0;
    ::ShowCursor(show != 0);
}

void MouseInput::ForceCursorVisible() {
    // provisional: the full version also updates the mouse state
    while (!IsCursorShown()) ::ShowCursor(true);
    cursorShown = 1;
}

void MouseInput::ForceCursorHidden() {
    // provisional: the full version also updates the mouse state
    while (IsCursorShown()) ::ShowCursor(false);
    cursorShown = 0;
}

void MouseInput::OnButtonEvent(POINT, std::uint32_t, int) {
    // provisional: the full version records the event in the 100 mouse-event records
}

void MouseInput::SetArea(int, int, int, int, int) {
    // provisional: the full version bounds the mouse to the area and keeps the mode value
}

void MouseInput::ClearEvents() {
    // provisional: the full version zeroes the 100 mouse-event records
}

void ClearMouseClicks() {
    // provisional: the full version clears the mouse click state
}

void SetMouseWindow(HWND window) { g_mouseWindow = window; }
