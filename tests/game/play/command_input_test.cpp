/*
 * Checks how key and pointer state becomes the cells of a CommandInput for one frame. Key messages
 * record when a key was pressed, a second table tells which keys are physically down, and the
 * builders combine both with the bindings, the modifiers and the frame's duration. Normal play,
 * chat entry, the waiting screen and mouse look each have a builder of their own. Presses are
 * consumed when they are read, and the tables are global, so the tests release or clear the keys
 * they used.
 */
#include "game/play/input/input_records.h"
#include "game/play/input/input_state.h"
#include "game/play/input/key_bindings.h"
#include "game/play/input/key_states.h"
#include "game/play/input/mouse_input.h"
#include "game/play/input/quick_binds.h"
#include "platform/window/cursor.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"

#include "tests/game/play/support/focused_window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Added to a scan code, this bit marks the message as a release.
constexpr int kUp = 0x8000;

// Arrow-key movement with a walk key bound with Ctrl, as a first run gives.
class WorldInput : public ::testing::Test {
protected:
    // W (scan code 17) is bound twice, plain for the second forward key and with Ctrl for walking,
    // so the tests can tell whether the modifier mask decides between them.
    void SetUp() override {
        Input().keyBindings = KeyBindingTable{};
        Input().keyBindings[kActionForward] = {72, 0};
        Input().keyBindings[kActionForward2] = {17, 0};
        Input().keyBindings[kActionBack] = {80, 0};
        Input().keyBindings[kActionLeft] = {75, 0};
        Input().keyBindings[kActionRight] = {77, 0};
        Input().keyBindings[kActionSlideLeft] = {16, 0};
        Input().keyBindings[kActionStrafeToggle] = {30, 0};
        Input().keyBindings[kActionWalk] = {17, kModifierCtrl};
        Input().keyBindings[kActionJump] = {57, kModifierShift};
        Input().ctrlModifier = 1;
        Input().altModifier = 1;
    }
    void TearDown() override {
        Input().keyBindings = KeyBindingTable{};
        Input().quickBinds = QuickBindTable{};
        Input().ctrlModifier = Input().altModifier = 0;
    }

    // One frame of the given duration: keys pressed at its start (and held
    // physically) read at its end.
    CommandInput Frame(std::initializer_list<std::pair<int, int>> keys, std::int32_t duration = 160) {
        // A key needs both entries: the message gives the time of the press, and the virtual key
        // tells that it is still held. The messages carry the time before now_ advances, so a key
        // pressed here has been held for exactly one frame.
        for (const auto& [scan, virtualKey] : keys) {
            OnKeyMessage(now_, scan);
            if (virtualKey != 0) SetKeyDown(virtualKey, true);
        }
        now_ += static_cast<std::uint32_t>(duration);
        Input().frameTime = now_;
        CommandInput input;
        input.frameDuration = duration;
        QuickBindInput quick;
        BuildWorldInput(input, quick);
        quick_ = quick;
        return input;
    }
    void Release(int scan, int virtualKey) {
        OnKeyMessage(now_, scan | kUp);
        SetKeyDown(virtualKey, false);
    }

    FocusedWindow window_;
    std::uint32_t now_ = 100000;
    QuickBindInput quick_;
};

TEST_F(WorldInput, HeldMovementKeysFillTheirCellsClampedToTheFrame) {
    CommandInput input = Frame({{72, VK_UP}, {75, VK_LEFT}}, 2000);
    EXPECT_EQ(input[kCellForward], 2000);
    EXPECT_EQ(input[kCellTurnLeft], 2000);
    EXPECT_EQ(input[kCellBack], 0);
    // A key held longer than the frame (the tables saw its press earlier) is clamped.
    now_ += 3000;
    Input().frameTime = now_;
    // The keys have now been down for 5000, but a cell may not hold more than the 160 of its own
    // frame.
    CommandInput late;
    late.frameDuration = 160;
    QuickBindInput quick;
    BuildWorldInput(late, quick);
    EXPECT_EQ(late[kCellForward], 160);
    Release(72, VK_UP);
    Release(75, VK_LEFT);
}

TEST_F(WorldInput, ModifiedMovementKeysDoNotMoveAndModifiedBindingsNeedTheirExactMask) {
    SetKeyDown(VK_CONTROL, true);
    CommandInput input = Frame({{72, VK_UP}, {17, 'W'}});
    for (int cell : {0, 1, 2, 3, 9, 10}) EXPECT_EQ(input[cell], 0) << cell;
    EXPECT_EQ(input[kCellWalk], 160);  // walk is Ctrl+W
    EXPECT_EQ(input.modifiers, kModifierCtrl);  // the frame keeps them for its steps
    Release(72, VK_UP);
    Release(17, 'W');

    // Shift+Space jumps; with Ctrl held as well it does not.
    SetKeyDown(VK_SHIFT, true);
    // Ctrl is still down from the first half, so the mask is Shift with Ctrl and does not match
    // the jump binding, which wants Shift alone.
    input = Frame({{57, VK_SPACE}});
    EXPECT_EQ(input[kCellJump], 0);
    EXPECT_EQ(input.modifiers, kModifierShift | kModifierCtrl);
    Release(57, VK_SPACE);
    SetKeyDown(VK_CONTROL, false);
    input = Frame({{57, VK_SPACE}});
    EXPECT_EQ(input[kCellJump], 160);
    Release(57, VK_SPACE);
    SetKeyDown(VK_SHIFT, false);
}

TEST_F(WorldInput, StrafeSwitchTurnsTurnKeysIntoSlides) {
    // The turn key and the slide key both ask for a slide to the left, yet the cell holds 160 and
    // not their sum. Once the strafe key is up, the turn key still held turns again.
    CommandInput input = Frame({{30, 'A'}, {75, VK_LEFT}, {16, 'Q'}});
    EXPECT_EQ(input[kCellTurnLeft], 0);
    EXPECT_EQ(input[kCellSlideLeft], 160);
    Release(30, 'A');
    Release(16, 'Q');
    input = Frame({});
    EXPECT_EQ(input[kCellTurnLeft], 160);
    EXPECT_EQ(input[kCellSlideLeft], 0);
    Release(75, VK_LEFT);
}

TEST_F(WorldInput, NumberRowTakesTheHighestKeyAndNothingCarriesOver) {
    // Both keys are pressed and released before the frame is read, and they count all the same. Of
    // scan codes 5 and 3, the keys "4" and "2", the higher wins.
    OnKeyMessage(now_, 5);
    OnKeyMessage(now_, 5 | kUp);
    OnKeyMessage(now_, 3);
    OnKeyMessage(now_, 3 | kUp);
    CommandInput input = Frame({});
    EXPECT_EQ(input[kCellNumberSlot], 4);  // scan code 5 is the key "4"
    // A key with no binding pressed this frame is consumed too.
    OnKeyMessage(now_, 44);
    Frame({});
    EXPECT_EQ(KeyPressedSince(44), 0);
}

TEST_F(WorldInput, AKeyCaptureSkipsModifiersAndTakesTheNextRealKey) {
    Input().keyCaptureRequested = 1;
    // A modifier by itself leaves the request pending, so the capture can take the combination
    // that follows: scan code 33 together with the Shift mask.
    OnKeyMessage(now_, 42);  // Shift
    CommandInput input = Frame({});
    EXPECT_EQ(input[kCellCapturedKey], 0);
    EXPECT_EQ(Input().keyCaptureRequested, 1);
    SetKeyDown(VK_SHIFT, true);
    OnKeyMessage(now_, 33);
    input = Frame({});
    EXPECT_EQ(input[kCellCapturedKey], 33);
    EXPECT_EQ(input[kCellCapturedMask], kModifierShift);
    EXPECT_EQ(Input().keyCaptureRequested, 0);
    SetKeyDown(VK_SHIFT, false);
}

TEST_F(WorldInput, QuickBindsFireWithTheirExactMaskUpToTwenty) {
    // Even entries listen to key 60 and odd ones to 61. Entry 0 fires with bank 1 and slot 0 and
    // uses up key 60. Entry 1 is disabled and leaves key 61 for entry 3, which gives bank 1 + 3 =
    // 4 and quickbar 3 % 3 = 0. Nothing is left for a third.
    for (int i = 0; i < 25; ++i) Input().quickBinds[i] = QuickBindEntry{60 + (i % 2), 0, 1 + i % 10, i % 10, i % 3, 0};
    Input().quickBinds[1].disabled = 1;
    OnKeyMessage(now_, 60);
    OnKeyMessage(now_, 61);
    Frame({});
    EXPECT_EQ(quick_.bank[0], 1);
    EXPECT_EQ(quick_.slot[0], 0);
    // Entry 1 is disabled; the latch of key 60 was consumed by entry 0.
    EXPECT_EQ(quick_.bank[1], 4);
    EXPECT_EQ(quick_.quickbar[1], 0);
    EXPECT_EQ(quick_.bank[2], 0);
}

// In chat entry only the physical arrows move; with Shift alone they page and
// move the chat line instead, and the frame keeps the Shift.
TEST(ChatEntryInput, ArrowsMoveAndShiftTurnsThemToTheLine) {
    struct Case {
        std::vector<int> held;
        std::vector<std::pair<int, int>> cells;
        std::uint8_t modifiers;
    };
    // With Shift, Home and Left share one cell: Home asks for the start of the line with 2 and
    // wins over Left's single step of 1. W and Space do not move the player here.
    const Case cases[] = {
        {{VK_UP, VK_LEFT}, {{kCellForward, 160}, {kCellTurnLeft, 160}, {kCellHistoryOlder, 0}}, 0},
        {{'W', VK_SPACE}, {{kCellForward, 0}, {kCellJump, 0}}, 0},
        {{VK_SHIFT, VK_UP, VK_HOME, VK_LEFT},
         {{kCellForward, 0}, {kCellHistoryOlder, 1}, {kCellLineLeft, 2}, {kCellTurnLeft, 0}},
         kModifierShift},
        {{VK_SHIFT, VK_RIGHT}, {{kCellLineRight, 1}, {kCellTurnRight, 0}}, kModifierShift},
    };
    for (const Case& c : cases) {
        for (int key : c.held) SetKeyDown(key, true);
        CommandInput input;
        input.frameDuration = 160;
        BuildChatEntryInput(input);
        for (int key : c.held) SetKeyDown(key, false);
        for (const auto& [cell, value] : c.cells) EXPECT_EQ(input[cell], value) << "cell " << cell;
        EXPECT_EQ(input.modifiers, c.modifiers);
    }
}

TEST(WaitInput, EscapeAsksToLeaveOnlyWithFocus) {
    InputRecord record;
    {
        FocusedWindow window;
        OnKeyMessage(1, 1);
        BuildKeyboardInputRecord(record);
        EXPECT_NE(record.leaveRequest, 0);
        // The first record consumed the Escape press, so the same press does not ask twice.
        BuildKeyboardInputRecord(record);
        EXPECT_EQ(record.leaveRequest, 0);
    }
    OnKeyMessage(1, 1);
    BuildKeyboardInputRecord(record);
    EXPECT_EQ(record.leaveRequest, 0);
    // Drops the press made without focus, so that it cannot reach a later test.
    ClearKeyStates();
}

TEST(MouseLook, HeadingAndPitchFollowThePointerBySensitivity) {
    FocusedWindow window;
    struct Case {
        int sensitivity, lookMode, dx, dy, heading, pitch;
    };
    // Centre (512, 384); player heading 0, camera angle 0, pitch 0.
    const Case cases[] = {
        {0, 1, 10, 0, 10, 900},    {1, 1, 10, 0, 6, 900},   {2, 1, 10, 0, 5, 900},
        {2, 2, 0, 40, 0, 890},     {0, 1, -20, 0, 4076, 900}, {0, 0, 0, 40, 0, -1},
        {0, 1, 0, 3000, 0, 1700},
    };
    const int savedShown = MouseInput::cursorShown;
    MouseInput::cursorShown = 0;
    for (const Case& c : cases) {
        MouseInput::sensitivity = c.sensitivity;
        MouseInput::lookMode = c.lookMode;
        SetCursorPos(512 + c.dx, 384 + c.dy);
        CommandInput input;
        ApplyMouseLook(input);
        EXPECT_EQ(input[kCellLookHeading], c.heading) << c.sensitivity << " " << c.dx;
        EXPECT_EQ(input[kCellLookPitch], c.pitch) << c.lookMode << " " << c.dy;
    }
    // At sensitivity 3 mouse look is off: the heading cell gets -1 and the active flag is cleared.
    MouseInput::sensitivity = 3;
    CommandInput off;
    ApplyMouseLook(off);
    EXPECT_EQ(off[kCellLookHeading], -1);
    EXPECT_EQ(Input().mouseLookActive, 0);
    MouseInput::cursorShown = savedShown;
    MouseInput::sensitivity = 0;
    MouseInput::lookMode = 0;
}

}  // namespace
