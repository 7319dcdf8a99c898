/*
 * Feeds timed key and mouse button messages into the input state and checks what a frame then
 * reads: presses, hold times, clicks and double clicks. Messages carry their own times, while
 * holds still running are measured up to Input().frameTime. Reading mostly consumes, so a second
 * read of the same press or hold gives zero, and the order of the reads matters. The state is
 * global, which is why tests clear it first and put back what they changed.
 */
#include "game/play/input/input_state.h"
#include "game/play/input/key_states.h"
#include "game/play/input/mouse_input.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/render_setup.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "tests/support/headless_renderer.h"

#include <gtest/gtest.h>

namespace {

// This bit in a key message's code marks a release; without it the message is a press.
constexpr int kUp = 0x8000;

class KeyStates : public ::testing::Test {
protected:
    void SetUp() override { ClearKeyStates(); }
    void TearDown() override { ClearKeyStates(); }
};

TEST_F(KeyStates, PressAndReleaseBetweenFramesCountOnceWithTheirWholeHold) {
    OnKeyMessage(1000, 30);
    OnKeyMessage(1500, 30 | kUp);
    Input().frameTime = 2000;
    EXPECT_EQ(KeyPressedSince(30), 1);
    EXPECT_EQ(KeyPressedSince(30), 0);
    // The hold runs from 1000 to 1500 by the messages' times; the frame time of 2000 does not
    // lengthen it.
    EXPECT_EQ(KeyHeldTime(30), 500u);
    EXPECT_EQ(KeyHeldTime(30), 0u);

    // The same press read by the checked form counts half.
    OnKeyMessage(3000, 30);
    OnKeyMessage(3500, 30 | kUp);
    EXPECT_EQ(KeyHeldTimeChecked(30, 'A'), 250u);
}

TEST_F(KeyStates, AHeldKeyReportsTheTimeOfEachFrameAndRepeatsDoNotRestartIt) {
    OnKeyMessage(1000, 72);
    Input().frameTime = 1300;
    EXPECT_EQ(KeyHeldTime(72), 300u);
    OnKeyMessage(1400, 72);  // auto-repeat
    EXPECT_EQ(KeyPressedSince(72), 1);
    Input().frameTime = 1600;
    // Counted from the last read at 1300 to 1600. Had the repeat at 1400 restarted the hold, this
    // would be 200.
    EXPECT_EQ(KeyHeldTime(72), 300u);
    EXPECT_TRUE(IsKeyHeld(72));
    OnKeyMessage(1700, 72 | kUp);
    Input().frameTime = 1900;
    // The rest of the hold ends with the release: 1700 less the last read at 1600, not the frame's
    // 1900.
    EXPECT_EQ(KeyHeldTime(72), 100u);
    EXPECT_FALSE(IsKeyHeld(72));
}

TEST_F(KeyStates, LastPressedKeyIsTakenOnceAndOutOfRangeReadsAreZero) {
    OnKeyMessage(10, 57);
    OnKeyMessage(20, 57);
    OnKeyMessage(30, 57 | kUp);
    EXPECT_EQ(TakeLastPressedKey(), 57);
    EXPECT_EQ(TakeLastPressedKey(), 0);
    Input().frameTime = 100;
    EXPECT_EQ(KeyHeldTime(57), 0u);  // taking the key clears its hold time
    // Codes run from 0 to 255, so 256 is the first one past the end.
    for (int code : {-1, 256, 100000}) {
        EXPECT_EQ(KeyPressedSince(code), 0);
        EXPECT_EQ(KeyHeldTime(code), 0u);
        EXPECT_EQ(KeyHeldTimeChecked(code, 'A'), 0u);
    }
    // 0x1FF is key 0xFF with a higher bit that has to be ignored; 0x8000 is not set, so it is a
    // press.
    OnKeyMessage(40, 0x1FF);  // only the low byte is the scan code
    EXPECT_EQ(KeyPressedSince(0xFF), 1);
    ClearKeyStates();
    EXPECT_FALSE(IsKeyHeld(0xFF));
}

TEST(MouseClicks, ClickRegionsMatchStrictlyInsideAndAreBounded) {
    MouseInput::ClearEvents();
    ClearMouseButtons();
    ASSERT_EQ(AddClickRegion(0, 0, 800, 600, 30, 7), 0);
    struct Case {
        int x, y, region;
    };
    // The edges do not belong to the region: 0 and 800 miss, 1 and 799 hit.
    const Case cases[] = {{0, 10, -1}, {10, 0, -1}, {1, 1, 30}, {799, 599, 30}, {800, 10, -1}};
    for (const Case& c : cases) {
        // Event codes 0 and 1 are the left button going down and up; a click needs both.
        MouseInput::OnButtonEvent(POINT{c.x, c.y}, 100, 0);
        MouseInput::OnButtonEvent(POINT{c.x, c.y}, 200, 1);
        ClickRecord click;
        EXPECT_EQ(TakeClick(click), c.region) << c.x << "," << c.y;
        if (c.region >= 0) {
            EXPECT_EQ(click.kind, kLeftClick);
            EXPECT_EQ(click.regionValue, 7);
        }
    }
    // Region 0 was added above, so this fills the list up to its last index. One more is refused
    // with -1.
    for (int i = 1; i < kClickRegionCount; ++i) EXPECT_EQ(AddClickRegion(0, 0, 1, 1, 1, 0), i);
    EXPECT_EQ(AddClickRegion(0, 0, 1, 1, 1, 0), -1);
    MouseInput::ClearEvents();
}

TEST(MouseClicks, AClickLandsWhereTheButtonWentDownUnlessMouseLookTookIt) {
    MouseInput::ClearEvents();
    ClearMouseButtons();
    AddClickRegion(0, 0, 800, 600, 30, 0);
    MouseInput::OnButtonEvent(POINT{100, 100}, 1000, 3);
    MouseInput::OnButtonEvent(POINT{150, 100}, 2000, 4);
    ClickRecord click;
    ASSERT_EQ(TakeClick(click), 30);
    EXPECT_EQ(click.kind, kRightClick);
    // The press was at 100 and the release at 150; the press decides the place.
    EXPECT_EQ(click.x, 100);

    // From here on mouse look has the left button. A long hold alone prevents the click, and so
    // does a travel of 151 with a short hold.
    MouseInput::lookButtons[0] = 1;
    MouseInput::OnButtonEvent(POINT{10, 10}, 1000, 0);
    MouseInput::OnButtonEvent(POINT{10, 10}, 13000, 1);  // held 1.2 s
    EXPECT_EQ(TakeClick(click), -1);
    MouseInput::lookTravel = 151;
    MouseInput::OnButtonEvent(POINT{10, 10}, 1000, 0);
    MouseInput::OnButtonEvent(POINT{10, 10}, 1100, 1);
    EXPECT_EQ(TakeClick(click), -1);
    // Both values are shared by all mouse tests and would swallow later clicks if left set.
    MouseInput::lookTravel = 0;
    MouseInput::lookButtons[0] = 0;

    // A double click arrives as a single event with no release after it, and it is taken through
    // its own call.
    MouseInput::OnButtonEvent(POINT{20, 30}, 100, 5);  // right double click
    ASSERT_EQ(TakeDoubleClick(click), 30);
    EXPECT_EQ(click.kind, kRightDoubleClick);
    MouseInput::ClearEvents();
}

// Global because the main window hook below captures nothing.
HWND g_clickWindow = nullptr;

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The world draws at the renderer's size, stretched over the client area:
// in a window resized to 800 by 600 a click is matched and recorded in the
// picture's pixels, so that the world's picking finds what the picture
// shows under the pointer.
TEST(MouseClicks, AClickInAResizedWindowIsInThePicturesPixels) {
    HeadlessRenderer headless;
    if (!headless.Open(1024, 768)) GTEST_SKIP() << "no headless OpenGL context: " << headless.Error();
    ASSERT_NE(headless.Renderer(), nullptr);
    // The renderer is lent to the global rendering state and has to be taken back before the
    // headless renderer is closed.
    Rendering().renderer = headless.Renderer();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "MouseClicksTest";
    RegisterClass(windowClass);
    g_clickWindow = CreateWindowEx(0, "MouseClicksTest", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
    ASSERT_NE(g_clickWindow, nullptr);
    RenderHooks hooks;
    hooks.mainWindow = [] { return g_clickWindow; };
    SetRenderHooks(hooks);
    SetMouseWindow(g_clickWindow);
    MouseInput::ClearEvents();
    ClearMouseButtons();
    // The region covers the picture's size, not the window's, since clicks are matched after
    // scaling.
    AddClickRegion(0, 0, 1024, 768, 30, 0);

    MouseInput::OnButtonEvent(POINT{400, 300}, 1000, 0);
    MouseInput::OnButtonEvent(POINT{400, 300}, 1100, 1);
    ClickRecord click;
    ASSERT_EQ(TakeClick(click), 30);
    // 400 of 800 across becomes 512 of 1024, and 300 of 600 down becomes 384 of 768.
    EXPECT_EQ(click.x, 512);
    EXPECT_EQ(click.y, 384);
    MouseInput::OnButtonEvent(POINT{799, 599}, 2000, 5);
    ASSERT_EQ(TakeDoubleClick(click), 30);
    // 799 scales to 1022.72 and 599 to 766.72; the fractions are dropped.
    EXPECT_EQ(click.x, 1022);
    EXPECT_EQ(click.y, 766);

    MouseInput::ClearEvents();
    // The window is taken out of the mouse input and the hooks before it is destroyed, and its
    // class can be unregistered only once no window uses it.
    SetMouseWindow(nullptr);
    SetRenderHooks(RenderHooks{});
    DestroyWindow(g_clickWindow);
    g_clickWindow = nullptr;
    UnregisterClass("MouseClicksTest");
    Rendering().renderer = nullptr;
    headless.Close();
}

TEST(MouseClicks, ScreensSeeADoubleClickAsAPressOfItsButton) {
    // Event codes -1 (move), then down, up, double click of left, right,
    // middle and the two extra buttons.
    const int expected[] = {0, 3, 4, 3, 1, 2, 1, 5, 6, 5, 7, 8, 7, 9, 10, 9};
    // The codes start at -1, so the table index is one higher. In each group of three the double
    // click gives the same value as the press; codes outside -1 to 14 give -1.
    for (int code = kMouseMove; code <= 14; ++code) EXPECT_EQ(UiMouseCode(code), expected[code + 1]) << code;
    EXPECT_EQ(UiMouseCode(-2), -1);
    EXPECT_EQ(UiMouseCode(15), -1);
}

TEST(MouseClicks, HeldTimeOfAButtonSlot) {
    ClearMouseButtons();
    MouseInput::OnButtonEvent(POINT{1, 1}, 1000, 0);
    Input().frameTime = 1400;
    EXPECT_EQ(MouseHeldTime(kLeftButtonSlot), 400u);
    MouseInput::OnButtonEvent(POINT{1, 1}, 1600, 1);
    // The hold left since the last read is 200, from 1400 to 1600, and half of it is 100.
    EXPECT_EQ(MouseHeldTime(kLeftButtonSlot), 100u);  // a finished hold counts half
    EXPECT_EQ(MousePressedSince(kLeftButtonSlot), 1);
    EXPECT_EQ(MousePressedSince(kLeftButtonSlot), 0);
    // Slots outside the range read as not held.
    EXPECT_EQ(MouseHeldTime(11), 0u);
    EXPECT_EQ(MouseHeldTime(-1), 0u);
}

}  // namespace
