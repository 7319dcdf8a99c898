#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// The mouse state of the player input: button holds by slot, the last
// single and double click matched against the click regions, and the
// cursor handling of capture mode (hidden and recentred for mouse look).

// Mouse event codes of the window procedure: -1 move; for button b (0 left,
// 1 right, 2 middle, 3 and 4 the extra buttons) 3b down, 3b + 1 up, 3b + 2
// double click.
inline constexpr int kMouseMove = -1;
// Button slots: the button's virtual-key code plus 3.
inline constexpr int kLeftButtonSlot = 4;
inline constexpr int kRightButtonSlot = 5;
inline constexpr int kMouseSlotCount = 11;
inline constexpr int kClickRegionCount = 100;
// Click kinds of a click record.
inline constexpr int kLeftClick = 0;
inline constexpr int kLeftDoubleClick = 2;
inline constexpr int kRightClick = 3;
inline constexpr int kRightDoubleClick = 5;

struct ClickRecord {
    std::int32_t regionId = -1;
    std::int32_t regionValue = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The screens' and the interface's mouse entry: a UI mouse code (0 move,
// 3/4 left down/up, 1/2 right, 5/6 middle, 7..10 the extra buttons) at a
// client point; true when the in-world interface took the event.
using MouseScreenHandler = bool (*)(int uiCode, int x, int y);

// The UI mouse code of a mouse event code: 0 for a move; a double click
// presses like a down; -1 for codes out of range.
int UiMouseCode(int code);

class MouseInput {
public:
    // [0] left, [1] right: the button is the key of mouse look or mouse pan.
    static std::uint8_t lookButtons[2];
    static std::int32_t x;
    static std::int32_t y;
    // 1 while the cursor is shown, 0 while it is hidden for mouse look.
    static int cursorShown;
    static std::int32_t lookMode;     // 0 off, 1 on, 2 reversed vertical
    static std::int32_t captureMode;  // 1: hide and recentre for mouse look
    static std::int32_t sensitivity;  // 0 high .. 2 low, 3 disables mouse look
    static std::int32_t lookTravel;   // pixels moved under mouse look
    static std::uint32_t showHideTick;

    // 1 turns capture on (every button up), 0 off; other values nothing.
    static void SetCaptureMode(int mode);
    // Moves the cursor to a client point of the main window while it has
    // focus.
    static void SetCursorClientPos(int x, int y);
    // In capture mode shows the cursor back where it was hidden, or hides
    // it, remembers its place and centres it.
    static void ShowCursor(int show);
    static void ToggleCursor();
    // Raises the system display count until the cursor shows (while shown).
    static void ForceCursorVisible();
    // Lowers the system display count until the cursor hides (while shown).
    static void ForceCursorHidden();
    // A mouse message: screen point, time in 0.1 ms, event code -1..14.
    static void OnButtonEvent(POINT screenPoint, std::uint32_t time, int code);
    // Registers the client area as the click region with that id (the
    // world 30, the connect loop 11).
    static void SetArea(int x, int y, int width, int height, int id);
    // Every click region free again.
    static void ClearEvents();
};

// The first free click region, -1 when all 100 are used.
int AddClickRegion(int x, int y, int width, int height, int id, int value);
// Copy out and reset the last single or double click; return its region id.
int TakeClick(ClickRecord& out);
int TakeDoubleClick(ClickRecord& out);
// The time the slot's button was held since the last read (see the key
// tables); slots 0..10.
std::uint32_t MouseHeldTime(int slot);
int MousePressedSince(int slot);
// Every button slot up and cleared.
void ClearMouseButtons();
inline void ClearMouseClicks() { ClearMouseButtons(); }
// The last press of the left (right) button was taken by the interface.
bool LeftPressTaken();
bool RightPressTaken();

// The main window whose client area the positions refer to.
void SetMouseWindow(HWND window);
bool MouseWindowHasFocus();
// The screens' mouse entry; none until the client installs it.
void SetMouseScreenHandler(MouseScreenHandler handler);
