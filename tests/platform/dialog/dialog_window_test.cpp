/*
 * Drives dialog windows, their fonts and their drawing surface on SDL's dummy video driver. Input
 * takes two routes: synthetic SDL events are pushed onto the queue and drained by the window's
 * message loop, or the mouse handlers are called directly. On both routes the window's procedure
 * records what it receives, and the test compares that record with an expected list. Painting is
 * checked by reading pixels back from a canvas. Queued events are addressed by window ID, so the
 * window has to be created before they are pushed.
 */
#include "platform/dialog/dialog_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Windows on SDL's dummy video driver: real windows that nobody sees.
class DialogWindowTest : public testing::Test {
protected:
    // SDL chooses its video driver when the subsystem starts, so this has to be set before that.
    // The last argument replaces a value already in the environment.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // SDL_PushEvent returns 1 only when the event was queued, so a filtered or failed push is
    // reported here. A failed ASSERT leaves just this helper; the calling test runs on.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    void Click(std::uint32_t window, int x, int y)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = window;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            Push(event);
        }
    }

    void Type(std::uint32_t window, const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        // Cuts the text to the event's fixed array and terminates it, so longer text would be
        // shortened without an error.
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        Push(event);
    }

    void CloseBox(std::uint32_t window)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        Push(event);
    }
};

TEST_F(DialogWindowTest, DummyDriverIsNoDisplay) { EXPECT_FALSE(DialogDisplayAvailable()); }

TEST_F(DialogWindowTest, MessagesReachTheWindowProcedure)
{
    // The program's own window keeps the video subsystem running.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    std::vector<std::pair<unsigned, std::uintptr_t>> messages;
    DialogWindow window;
    ASSERT_TRUE(window.Create("Test", 400, 120, [&](DialogWindow& w, unsigned message, std::uintptr_t p) {
        messages.emplace_back(message, p);
        if (message == kWmClose)
            w.Destroy();
    }));
    window.AddButton(7, 10, 10, 100, 24, "Seven", nullptr);
    window.AddButton(8, 120, 10, 100, 24, "Eight", nullptr);
    window.EnableButton(8, false);
    EXPECT_TRUE(window.IsButtonEnabled(7));
    EXPECT_FALSE(window.IsButtonEnabled(8));
    window.Show();

    std::uint32_t id = window.WindowId();
    ASSERT_NE(id, 0u);
    // Button 7 covers x 10 to 109 and y 10 to 33, button 8 starts at x 120, and (300, 100) is
    // inside the window but misses both.
    Click(id, 15, 20);      // button 7
    Click(id, 130, 20);     // button 8 is disabled
    Click(id, 300, 100);    // no button
    Click(id + 1000, 15, 20); // another window's click waits in the queue
    Type(id, "xY");
    CloseBox(id);
    window.RunMessageLoop();
    EXPECT_TRUE(window.IsDestroyed());

    // Text arrives as one kWmChar per character, and the order is that of the pushes. The clicks
    // on the disabled button, on bare background and for the other window leave no entry.
    std::vector<std::pair<unsigned, std::uintptr_t>> expected = {
        {kWmCommand, 7}, {kWmChar, 'x'}, {kWmChar, 'Y'}, {kWmClose, 0}};
    EXPECT_EQ(messages, expected);

    // The other window's events are back in the queue (SDL's poll stops at
    // its sentinel once a frame, so look over two frames).
    int foreign = 0;
    SDL_Event event;
    for (int frame = 0; frame < 2; ++frame) {
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_MOUSEBUTTONDOWN && event.button.windowID == id + 1000)
                ++foreign;
        }
    }
    // Balances the SDL_InitSubSystem at the top. The queue has to be read first, because shutting
    // the subsystem down discards pending events.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Only the press is counted, so one click gives 1 and not 2.
    EXPECT_EQ(foreign, 1);
}

TEST_F(DialogWindowTest, ActivationHintIsLeftAsItWas)
{
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
    {
        // The inner scope destroys the window before the hint is read, so creation and destruction
        // are both covered.
        DialogWindow window;
        ASSERT_TRUE(window.Create("Test", 200, 100, nullptr));
    }
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN), "0");
    // The second half covers a hint that had no value: it must come back as null, not as an empty
    // string or "0".
    SDL_ResetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
    {
        DialogWindow window;
        ASSERT_TRUE(window.Create("Test", 200, 100, nullptr));
    }
    EXPECT_EQ(SDL_GetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN), nullptr);
}

TEST_F(DialogWindowTest, PressAndReleaseMustHitTheSameButton)
{
    std::vector<std::uintptr_t> commands;
    DialogWindow window;
    // Buttons are added before Create here and after it in the message test; both orders have to
    // work.
    window.AddButton(1, 0, 0, 50, 20, "A", nullptr);
    window.AddButton(2, 60, 0, 50, 20, "B", nullptr);
    ASSERT_TRUE(window.Create("Test", 200, 100, [&](DialogWindow&, unsigned message, std::uintptr_t p) {
        if (message == kWmCommand)
            commands.push_back(p);
    }));
    window.OnMouseDown(5, 5);
    window.OnMouseUp(65, 5); // released on another button
    window.OnMouseDown(65, 5);
    // (109, 19) is the last pixel of button 2: 60 + 50 - 1 across and 0 + 20 - 1 down.
    window.OnMouseUp(109, 19);
    // The release before this one must have cleared the pressed button, or a second 2 would be
    // recorded.
    window.OnMouseUp(65, 5); // a release without a press
    EXPECT_EQ(commands, (std::vector<std::uintptr_t>{2}));
}

TEST_F(DialogWindowTest, PaintsTextsAndGreyedButtons)
{
    DialogFont font("Verdana", 16, 400);
    ASSERT_TRUE(font.IsLoaded()) << DialogFont::FontFileFor("Verdana", 400);
    DialogFont bold("Verdana", 16, 700);
    EXPECT_GT(bold.TextWidth("Description:"), font.TextWidth("Description:") - 1);
    EXPECT_GT(font.TextWidth("Description:"), 50);
    EXPECT_LE(font.LineHeight(), 20);

    DialogWindow window;
    window.AddText(10, 10, "Wide text", &font);
    window.AddButton(1, 10, 60, 100, 24, "On", &font);
    window.AddButton(2, 150, 60, 100, 24, "Off", &font);
    window.EnableButton(2, false);
    // The window is never created here: Paint needs only a canvas.
    DialogCanvas canvas(300, 100);
    window.Paint(canvas);

    // Returns the smallest low byte in the rectangle. One colour channel is enough to tell black,
    // grey and the button face apart.
    auto darkest = [&](int x0, int y0, int w, int h) {
        std::uint32_t darkest = 0xFF;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                darkest = std::min<std::uint32_t>(darkest, canvas.PixelAt(x, y) & 0xFF);
        return darkest;
    };
    EXPECT_EQ(canvas.PixelAt(200, 5), DialogWindow::kButtonFace);
    EXPECT_LT(darkest(10, 10, 100, 20), 0x40u);        // black text
    EXPECT_LT(darkest(40, 64, 40, 16), 0x40u);          // enabled label
    EXPECT_GE(darkest(180, 64, 40, 16), 0x90u);         // greyed label
    // Rows 35 to 54 lie below the text, which starts at 10 with lines of at most 20, and above the
    // buttons at 60.
    EXPECT_EQ(darkest(10, 35, 280, 20), 0xF0u);         // nothing between
}

TEST(DialogCanvas, ClipsDrawing)
{
    DialogCanvas canvas(4, 3);
    canvas.FillRect(-5, -5, 100, 100, 0xFF102030u);
    EXPECT_EQ(canvas.PixelAt(3, 2), 0xFF102030u);
    // A negative width draws nothing. If it were flipped into x -2 to 1, it would cover (1, 1),
    // the pixel checked next.
    canvas.FillRect(2, 1, -4, 1, 0xFFFFFFFFu);
    EXPECT_EQ(canvas.PixelAt(1, 1), 0xFF102030u);
    canvas.Blend(-1, 0, 0xFFFFFFFFu, 255);
    canvas.Blend(4, 0, 0xFFFFFFFFu, 255);
    canvas.Blend(0, 0, 0xFFFFFFFFu, 255);
    EXPECT_EQ(canvas.PixelAt(0, 0), 0xFFFFFFFFu);
    // Each channel moves 128/255 of the way to white, rounded: 0x10 + 239 * 128 / 255 is 16 + 120
    // = 0x88.
    canvas.Blend(1, 0, 0xFFFFFFFFu, 128);
    EXPECT_EQ(canvas.PixelAt(1, 0), 0xFF889098u);
    EXPECT_EQ(canvas.PixelAt(9, 9), 0u);
    DialogCanvas empty(-3, 5);
    EXPECT_EQ(empty.Width(), 0);
    empty.FillRect(0, 0, 5, 5, 1);
}

} // namespace
