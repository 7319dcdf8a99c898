/*
 * Builds the per-frame input records from key states, mouse state and the player's bindings.
 * BuildInputRecord serves play, BuildChatModeInputRecord typing and BuildKeyboardInputRecord
 * waiting. The first two clear the record and set its frame duration before filling it, because
 * held times are limited to, or taken from, that duration. Bound actions pass through
 * ReadableBinding, then ActionPressed, ActionHeldTime or ActionHeld. ApplyMouseLook adds heading
 * and pitch to a record, and UseQuickBindKeys carries out the quick binds that were collected.
 */
#include "game/play/input/input_records.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_bindings.h"
#include "game/play/input/key_states.h"
#include "game/play/input/mouse_input.h"
#include "game/play/input/quick_binds.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/camera_control.h"
#include "platform/window/cursor.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "platform/window/window.h"
#include "util/time/clock.h"

namespace {

// Scan codes the builds read directly.
constexpr int kScanEscape = 1;
constexpr int kScanNumberFirst = 2;
constexpr int kScanNumberLast = 11;
constexpr int kScanTab = 15;
constexpr int kScanT = 20;
constexpr int kScanEnter = 28;
constexpr int kScanQuote = 40;
constexpr int kScanShiftLeft = 42;
constexpr int kScanM = 50;
constexpr int kScanSlash = 53;
constexpr int kScanShiftRight = 54;
constexpr int kScanCtrl = 29;
constexpr int kScanAlt = 56;
constexpr int kScanHome = 71;
constexpr int kScanUp = 72;
constexpr int kScanPageUp = 73;
constexpr int kScanKeypadMinus = 74;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanEnd = 79;
constexpr int kScanDown = 80;
constexpr int kScanPageDown = 81;
constexpr int kScanF11 = 87;
constexpr int kScanF12 = 88;

constexpr std::uint32_t kLongestFrame = 10000000;  // 1000 s: a stalled clock reads as one long frame

// Time of the previous build, shared by the play and chat builds, so switching between them does
// not produce a long frame. 0 means no build has run.
std::uint64_t g_lastBuildTime = 0;

// Virtual keys of the scan codes 1..99 for the checked reads; 0 where none.
int VirtualKeyOfScanCode(int code) {
    // Indexed by scan code, so 16 gives 'Q'. Both shift codes, 42 and 54, give VK_SHIFT, so a read
    // by virtual key does not tell them apart.
    static const int kTable[100] = {
        0, VK_ESCAPE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS, VK_BACK, VK_TAB,
        'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6, VK_RETURN, VK_CONTROL, 'A', 'S',
        'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7, VK_OEM_3, VK_SHIFT, VK_OEM_5, 'Z', 'X', 'C', 'V',
        'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_SHIFT, VK_MULTIPLY, VK_MENU, VK_SPACE,
        VK_CAPITAL, VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3, VK_F1 + 4, VK_F1 + 5, VK_F1 + 6, VK_F1 + 7,
        VK_F1 + 8, VK_F1 + 9, VK_NUMLOCK, VK_SCROLL, VK_HOME, VK_UP, VK_PRIOR, VK_SUBTRACT, VK_LEFT, VK_CLEAR,
        VK_RIGHT, VK_ADD, VK_END, VK_DOWN, VK_NEXT, VK_INSERT, VK_DELETE, 0, 0, VK_OEM_102, VK_F1 + 10,
        VK_F1 + 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    return code >= 0 && code < 100 ? kTable[code] : 0;
}

// The high bit reports that the key is down now; the other bits are ignored.
bool PhysicallyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// Ctrl and Alt count as modifiers only while their options are on; otherwise they can be bound
// like other keys.
bool IsModifierKey(int code) {
    return (code == kScanCtrl && Input().ctrlModifier) || (code == kScanAlt && Input().altModifier);
}

// Mouse slot of a mouse key code 100..104.
int MouseSlot(int code) {
    static const int kSlots[5] = {4, 5, 7, 8, 9};
    // The index is not checked here, so callers must test IsMouseCode first.
    return kSlots[code - kKeyLeftMouse];
}

bool IsMouseCode(int code) { return code >= kKeyLeftMouse && code <= kKeyMouse5; }

// While the cursor is shown, the left, right and middle buttons belong to the interface; the two
// extra buttons still reach the game.
bool CursorHidesButton(int code) { return code <= kKeyMiddleMouse && MouseInput::cursorShown != 0; }

// The binding of an action when it may be read at all.
const KeyBinding* ReadableBinding(int action) {
    // The range check comes before the array access. Without focus no binding can be read, so the
    // actions give 0.
    if (action < 0 || action >= kActionCount || !MouseWindowHasFocus()) return nullptr;
    const KeyBinding& binding = Input().keyBindings[action];
    if (binding.key == kKeyUnbound || IsModifierKey(binding.key)) return nullptr;
    return &binding;
}

// Takes 64 bits so that a large unsigned held time is not seen as negative. With a frame of 160, a
// key held for 500 gives 160; with a frame of 0 even a pressed flag becomes 0.
std::int32_t Clamp(std::int64_t value, std::int32_t frame) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, frame));
}

// The frame's time stamp and duration, taken when the build starts.
std::int32_t StartFrame() {
    const std::uint64_t now = GetTime();
    // The first build and a clock that ran backwards give 0 instead of a huge unsigned difference.
    const std::uint64_t delta = g_lastBuildTime == 0 || now < g_lastBuildTime ? 0 : now - g_lastBuildTime;
    g_lastBuildTime = now;
    Input().frameTime = static_cast<std::uint32_t>(now);
    return static_cast<std::int32_t>(std::min<std::uint64_t>(delta, kLongestFrame));
}

// Fills a cell from a pressed-flag read.
void Pressed(CommandInput& input, int cell, int action, int mask) {
    input[cell] = Clamp(ActionPressed(action, mask), input.frameDuration);
}

void HeldTime(CommandInput& input, int cell, int action, int mask) {
    input[cell] = Clamp(ActionHeldTime(mask, action), input.frameDuration);
}

std::int32_t Held(const CommandInput& input, int action) {
    return Clamp(ActionHeld(action, false), input.frameDuration);
}

// The modifier rows: 1 for the first key, 2 for the second (which wins).
std::int32_t PairCell(int first, int second) {
    // Both keys are read before choosing, so neither read is skipped when the other key wins.
    const int a = KeyPressedSince(first);
    const int b = KeyPressedSince(second);
    return b != 0 ? 2 : (a != 0 ? 1 : 0);
}

void CaptureKey(CommandInput& input) {
    const int key = TakeLastPressedKey();
    // Shift and active modifiers do not end the capture: the request stays set, and they count
    // through the mask of the key that follows.
    if (key <= 0 || key == kScanShiftLeft || key == kScanShiftRight || IsModifierKey(key)) return;
    input[kCellCapturedKey] = key;
    input[kCellCapturedMask] = GetModifierMask();
    Input().keyCaptureRequested = 0;
    // Keeps the captured key from also triggering its present action in this same build.
    ClearKeyStates();
}

// The world build's pressed and held-time cells, in their reading order.
struct ActionCell {
    int cell;
    int action;
    bool heldTime;
};

// Each row is cell, action and whether the held time is stored: {46, 61, true} puts the held time
// of action 61 in cell 46, while {103, 79, false} puts the pressed flag of action 79 in cell 103.
constexpr ActionCell kActionCells[] = {
    {46, 61, true},  {103, 79, false}, {104, 81, false}, {105, 82, false}, {65, 36, false}, {66, 34, false},
    {99, 71, false}, {85, 31, false},  {106, 84, false}, {81, 30, false},  {86, 32, false}, {82, 28, false},
    {83, 40, false}, {84, 41, false},  {87, 29, false},  {39, 37, false},  {88, 38, false}, {56, 42, false},
    {89, 43, false}, {6, 10, false},   {61, 26, false},  {62, 25, false},  {63, 24, false}, {101, 72, false},
    {60, 35, false}, {64, 27, false},  {23, 22, false},  {24, 19, false},  {38, 21, false}, {13, 11, false},
    {20, 18, false}, {69, 45, false},  {70, 46, false},  {71, 47, false},  {72, 48, false}, {73, 49, false},
    {74, 50, false}, {75, 51, false},  {76, 52, false},  {41, 53, false},  {42, 54, false}, {43, 55, false},
    {44, 56, false}, {11, 5, true},    {14, 12, true},   {15, 13, true},   {16, 14, true},  {47, 44, true},
    {4, 4, true},    {57, 57, false},  {77, 58, false},  {78, 59, false},  {79, 60, false}, {80, 65, false},
    {91, 62, false}, {92, 63, false},  {93, 64, false},  {94, 66, false},  {95, 67, false}, {96, 68, false},
    {97, 69, false}, {98, 70, false},
};

}  // namespace

int ActionPressed(int action, int mask) {
    const KeyBinding* binding = ReadableBinding(action);
    // The modifiers must match exactly: a binding without modifiers does not fire while Shift is
    // held.
    if (binding == nullptr || binding->mask != mask) return 0;
    const int code = binding->key;
    if (code < kKeyLeftMouse) {
        const int pressed = KeyPressedSince(code);
        // The result is dropped; the call is made for its effect on the key's recorded held time.
        // ActionHeldTime does the same with the pressed flag.
        KeyHeldTime(code);
        return pressed;
    }
    if (!IsMouseCode(code)) return 0;
    // Read before the cursor test, so a click made over the interface is still taken from the
    // mouse state although the action gets 0.
    const int pressed = MousePressedSince(MouseSlot(code));
    return CursorHidesButton(code) ? 0 : pressed;
}

std::uint32_t ActionHeldTime(int mask, int action) {
    const KeyBinding* binding = ReadableBinding(action);
    if (binding == nullptr || binding->mask != mask) return 0;
    const int code = binding->key;
    if (code < kKeyLeftMouse) {
        const std::uint32_t held = KeyHeldTime(code);
        KeyPressedSince(code);
        return held;
    }
    if (!IsMouseCode(code) || CursorHidesButton(code)) return 0;
    return MouseHeldTime(MouseSlot(code));
}

// Unlike the two reads above, this one ignores the binding's modifiers, so a caller to whom they
// matter must check them itself. ignoreCursor lifts only the block by a shown cursor; a left or
// right press that is already taken still gives 0.
std::uint32_t ActionHeld(int action, bool ignoreCursor) {
    const KeyBinding* binding = ReadableBinding(action);
    if (binding == nullptr) return 0;
    const int code = binding->key;
    if (code < kKeyLeftMouse) return KeyHeldTimeChecked(code, VirtualKeyOfScanCode(code));
    if (!IsMouseCode(code)) return 0;
    const bool cursorBlocks = MouseInput::cursorShown != 0 && !ignoreCursor;
    if (code == kKeyLeftMouse && (cursorBlocks || LeftPressTaken())) return 0;
    if (code == kKeyRightMouse && (cursorBlocks || RightPressTaken())) return 0;
    if (code == kKeyMiddleMouse && cursorBlocks) return 0;
    return MouseHeldTime(MouseSlot(code));
}

void BuildWorldInput(CommandInput& input, QuickBindInput& quickBinds) {
    // The modifiers are the physical keys, read whether or not the window
    // has focus.
    input.modifiers = GetModifierMask();
    // Without focus only the modifiers are filled in; the other cells keep what the caller put
    // there.
    if (!MouseWindowHasFocus()) return;
    if (Input().keyCaptureRequested) CaptureKey(input);
    // The keypad always sends its navigation keys.
    SetKeyToggled(VK_NUMLOCK, false);

    const int mask = input.modifiers;
    // With a modifier these keys move through history and the line. The movement cells further
    // down are filled only without one, so the same press does not do both.
    if (mask != 0) {
        input[kCellHistoryOlder] = KeyPressedSince(kScanUp);
        input[kCellHistoryNewer] = KeyPressedSince(kScanDown);
        input[kCellLineLeft] = PairCell(kScanLeft, kScanHome);
        input[kCellLineRight] = PairCell(kScanRight, kScanEnd);
    }
    input[kCellScreenshot] = KeyPressedSince(kScanKeypadMinus);
    input[kCellFlyToggle] = KeyPressedSince(kScanF12);
    input[kCellNextCameraMode] = KeyPressedSince(kScanF11);
    Pressed(input, kCellToggleInterface, 80, mask);
    input[kCellEscape] = KeyPressedSince(kScanEscape);
    for (const ActionCell& entry : kActionCells) {
        if (entry.heldTime)
            HeldTime(input, entry.cell, entry.action, mask);
        else
            Pressed(input, entry.cell, entry.action, mask);
    }
    // The second binding is tried only when the first gave nothing, so it cannot overwrite a press
    // with 0.
    if (input[kCellRunLock] == 0) Pressed(input, kCellRunLock, kActionRunLock2, mask);
    BuildQuickBindInput(quickBinds, mask);

    input[kCellMouseLookHeld] = ActionHeld(kActionMouseLookToggle, true) != 0 ? 1 : 0;
    const KeyBinding& look = Input().keyBindings[kActionMouseLookToggle];
    const KeyBinding& pan = Input().keyBindings[kActionMousePan];
    // Worked out from the bindings in each focused build, whether or not a button is down, so a
    // changed binding takes effect at the next one.
    MouseInput::lookButtons[0] = look.key == kKeyLeftMouse || pan.key == kKeyLeftMouse;
    MouseInput::lookButtons[1] = look.key == kKeyRightMouse || pan.key == kKeyRightMouse;
    // Mouse look wins over panning: the pan binding is read only when look is not held.
    if (input[kCellMouseLookHeld] == 0) input[kCellMousePanHeld] = ActionHeld(kActionMousePan, true) != 0 ? 1 : 0;
    // Panning also counts as mouse look, so code that tests the look cell covers both.
    if (input[kCellMousePanHeld] != 0) {
        input[kCellMouseLookHeld] = 1;
        input[kCellPanCamera] = 1;
    }

    const bool strafe = ActionHeld(kActionStrafeToggle, true) != 0;
    HeldTime(input, kCellWalk, kActionWalk, mask);
    // Held does not compare modifiers, so this test is what stops movement while one is down.
    if (mask == 0) {
        if (strafe) {
            // The longer of the two bindings is used, not their sum, so holding both does not
            // exceed the frame. With strafe held, left and right slide and the turn cells are not
            // filled.
            input[kCellForward] = std::max(Held(input, kActionForward), Held(input, kActionForward2));
            input[kCellBack] = std::max(Held(input, kActionBack), Held(input, kActionBack2));
            input[kCellSlideLeft] = std::max(Held(input, kActionLeft), Held(input, kActionSlideLeft));
            input[kCellSlideRight] = std::max(Held(input, kActionSlideRight), Held(input, kActionRight));
        } else {
            input[kCellSlideLeft] = Held(input, kActionSlideLeft);
            input[kCellSlideRight] = Held(input, kActionSlideRight);
            input[kCellForward] = std::max(Held(input, kActionForward), Held(input, kActionForward2));
            input[kCellBack] = std::max(Held(input, kActionBack), Held(input, kActionBack2));
            input[kCellTurnLeft] = Held(input, kActionLeft);
            input[kCellTurnRight] = Held(input, kActionRight);
        }
    }
    // Scan codes 2..11 give slots 1..10, the 0 key being 10. If several were pressed, the highest
    // code wins.
    for (int code = kScanNumberFirst; code <= kScanNumberLast; ++code)
        if (KeyPressedSince(code) != 0) input[kCellNumberSlot] = code - 1;

    for (int code : {kScanUp, kScanDown, kScanLeft, kScanRight, kScanHome, kScanEnd}) KeyPressedSince(code);
    // Reads each key once more and drops the results, so presses that no cell used do not turn up
    // in a later build. This must stay after all other key reads.
    for (int code = 1; code < 100; ++code) {
        KeyPressedSince(code);
        KeyHeldTime(code);
    }
}

void BuildWaitInput(CommandInput& input) {
    // Cleared before the focus test, so an unfocused window yields an empty record. Frame duration
    // is not set, and the values below are not limited by it.
    input = CommandInput{};
    if (!MouseWindowHasFocus()) return;
    struct FixedKey {
        int cell;
        int code;
    };
    // These keys are fixed and ignore the player's bindings; only the action read at the end
    // follows a binding.
    static constexpr FixedKey kKeys[] = {{18, kScanQuote}, {19, kScanSlash}, {20, kScanM},     {30, kScanTab},
                                         {31, kScanLeft},  {32, kScanRight}, {33, kScanUp},    {34, kScanDown},
                                         {35, kScanEnter}, {41, kScanPageUp}, {42, kScanPageDown},
                                         {kCellWaitEscape, kScanEscape}};
    for (const FixedKey& key : kKeys) input[key.cell] = KeyPressedSince(key.code);
    // A held time, where the keys above give pressed flags.
    input[kCellTorch] = static_cast<std::int32_t>(KeyHeldTime(kScanT));
    input[65] = ActionPressed(36, 0);
}

void BuildChatEntryInput(CommandInput& input) {
    const std::int32_t frame = input.frameDuration;
    input.modifiers = GetModifierMask();
    // Only Shift alone selects history and line keys; Shift with another modifier falls through to
    // movement. Home and End win over the arrows, as in PairCell.
    if (input.modifiers == kModifierShift) {
        input[kCellHistoryOlder] = PhysicallyDown(VK_UP) ? 1 : 0;
        input[kCellHistoryNewer] = PhysicallyDown(VK_DOWN) ? 1 : 0;
        input[kCellLineLeft] = PhysicallyDown(VK_HOME) ? 2 : (PhysicallyDown(VK_LEFT) ? 1 : 0);
        input[kCellLineRight] = PhysicallyDown(VK_END) ? 2 : (PhysicallyDown(VK_RIGHT) ? 1 : 0);
        return;
    }
    // The physical state has no duration, so a key that is down counts for the whole frame. The
    // arrows thus still move the player while typing.
    input[kCellForward] = PhysicallyDown(VK_UP) ? frame : 0;
    input[kCellBack] = PhysicallyDown(VK_DOWN) ? frame : 0;
    input[kCellTurnLeft] = PhysicallyDown(VK_LEFT) ? frame : 0;
    input[kCellTurnRight] = PhysicallyDown(VK_RIGHT) ? frame : 0;
}

void ApplyMouseLook(CommandInput& input) {
    // -1 in both cells means the mouse sets no direction. Sensitivity 3 turns mouse look off.
    if (!MouseWindowHasFocus() || MouseInput::cursorShown != 0 || MouseInput::sensitivity == 3) {
        input[kCellLookHeading] = -1;
        input[kCellLookPitch] = -1;
        Input().mouseLookActive = 0;
        return;
    }
    // Travel starts again from 0 whenever mouse look resumes after a break.
    if (!Input().mouseLookActive) MouseInput::lookTravel = 0;
    Input().mouseLookActive = 1;
    RECT client{};
    POINT cursor{};
    HWND window = GetFocus();
    GetClientRect(window, &client);
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    const int centreX = static_cast<int>(client.right) / 2;
    const int centreY = static_cast<int>(client.bottom) / 2;
    const int dx = static_cast<int>(cursor.x) - centreX;
    const int dy = static_cast<int>(cursor.y) - centreY;
    // Adds the straight distance from the centre, without its fraction: 3 across and 4 down add 5.
    MouseInput::lookTravel += static_cast<std::int32_t>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));

    const int sensitivity = MouseInput::sensitivity;
    // Turning by keys takes precedence, and the heading is then -1.
    if (input[kCellTurnLeft] == 0 && input[kCellTurnRight] == 0) {
        const PlayerMotion* motion = Session().records.motion;
        int heading = (CameraGetAngle() + (motion != nullptr ? motion->heading : 0)) % 4096;
        // An offset of 30 turns by 30, 20 or 15 at sensitivity 0, 1 or 2. The result wraps within
        // 0..4095, so 4090 plus 20 becomes 14.
        heading += sensitivity == 0 ? dx : (sensitivity == 1 ? 2 * dx / 3 : dx / 2);
        if (heading > 4095) heading -= 4096;
        if (heading < 0) heading += 4096;
        Input().mouseLookHeading = input[kCellLookHeading] = heading;
    } else {
        Input().mouseLookHeading = input[kCellLookHeading] = -1;
    }
    if (MouseInput::lookMode == 0) {
        Input().mouseLookPitch = input[kCellLookPitch] = -1;
    } else {
        const GroundTargetState& target = Session().groundTarget;
        const PlayerState* state = Session().records.state;
        // While a ground target is being placed, the vertical movement changes its distance
        // instead of the camera pitch. The limits 100..1700 match distances 0..1600 or camera
        // pitches -800..800.
        int pitch = target.placing != 0 ? static_cast<int>(target.distance) + 100
                                        : (state != nullptr ? state->cameraPitch : 0) + 900;
        const int divisor = sensitivity + 2;
        // An offset of 12 moves the pitch by 6, 4 or 3 at sensitivity 0, 1 or 2. Look modes other
        // than 1 reverse the direction.
        pitch += MouseInput::lookMode == 1 ? dy / divisor : -dy / divisor;
        Input().mouseLookPitch = input[kCellLookPitch] = std::clamp(pitch, 100, 1700);
    }
    // Back to the centre, so the next offset is only the movement since this frame; otherwise the
    // same offset would be added again each time.
    MouseInput::SetCursorClientPos(centreX, centreY);
}

void BuildQuickBindInput(QuickBindInput& quickBinds, int mask) {
    quickBinds = QuickBindInput{};
    int count = 0;
    for (const QuickBindEntry& bind : Input().quickBinds) {
        if (count == kQuickBindInputCount) break;
        // The key is read last, so a bind that is disabled or needs other modifiers does not use
        // up the press.
        if (bind.key == 0 || bind.disabled || bind.mask != mask || KeyPressedSince(bind.key) == 0) continue;
        quickBinds.bank[count] = bind.bank;
        quickBinds.slot[count] = bind.slot;
        quickBinds.quickbar[count] = bind.quickbar;
        ++count;
    }
}

void BuildInputRecord(InputRecord& record, CommandRecord& commands) {
    record = CommandInput{};
    commands = QuickBindInput{};
    record.frameDuration = StartFrame();
    BuildWorldInput(record, commands);
}

void BuildChatModeInputRecord(InputRecord& record) {
    record = CommandInput{};
    record.frameDuration = StartFrame();
    BuildChatEntryInput(record);
}

void BuildKeyboardInputRecord(InputRecord& record) {
    BuildWaitInput(record);
    // Copied at this moment; a later change to the Escape cell does not reach leaveRequest.
    record.leaveRequest = record[kCellWaitEscape];
}

void ApplyCommandKeys(CommandRecord& commands) { UseQuickBindKeys(commands); }

void UseQuickBindKeys(const QuickBindInput& quickBinds) {
    for (int i = 0; i < kQuickBindInputCount; ++i) {
        const int bank = quickBinds.bank[i];
        const int slot = quickBinds.slot[i];
        const int quickbar = quickBinds.quickbar[i];
        // Entries outside banks 1..10, slots 0..9 or quickbars 0..2 are skipped, and the loop goes
        // on to the rest.
        if (bank >= 1 && bank <= 10 && slot >= 0 && slot <= 9 && quickbar >= 0 && quickbar <= 2)
            Interface().useQuickbarSlot(quickbar, bank, slot);
    }
}
