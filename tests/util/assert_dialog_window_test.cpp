/*
 * Feeds the assert dialog with posted SDL events and checks which choice each list of inputs
 * leaves behind, then compares the painted text of two dialogs. Run builds the controls, shows the
 * window, posts the inputs and enters the message loop; the result is read from the
 * AssertDialogInput that the window procedure was made with. The inputs are queued before the loop
 * starts, so their order in the list decides the outcome and no second thread is needed.
 */
#include "util/assert_dialog_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The kind tells Post which of the other members to read: x and y for a click, text for a key,
// none of them for the close box.
struct Input {
    enum Kind { kClick, kKey, kCloseBox } kind;
    int x;
    int y;
    const char* text;
};

Input Click(int x, int y) { return Input{Input::kClick, x, y, ""}; }
Input Key(const char* text) { return Input{Input::kKey, 0, 0, text}; }
Input CloseBox() { return Input{Input::kCloseBox, 0, 0, ""}; }

// Button centres at the dialog's coordinates.
const Input kCopy = Click(70, 92);
// The four choosing buttons stand 110 apart on one row: 390, 500, 610 and 720.
const Input kDebug = Click(390, 92);
const Input kIgnoreOnce = Click(500, 92);
const Input kIgnoreAlways = Click(610, 92);
const Input kExit = Click(720, 92);

// SDL_PushEvent copies the event into the queue, so one local event can be filled and pushed twice
// for a click.
void Post(std::uint32_t window, const Input& in)
{
    SDL_Event event{};
    switch (in.kind) {
    case Input::kClick:
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event.type = type;
            event.button.windowID = window;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = in.x;
            event.button.y = in.y;
            SDL_PushEvent(&event);
        }
        // Leaves the function, since the push after the switch would queue the button release a
        // second time.
        return;
    case Input::kKey:
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        // Cuts text that is too long for the event and still terminates it. One event may carry
        // several characters, such as "ax".
        SDL_strlcpy(event.text.text, in.text, sizeof(event.text.text));
        break;
    case Input::kCloseBox:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    }
    SDL_PushEvent(&event);
}

// The assert window on SDL's dummy video driver (a window nobody sees),
// driven by posted events; every case ends with an input that closes it.
class AssertWindowTest : public testing::Test {
protected:
    // SDL reads the variable when its video part starts, so it is set before Run creates a window.
    // The 1 replaces a value already in the environment.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    int Run(bool debugger, int previous, const std::vector<Input>& inputs, const char* fix = nullptr)
    {
        // The window is declared last and so destroyed first, while the fonts and the input it was
        // built with still exist.
        AssertDialogFonts fonts;
        AssertDialogInput input(debugger, previous);
        DialogWindow window;
        EXPECT_TRUE(window.Create("Assertion Failed", kAssertWindowWidth, kAssertWindowHeight,
                                  AssertWindowProcedure(input, "copied")));
        BuildAssertWindow(window, fonts, "f.cpp", 12, "broken", fix, input.DebugEnabled());
        // Read before the loop, because the inputs end by closing the window.
        debugEnabled_ = window.IsButtonEnabled(kAssertDebug);
        window.Show();
        for (const Input& in : inputs)
            Post(window.WindowId(), in);
        window.RunMessageLoop();
        return input.Choice();
    }

    // Set by the latest Run, as a second result beside the returned choice.
    bool debugEnabled_ = false;
};

TEST_F(AssertWindowTest, ChoicesFromButtonsKeysAndTheCloseBox)
{
    // Except in the two close box cases, previous differs from the expected choice, so an input
    // that was ignored can't pass by leaving the old value.
    struct Case {
        const char* what;
        bool debugger;
        int previous;
        std::vector<Input> inputs;
        int choice;
    } const cases[] = {
        {"close box on the first dialog", false, kAssertExit, {CloseBox()}, kAssertExit},
        {"close box keeps the previous choice", false, kAssertIgnoreAlways, {CloseBox()}, kAssertIgnoreAlways},
        {"A key", false, kAssertExit, {Key("A")}, kAssertIgnoreAlways},
        {"i key", false, kAssertExit, {Key("i")}, kAssertIgnoreOnce},
        {"x key", false, kAssertIgnoreOnce, {Key("x")}, kAssertExit},
        {"Ignore Once button", false, kAssertExit, {kIgnoreOnce}, kAssertIgnoreOnce},
        {"Ignore Always button", false, kAssertExit, {kIgnoreAlways}, kAssertIgnoreAlways},
        {"Exit button", false, kAssertIgnoreOnce, {kExit}, kAssertExit},
        {"Debug greyed without debugger", false, kAssertIgnoreOnce, {kDebug, Key("d"), Key("D"), kExit}, kAssertExit},
        {"Debug with debugger", true, kAssertExit, {kDebug}, kAssertDebug},
        {"D key with debugger", true, kAssertExit, {Key("D")}, kAssertDebug},
        {"copy leaves the dialog open", false, kAssertIgnoreOnce, {kCopy, Key("c"), Key("a")}, kAssertIgnoreAlways},
        {"other keys and clicks do nothing", false, kAssertExit, {Key("q7 "), Click(5, 140), Key("i")}, kAssertIgnoreOnce},
        {"first choosing key wins", false, kAssertExit, {Key("ax")}, kAssertIgnoreAlways},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.debugger, c.previous, c.inputs), c.choice) << c.what;
        EXPECT_EQ(debugEnabled_, c.debugger) << c.what;
    }
}

TEST_F(AssertWindowTest, FixStatementAddsALineAndRenamesButtons)
{
    // Neither window is created or shown: the controls are built and painted straight onto a
    // canvas.
    AssertDialogFonts fonts;
    DialogWindow plain;
    BuildAssertWindow(plain, fonts, "f.cpp", 3, "broken", nullptr, false);
    DialogWindow withFix;
    BuildAssertWindow(withFix, fonts, "f.cpp", 3, "broken", "set it to 1", false);
    DialogCanvas a(kAssertWindowWidth, kAssertWindowHeight);
    DialogCanvas b(kAssertWindowWidth, kAssertWindowHeight);
    plain.Paint(a);
    withFix.Paint(b);

    // Counts the pixels whose lowest byte is below 0x80, the dark ones. The box leaves out its far
    // edges: 10, 10, 130, 14 covers x 10 to 139 and y 10 to 23.
    auto inkIn = [](const DialogCanvas& canvas, int x0, int y0, int w, int h) {
        int ink = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                ink += (canvas.PixelAt(x, y) & 0xFF) < 0x80 ? 1 : 0;
        return ink;
    };
    // Description and location lines in both, the fix line only with a fix.
    EXPECT_GT(inkIn(a, 10, 10, 130, 14), 0);
    EXPECT_GT(inkIn(a, 150, 26, 200, 14), 0);
    // The plain dialog leaves this strip empty, so ink found there in the other one comes from the
    // fix text.
    EXPECT_EQ(inkIn(a, 10, 44, 600, 12), 0);
    EXPECT_GT(inkIn(b, 10, 44, 600, 12), 0);
    // "Fix Once" is drawn narrower than "Ignore Once".
    EXPECT_LT(inkIn(b, 450, 80, 100, 24), inkIn(a, 450, 80, 100, 24));
}

} // namespace
