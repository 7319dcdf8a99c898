/*
 * Lays out the assert dialog at fixed positions and builds the callback that drives it. The
 * callback only translates window messages into AssertDialogInput calls and acts on their result,
 * so the choice ends up in that input object, where the caller reads it once the message loop is
 * over.
 */
#include "util/assert_dialog_window.h"

#include "platform/clipboard/clipboard.h"

#include <utility>

namespace {

constexpr std::size_t kMaxTextLength = 1023;
constexpr int kLabelX = 10;
constexpr int kTextX = 150;
constexpr int kDescriptionY = 10;
constexpr int kLocationY = 26;
constexpr int kFixY = 42;
constexpr int kButtonY = 80;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 24;

std::string Cut(std::string text)
{
    if (text.size() > kMaxTextLength)
        text.resize(kMaxTextLength);
    return text;
}

} // namespace

void BuildAssertWindow(DialogWindow& window, const AssertDialogFonts& fonts, const char* file, int line,
                       const char* description, const char* fixStatement, bool debuggerAttached)
{
    bool fix = fixStatement != nullptr;
    window.AddText(kLabelX, kDescriptionY, "Description:", &fonts.label);
    window.AddText(kLabelX, kLocationY, "Location:", &fonts.label);
    if (fix)
        window.AddText(kLabelX, kFixY, "Fix Statement:", &fonts.label);
    window.AddText(kTextX, kDescriptionY, Cut(description != nullptr ? description : ""), &fonts.text);
    window.AddText(kTextX, kLocationY,
                   Cut(std::string(file != nullptr ? file : "") + " (line " + std::to_string(line) + ")"),
                   &fonts.text);
    if (fix)
        window.AddText(kTextX, kFixY, Cut(fixStatement), &fonts.text);

    struct ButtonPlace {
        int id, x;
        const char* label;
    };
    // The choice buttons stand 110 apart, their width of 100 plus a gap of 10, and the last ends
    // at 770 within the window's 800. A fix statement changes two labels but not the ids, so "Fix
    // Once" still yields kAssertIgnoreOnce.
    const ButtonPlace buttons[] = {
        {AssertDialogInput::kCopyButton, 20, "Copy Assert Info"},
        {kAssertDebug, 340, "Debug"},
        {kAssertIgnoreOnce, 450, fix ? "Fix Once" : "Ignore Once"},
        {kAssertIgnoreAlways, 560, fix ? "Fix Always" : "Ignore Always"},
        {kAssertExit, 670, "Exit"},
    };
    for (const ButtonPlace& place : buttons)
        window.AddButton(place.id, place.x, kButtonY, kButtonWidth, kButtonHeight, place.label, &fonts.button);
    // Matches OnButton, which refuses this id without a debugger even when it comes from the
    // keyboard.
    window.EnableButton(kAssertDebug, debuggerAttached);
}

DialogWindow::Procedure AssertWindowProcedure(AssertDialogInput& input, std::string clipboardText)
{
    // The input is captured by reference and must outlive the returned procedure; the text is
    // moved in, so the procedure owns it.
    return [&input, text = std::move(clipboardText)](DialogWindow& window, unsigned message,
                                                      std::uintptr_t parameter) {
        // Messages not handled below keep this value, and then nothing happens.
        AssertDialogInput::Result result = AssertDialogInput::kKeepOpen;
        switch (message) {
        case kWmCommand:
            result = input.OnButton(static_cast<int>(parameter));
            break;
        case kWmChar:
            result = input.OnChar(static_cast<char>(parameter));
            break;
        case kWmClose:
            result = input.OnClose();
            break;
        default:
            break;
        }
        if (result == AssertDialogInput::kCopyToClipboard)
            SetClipboardText(text.c_str());
        else if (result == AssertDialogInput::kClose)
            window.Destroy();
    };
}
