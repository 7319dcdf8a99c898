/*
 * Checks how SDL events turn into window messages, and how the cursor, message box and system
 * parameter calls answer without a real screen. The fixture creates a window on SDL's dummy video
 * driver and keeps the SDL id of that window. A test fills in an SDL event with this id, pushes it
 * onto SDL's queue and reads the result through PeekMessage. Reading does not dispatch, so a test
 * that wants default handling calls DispatchMessage or DefWindowProc itself. Key state and cursor
 * position carry over from one event to the next, which makes the order of events within a test
 * matter.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/cursor.h"
#include "platform/window/ime_context.h"
#include "platform/window/key_codes.h"
#include "platform/window/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/sdl_event_translator.h"
#include "platform/window/system_parameters.h"
#include "platform/window/video_system.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"

namespace {

// Leaves all messages to the default handling, which the close test relies on to get its window
// destroyed.
LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window on the dummy display; display events are pushed into the display's
// queue and come out of the pump as messages.
class DisplayInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it has to be set before the
        // window is created. The final 1 overwrites a value inherited from the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ResetMessageQueue();
        WNDCLASS windowClass;
        // Needed for the double-click rows of the mouse test: a window class without CS_DBLCLKS
        // gets plain button-down messages for a second click.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = PlainProc;
        windowClass.lpszClassName = "DisplayInputTest";
        RegisterClass(windowClass);
        hwnd_ = CreateWindowEx(0, "DisplayInputTest", "input", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr,
                               nullptr);
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_NE(hwnd_, nullptr);
        ASSERT_TRUE(VideoRunning());
        ASSERT_NE(GetDisplayWindow(hwnd_), nullptr);
        displayId_ = SDL_GetWindowID(GetDisplayWindow(hwnd_));
        // Throws away whatever creating and showing the window left in the queue, so that a test
        // can count exact messages from zero.
        Drain();
    }
    void TearDown() override {
        DestroyWindow(hwnd_);
        UnregisterClass("DisplayInputTest");
        StopVideo();
        ResetMessageQueue();
    }
    // Takes messages off until the queue is empty and returns them in order. The null window and
    // the 0, 0 range mean no filter. Nothing is dispatched, so a drained WM_SYSCOMMAND, for
    // example, has no effect on the window.
    std::vector<MSG> Drain() {
        std::vector<MSG> out;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) out.push_back(msg);
        return out;
    }
    // Sets the scancode but neither the key symbol nor the event's repeat field. The translation
    // therefore has to work from the scancode, and has to know by itself that a key was already
    // down.
    void Key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = displayId_;
        event.key.keysym.scancode = scancode;
        // SDL copies the event into its queue, so the local variable may go out of scope right
        // after the call.
        SDL_PushEvent(&event);
    }
    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // Builds the event without pushing it; the caller hands it to Push. SDL stores the window
    // event id in a Uint8 field, hence the cast.
    SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = displayId_;
        event.window.event = static_cast<Uint8>(id);
        return event;
    }
    HWND hwnd_ = nullptr;
    Uint32 displayId_ = 0;
};

// Sends keys one at a time and compares the complete lParam. Bits 0-15 hold the repeat count,
// 16-23 the scan code, bit 24 marks an extended key, bit 29 says Alt is held, bit 30 that the key
// was down before and bit 31 that it is being released. Releasing the right arrow thus gives
// 0xC14D0001: bits 31, 30 and 24, scan code 0x4D, count 1.
TEST_F(DisplayInputTest, KeysCarryTheirScanCodesAndFlags) {
    struct Case {
        SDL_Scancode scancode;
        bool down;
        UINT message;
        WPARAM key;
        std::uint32_t lParam;
    };
    // The rows build on each other and cannot be reordered freely. The second A press counts as a
    // repeat because the first was not released, and F4 arrives as a system key because left Alt
    // is still down from the row before. F10 is a system key even without Alt, so its bit 29 stays
    // clear. Right Ctrl reports the general VK_CONTROL and is told apart by the extended bit.
    const Case cases[] = {
        {SDL_SCANCODE_A, true, WM_KEYDOWN, 'A', 0x001E0001},
        {SDL_SCANCODE_A, true, WM_KEYDOWN, 'A', 0x401E0001},  // repeat: previously down
        {SDL_SCANCODE_A, false, WM_KEYUP, 'A', 0xC01E0001},
        {SDL_SCANCODE_RIGHT, true, WM_KEYDOWN, VK_RIGHT, 0x014D0001},
        {SDL_SCANCODE_RIGHT, false, WM_KEYUP, VK_RIGHT, 0xC14D0001},
        {SDL_SCANCODE_KP_ENTER, true, WM_KEYDOWN, VK_RETURN, 0x011C0001},
        {SDL_SCANCODE_RCTRL, true, WM_KEYDOWN, VK_CONTROL, 0x011D0001},
        {SDL_SCANCODE_RCTRL, false, WM_KEYUP, VK_CONTROL, 0xC11D0001},
        {SDL_SCANCODE_LALT, true, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {SDL_SCANCODE_F4, true, WM_SYSKEYDOWN, VK_F1 + 3, 0x203E0001},
        {SDL_SCANCODE_F4, false, WM_SYSKEYUP, VK_F1 + 3, 0xE03E0001},
        {SDL_SCANCODE_LALT, false, WM_SYSKEYUP, VK_MENU, 0xE0380001},
        {SDL_SCANCODE_F10, true, WM_SYSKEYDOWN, VK_F1 + 9, 0x00440001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.scancode, c.down);
        std::vector<MSG> got = Drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].hwnd, hwnd_);
        EXPECT_EQ(got[0].message, c.message);
        EXPECT_EQ(got[0].wParam, c.key);
        EXPECT_EQ(static_cast<std::uint32_t>(got[0].lParam), c.lParam);
    }
    // Releases F10, which the last row left pressed.
    Key(SDL_SCANCODE_F10, false);
    Drain();
}

// The text event arrives between press and release and must be tied to the press. No Shift is
// held, so the key alone would give 'a'; getting 'A' shows that the display's text was used.
TEST_F(DisplayInputTest, TextOfAKeyPressBecomesItsCharacterMessages) {
    Key(SDL_SCANCODE_A, true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = displayId_;
    std::strcpy(text.text.text, "A");
    Push(text);
    Key(SDL_SCANCODE_A, false);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(msg.message, WM_KEYDOWN);
    TranslateMessage(&msg);
    // TranslateMessage puts WM_CHAR ahead of the release that was already waiting, so the order is
    // character first, then WM_KEYUP.
    std::vector<MSG> rest = Drain();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].message, WM_CHAR);
    EXPECT_EQ(rest[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(rest[1].message, WM_KEYUP);

    // No text event is pushed for these keys, so their character has to come from the key itself.
    // The release is pushed after the check, which is why a single message is expected.
    for (SDL_Scancode control : {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        Key(control, true);
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        TranslateMessage(&msg);
        rest = Drain();
        ASSERT_EQ(rest.size(), 1u);
        EXPECT_EQ(rest[0].message, WM_CHAR);
        Key(control, false);
        Drain();
    }
}

TEST_F(DisplayInputTest, MouseMessagesInClientAndWheelInScreenCoordinates) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = displayId_;
    motion.motion.x = 10;
    motion.motion.y = 20;
    Push(motion);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(GetXParam(got[0].lParam), 10);
    EXPECT_EQ(GetYParam(got[0].lParam), 20);
    // The motion event also moves the cursor, which is kept in screen coordinates. Converting it
    // back to the client area must give the same 10, 20.
    POINT cursor;
    GetCursorPos(&cursor);
    POINT client = cursor;
    ScreenToClient(hwnd_, &client);
    EXPECT_EQ(client.x, 10);
    EXPECT_EQ(client.y, 20);

    struct Case {
        Uint8 button;
        Uint8 state;
        Uint8 clicks;
        UINT message;
        unsigned high;
    };
    // The last column is the high word of wParam, which names the X button (1 or 2) and is 0 for
    // the other buttons. A click count of 2 turns a press into the double-click message. The
    // middle button is released without an earlier press, so a release is expected to be passed on
    // by itself.
    const Case cases[] = {
        {SDL_BUTTON_LEFT, SDL_PRESSED, 1, WM_LBUTTONDOWN, 0},    {SDL_BUTTON_LEFT, SDL_RELEASED, 1, WM_LBUTTONUP, 0},
        {SDL_BUTTON_LEFT, SDL_PRESSED, 2, WM_LBUTTONDBLCLK, 0},  {SDL_BUTTON_RIGHT, SDL_PRESSED, 1, WM_RBUTTONDOWN, 0},
        {SDL_BUTTON_MIDDLE, SDL_RELEASED, 1, WM_MBUTTONUP, 0},   {SDL_BUTTON_X1, SDL_PRESSED, 1, WM_XBUTTONDOWN, 1},
        {SDL_BUTTON_X2, SDL_PRESSED, 2, WM_XBUTTONDBLCLK, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SDL_Event button{};
        button.type = c.state == SDL_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        button.button.windowID = displayId_;
        button.button.button = c.button;
        button.button.state = c.state;
        button.button.clicks = c.clicks;
        button.button.x = 5;
        button.button.y = 6;
        Push(button);
        got = Drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].message, c.message);
        EXPECT_EQ(HiWord(got[0].wParam), c.high);
        EXPECT_EQ(got[0].lParam, MakeLParam(5, 6));
    }

    for (int steps : {1, -2}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.windowID = displayId_;
        wheel.wheel.y = steps;
        Push(wheel);
        got = Drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
        // One wheel step is 120 units, and the high word is unsigned. For -2 steps it holds 65296,
        // which the cast to 16 signed bits turns back into -240.
        EXPECT_EQ(static_cast<std::int16_t>(HiWord(got[0].wParam)), steps * 120);
        GetCursorPos(&cursor);
        // Wheel messages carry the cursor's screen position rather than a client position, so the
        // value is compared without ScreenToClient.
        EXPECT_EQ(GetXParam(got[0].lParam), cursor.x);
    }
}

TEST_F(DisplayInputTest, WindowEventsBecomeActivationFocusSizeAndCloseMessages) {
    struct Case {
        SDL_WindowEventID id;
        std::vector<UINT> messages;
        WPARAM firstWParam;
    };
    // Messages are compared as complete ordered lists, so an extra or swapped message fails too.
    // The close row does not destroy the window, because Drain never dispatches the command.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, {WM_ACTIVATE, WM_SETFOCUS}, WA_ACTIVE},
        {SDL_WINDOWEVENT_FOCUS_LOST, {WM_ACTIVATE, WM_KILLFOCUS}, WA_INACTIVE},
        {SDL_WINDOWEVENT_MINIMIZED, {WM_SIZE}, SIZE_MINIMIZED},
        {SDL_WINDOWEVENT_RESTORED, {WM_SIZE}, SIZE_RESTORED},
        {SDL_WINDOWEVENT_CLOSE, {WM_SYSCOMMAND}, SC_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Push(WindowEvent(c.id));
        std::vector<MSG> got = Drain();
        std::vector<UINT> messages;
        for (const MSG& msg : got) messages.push_back(msg.message);
        EXPECT_EQ(messages, c.messages);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0].wParam, c.firstWParam);
    }
    // The default handling of the close command closes the window.
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(hwnd_));
}

TEST_F(DisplayInputTest, TypedTextStaysOnWithTheInputMethodDetached) {
    HIMC context = ImmCreateContext();
    ImmAssociateContext(hwnd_, context);
    // ImmAssociateContext returns the context that was attached before, here the one from the line
    // above. Passing null detaches it.
    EXPECT_EQ(ImmAssociateContext(hwnd_, nullptr), context);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Without a context a composition is not delivered.
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    edit.edit.windowID = displayId_;
    std::strcpy(edit.edit.text, "ka");
    Push(edit);
    EXPECT_TRUE(Drain().empty());
    ImmDestroyContext(context);
}

// Follows one composition from its first text to its result. The first edit produces a start
// message as well as the composition message; the final text produces the result, followed by the
// end message.
TEST_F(DisplayInputTest, InputMethodCompositionComesAsCompositionMessages) {
    HIMC context = ImmCreateContext();
    ImmAssociateContext(hwnd_, context);
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    edit.edit.windowID = displayId_;
    std::strcpy(edit.edit.text, "ka");
    Push(edit);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(got[1].message, WM_IME_COMPOSITION);
    EXPECT_EQ(got[1].lParam, GCS_COMPSTR);
    EXPECT_EQ(GetImeCompositionString(GCS_COMPSTR), "ka");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = displayId_;
    // These two UTF-8 bytes are the character U+00E4. The result string holds it as the single
    // code page byte 0xE4.
    std::strcpy(text.text.text, "\xC3\xA4");
    Push(text);
    got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].lParam, GCS_RESULTSTR);
    EXPECT_EQ(got[1].message, WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(GetImeCompositionString(GCS_RESULTSTR), "\xE4");
    // The result becomes characters only through its default handling, so a
    // window that takes the result itself does not get it typed twice.
    DefWindowProc(hwnd_, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_CHAR);
    // Also guards against sign extension: 0xE4 read as a signed char is -28 and would fill the
    // upper bits of wParam.
    EXPECT_EQ(got[0].wParam, 0xE4u);
    ImmAssociateContext(hwnd_, nullptr);
    ImmDestroyContext(context);
}

TEST(WindowCursorTest, ShowCountAndClientScreenConversion) {
    // ShowCursor returns the count after the change, so subtracting 1 gives the count before the
    // test. From 0 the calls return 1, 0, -1 and 0; the cursor counts as shown while the number is
    // at least 0. The last call restores the starting count.
    int start = ShowCursor(true) - 1;
    EXPECT_EQ(ShowCursor(false), start);
    EXPECT_EQ(ShowCursor(false), start - 1);
    EXPECT_EQ(IsCursorShown(), start - 1 >= 0);
    EXPECT_EQ(ShowCursor(true), start);
    RECT clip{0, 0, 100, 50};
    ClipCursor(&clip);
    SetCursorPos(500, 500);
    POINT point;
    GetCursorPos(&point);
    // The right and bottom edges of a clip rectangle lie outside it, so 500, 500 is pulled back to
    // 99, 49.
    EXPECT_EQ(point.x, 99);
    EXPECT_EQ(point.y, 49);
    ClipCursor(nullptr);
    SetCursorPos(500, 500);
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 500);
}

TEST(WindowMessageBoxTest, HeadlessBoxesAnswerFromTheSetting) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Clears a value inherited from the environment, so that the first two boxes show the default
    // answers: OK for a plain box, No for a question.
    unsetenv("GAME_MESSAGEBOX_ANSWER");
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "Text", "Title", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Proceed?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    setenv("GAME_MESSAGEBOX_ANSWER", "yes", 1);
    EXPECT_EQ(MessageBox(nullptr, "Proceed?", "Question", MB_YESNO | MB_ICONQUESTION), IDYES);
    unsetenv("GAME_MESSAGEBOX_ANSWER");
    // Ends the capture begun above and returns what was written. The checks search for substrings,
    // so other output on stderr does no harm.
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Title\nText\n"), std::string::npos);
    EXPECT_NE(written.find("Question\nProceed?\n"), std::string::npos);
}

TEST(WindowSystemParametersTest, WhatIsWrittenReadsBack) {
    // Starts with a value different from the one written, so a read that leaves the variable alone
    // is noticed.
    UINT trails = 99;
    EXPECT_TRUE(SystemParametersInfo(SPI_SETMOUSETRAILS, 3, nullptr, 0));
    EXPECT_TRUE(SystemParametersInfo(SPI_GETMOUSETRAILS, 0, &trails, 0));
    EXPECT_EQ(trails, 3u);
    BOOL active = 1;
    EXPECT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0));
    EXPECT_TRUE(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
    EXPECT_EQ(active, 0);
    FILTERKEYS keys;
    keys.dwFlags = 0x7F;
    // The structure size travels in the second argument, and 24 must match sizeof(FILTERKEYS),
    // which is checked below.
    EXPECT_TRUE(SystemParametersInfo(SPI_SETFILTERKEYS, 24, &keys, 0));
    FILTERKEYS back;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETFILTERKEYS, 24, &back, 0));
    EXPECT_EQ(back.dwFlags, 0x7Fu);
    EXPECT_EQ(sizeof(FILTERKEYS), 24u);
    EXPECT_EQ(sizeof(STICKYKEYS), 8u);
    // A read without a buffer and an unknown action both report failure.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETSTICKYKEYS, 8, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0x9999, 0, nullptr, 0));
}

}  // namespace
