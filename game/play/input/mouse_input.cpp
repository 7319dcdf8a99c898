/*
 * Tracks mouse buttons, matches clicks against registered regions, and hides, restores and
 * recentres the cursor. OnButtonEvent updates the button's slot first, then offers the event to
 * the screen handler, and only what the handler leaves can become a click record. Region and click
 * functions, hold readers and cursor control share one static state, and reading a hold, latch or
 * click record resets it. Event and hold times are in 0.1 ms, while the cursor's show and hide
 * stamp is in plain milliseconds.
 */
#include "game/play/input/mouse_input.h"

#include <array>

#include "game/play/input/input_state.h"
#include "game/play/input/key_states.h"
#include "game/render/setup/render_point.h"
#include "platform/system/clock.h"
#include "platform/window/cursor.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "platform/window/window.h"

std::uint8_t MouseInput::lookButtons[2] = {};
std::int32_t MouseInput::x = 0;
std::int32_t MouseInput::y = 0;
int MouseInput::cursorShown = 1;
std::int32_t MouseInput::lookMode = 0;
std::int32_t MouseInput::captureMode = 1;
std::int32_t MouseInput::sensitivity = 0;
std::int32_t MouseInput::lookTravel = 0;
std::uint32_t MouseInput::showHideTick = 0;

namespace {

constexpr std::uint32_t kLookClickLimit = 10000;  // 1 s
constexpr std::int32_t kLookTravelLimit = 150;
constexpr std::uint32_t kCursorSettleMs = 250;

// Keeps two separate tracks. The press and last fields describe a single press for the click test;
// holdStart and heldTime gather time for MouseHeldTime, which moves holdStart at each read while
// the button is down.
struct ButtonSlot {
    std::int32_t down = 0;
    std::int32_t pressedLatch = 0;
    std::uint32_t pressTime = 0;
    std::int32_t pressX = 0;
    std::int32_t pressY = 0;
    std::int32_t lastPressX = 0;
    std::int32_t lastPressY = 0;
    std::uint32_t lastDuration = 0;
    std::uint32_t holdStart = 0;
    std::uint32_t heldTime = 0;
};

struct ClickRegion {
    int x = 0, y = 0, width = 0, height = 0, id = 0, value = 0;
    bool inUse = false;
};

// The taken flags keep their value from a press until the next press of that button, so the
// matching release knows whether the interface owned the press.
struct MouseState {
    std::array<ButtonSlot, kMouseSlotCount> slots{};
    std::array<ClickRegion, kClickRegionCount> regions{};
    ClickRecord click;
    ClickRecord doubleClick;
    bool leftPressTaken = false;
    bool rightPressTaken = false;
    POINT hiddenAt{0, 0};
    HWND window = nullptr;
    MouseScreenHandler screens = nullptr;
};

MouseState& Mouse() {
    static MouseState state;
    return state;
}

// Button b of an event code: slot b's virtual key + 3.
constexpr int kButtonSlots[5] = {4, 5, 7, 8, 9};
constexpr int kButtonVirtualKeys[5] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
// UI mouse code of each event code's kind: down and double click share one.
constexpr int kUiDown[5] = {3, 1, 5, 7, 9};
constexpr int kUiUp[5] = {4, 2, 6, 8, 10};

bool CursorHiddenInCapture() { return MouseInput::captureMode == 1 && MouseInput::cursorShown == 0; }

// The duration runs from pressTime, not holdStart, because hold reads move holdStart. It is set
// even when the slot is already up, as after ClearMouseButtons, so the release can still be judged
// as a click.
void ReleaseButton(ButtonSlot& slot, std::uint32_t time) {
    slot.lastDuration = time - slot.pressTime;
    slot.lastPressX = slot.pressX;
    slot.lastPressY = slot.pressY;
    if (slot.down == 1) {
        slot.down = 0;
        if (time > slot.holdStart) slot.heldTime += time - slot.holdStart;
        slot.holdStart = 0;
    }
}

void PressButton(ButtonSlot& slot, std::uint32_t time, POINT point) {
    slot.pressTime = time;
    slot.pressX = static_cast<std::int32_t>(point.x);
    slot.pressY = static_cast<std::int32_t>(point.y);
    slot.pressedLatch = 1;
    // A second press without a release between, or a double click on a slot still down, keeps the
    // running hold.
    if (slot.down == 0) {
        slot.down = 1;
        slot.holdStart = time;
    }
}

// Whether a button-up ends in a click (step 5 of the event).
bool KeepsClick(int button, const ButtonSlot& slot) {
    // A press the interface took is never a click. A look button clicks only if it was short and
    // nearly still: 4000 (0.4 s) with 90 travel passes, 12000 or a travel of 151 does not.
    const MouseState& mouse = Mouse();
    if (button == 0 ? mouse.leftPressTaken : mouse.rightPressTaken) return false;
    if (MouseInput::lookButtons[button] != 0)
        return slot.lastDuration <= kLookClickLimit && MouseInput::lookTravel <= kLookTravelLimit;
    // With the cursor hidden, a release counts only within 250 ms of the last show or hide call.
    // The unsigned subtraction stays right when the tick count wraps.
    if (CursorHiddenInCapture()) return GetTickCount() - MouseInput::showHideTick <= kCursorSettleMs;
    return true;
}

// Regions and click records are in the rendered picture's pixels, which a
// resized window stretches.
void RecordClick(ClickRecord& record, int kind, POINT client) {
    const POINT point = RenderPointOfClient(client);
    // The loop doesn't stop at a hit, so among overlapping regions the highest index wins. Without
    // a hit the previous record stays.
    for (const ClickRegion& region : Mouse().regions) {
        if (!region.inUse) continue;
        // The borders are exclusive: x = 10 with width 5 matches 11 to 14.
        if (point.x > region.x && point.x < region.x + region.width && point.y > region.y &&
            point.y < region.y + region.height)
            record = ClickRecord{region.id, region.value, kind, static_cast<std::int32_t>(point.x),
                                 static_cast<std::int32_t>(point.y)};
    }
}

// Taking the record leaves a default one behind, so a second call without a new click returns -1.
int TakeRecord(ClickRecord& record, ClickRecord& out) {
    out = record;
    record = ClickRecord{};
    return out.regionId;
}

}  // namespace

void MouseInput::SetCaptureMode(int mode) {
    if (mode == 1) {
        captureMode = 1;
        for (ButtonSlot& slot : Mouse().slots) slot.down = 0;
    } else if (mode == 0) {
        captureMode = 0;
    }
}

void MouseInput::SetCursorClientPos(int clientX, int clientY) {
    // SetCursorPos moves the cursor of the whole desktop, so it must not run while another window
    // has the focus.
    if (!MouseWindowHasFocus()) return;
    POINT point{clientX, clientY};
    ClientToScreen(Mouse().window, &point);
    SetCursorPos(static_cast<int>(point.x), static_cast<int>(point.y));
}

void MouseInput::ShowCursor(int show) {
    // Stamped before the mode check, so calls outside capture mode also restart the settle time.
    showHideTick = GetTickCount();
    if (captureMode != 1) return;
    // Holds and latches from before the switch must not carry over into the other cursor mode.
    ClearMouseButtons();
    MouseState& mouse = Mouse();
    if (show != 0) {
        cursorShown = 1;
        if (MouseWindowHasFocus()) SetCursorPos(static_cast<int>(mouse.hiddenAt.x), static_cast<int>(mouse.hiddenAt.y));
        // The system call changes a counter and returns the new value; the cursor shows from 0
        // upward. Looping reaches 0 or -1 whatever the count was before.
        while (::ShowCursor(true) < 0) {
        }
        return;
    }
    cursorShown = 0;
    while (::ShowCursor(false) >= 0) {
    }
    // Must come before the centring below, or showing the cursor again would put it in the middle
    // instead of where it was.
    GetCursorPos(&mouse.hiddenAt);
    RECT client{};
    if (mouse.window != nullptr && GetClientRect(mouse.window, &client))
        SetCursorClientPos(static_cast<int>(client.right) / 2, static_cast<int>(client.bottom) / 2);
}

void MouseInput::ToggleCursor() { ShowCursor(cursorShown == 0 ? 1 : 0); }

void MouseInput::ForceCursorVisible() {
    if (cursorShown != 1) return;
    // Raises the count at least once and to 1 or more. Unlike ShowCursor it leaves cursorShown,
    // the buttons and the position alone.
    while (::ShowCursor(true) < 1) {
    }
}

void MouseInput::ForceCursorHidden() {
    if (cursorShown != 1) return;
    while (::ShowCursor(false) >= 0) {
    }
}

int UiMouseCode(int code) {
    if (code == kMouseMove) return 0;
    if (code < 0 || code > 14) return -1;
    // Code 5, a right double click, has button 1 and kind 2 and gives kUiDown[1] = 1; code 4, the
    // right release, gives kUiUp[1] = 2.
    return code % 3 == 1 ? kUiUp[code / 3] : kUiDown[code / 3];
}

// Takes a screen point. The slot and position are updated for each valid code, even when the event
// then goes no further.
void MouseInput::OnButtonEvent(POINT point, std::uint32_t time, int code) {
    if (code < kMouseMove || code > 14) return;
    MouseState& mouse = Mouse();
    const int button = code >= 0 ? code / 3 : -1;
    const int kind = code >= 0 ? code % 3 : -1;  // 0 down, 1 up, 2 double click
    if (button >= 0) {
        ButtonSlot& slot = mouse.slots[kButtonSlots[button]];
        if (kind == 1) {
            ReleaseButton(slot, time);
        } else {
            PressButton(slot, time, point);
            if (button == 0) mouse.leftPressTaken = false;
            if (button == 1) mouse.rightPressTaken = false;
        }
    }
    x = static_cast<std::int32_t>(point.x);
    y = static_cast<std::int32_t>(point.y);
    // Presses under a hidden cursor don't reach the screens. Their taken flag was already reset
    // above, so the release can still become a click; moves and releases pass on.
    if (kind != 1 && button >= 0 && CursorHiddenInCapture()) return;

    POINT client{point.x, point.y};
    if (mouse.window != nullptr) ScreenToClient(mouse.window, &client);
    const bool taken = mouse.screens != nullptr && mouse.screens(UiMouseCode(code), static_cast<int>(client.x),
                                                                 static_cast<int>(client.y));
    // Only left and right buttons make clicks; moves and the other buttons end here.
    if (button < 0 || button > 1) return;
    if (kind != 1) {
        (button == 0 ? mouse.leftPressTaken : mouse.rightPressTaken) = taken;
    }
    if (taken) return;
    if (kind == 1) {
        const ButtonSlot& slot = mouse.slots[kButtonSlots[button]];
        if (!KeepsClick(button, slot)) return;
        // A click lands where the button went down, not where it was released. The stored point is
        // in screen coordinates and is converted here.
        POINT at{slot.lastPressX, slot.lastPressY};
        if (mouse.window != nullptr) ScreenToClient(mouse.window, &at);
        RecordClick(mouse.click, button == 0 ? kLeftClick : kRightClick, at);
    } else if (kind == 2) {
        RecordClick(mouse.doubleClick, button == 0 ? kLeftDoubleClick : kRightDoubleClick, client);
    }
}

void MouseInput::SetArea(int areaX, int areaY, int width, int height, int id) {
    AddClickRegion(areaX, areaY, width, height, id, 0);
}

void MouseInput::ClearEvents() {
    for (ClickRegion& region : Mouse().regions) region.inUse = false;
}

int AddClickRegion(int x, int y, int width, int height, int id, int value) {
    auto& regions = Mouse().regions;
    for (int i = 0; i < kClickRegionCount; ++i) {
        if (regions[i].inUse) continue;
        // Fills the lowest free index, so a region reusing a freed place can rank below older ones
        // in RecordClick.
        regions[i] = ClickRegion{x, y, width, height, id, value, true};
        return i;
    }
    return -1;
}

int TakeClick(ClickRecord& out) { return TakeRecord(Mouse().click, out); }
int TakeDoubleClick(ClickRecord& out) { return TakeRecord(Mouse().doubleClick, out); }

// Reads and resets the slot's hold. A button that is or was down since the last read gives at
// least 1, so 0 means no press even when no time has passed.
std::uint32_t MouseHeldTime(int slot) {
    if (slot < 0 || slot >= kMouseSlotCount) return 0;
    ButtonSlot& button = Mouse().slots[slot];
    std::int64_t result;
    if (button.down != 0) {
        if (Input().frameTime > button.holdStart) button.heldTime += Input().frameTime - button.holdStart;
        button.holdStart = Input().frameTime;
        result = button.heldTime;
    } else if (button.heldTime == 0) {
        // Nothing is recorded, so the system is asked for the button itself. Slots that belong to
        // no button keep virtual key 0 and return 0.
        int virtualKey = 0;
        for (int b = 0; b < 5; ++b)
            if (kButtonSlots[b] == slot) virtualKey = kButtonVirtualKeys[b];
        button.heldTime = 0;
        return virtualKey != 0 && (GetAsyncKeyState(virtualKey) & 0x8000) != 0 ? 1 : 0;
    } else {
        // Released before this read, so half counts: 600 gives 300, and 1 gives 0, which is raised
        // to 1 below.
        result = button.heldTime / 2;
    }
    button.heldTime = 0;
    return result <= 0 ? 1 : static_cast<std::uint32_t>(result);
}

int MousePressedSince(int slot) {
    if (slot < 0 || slot >= kMouseSlotCount) return 0;
    ButtonSlot& button = Mouse().slots[slot];
    const int latch = button.pressedLatch;
    button.pressedLatch = 0;
    return latch;
}

// The press time and point, the taken flags and the click records stay, so a release that follows
// can still be matched to its press.
void ClearMouseButtons() {
    for (ButtonSlot& slot : Mouse().slots) {
        slot.pressedLatch = 0;
        slot.down = 0;
        slot.holdStart = 0;
        slot.heldTime = 0;
    }
}

bool LeftPressTaken() { return Mouse().leftPressTaken; }
bool RightPressTaken() { return Mouse().rightPressTaken; }

void SetMouseWindow(HWND window) { Mouse().window = window; }

bool MouseWindowHasFocus() { return Mouse().window != nullptr && GetFocus() == Mouse().window; }

void SetMouseScreenHandler(MouseScreenHandler handler) { Mouse().screens = handler; }
