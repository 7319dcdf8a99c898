/*
 * Turns a failed check into one of four choices, through a window where a display is available and
 * otherwise through standard error and an environment variable. Both routes feed their input to an
 * AssertDialogInput, which holds the rules for what is accepted. The result is remembered as the
 * starting choice of the next dialog and returned to the failing site, where HandleAssertChoice
 * carries it out after the dialog's lock is released.
 */
#include "util/assert_dialog.h"

#include "platform/clipboard/clipboard.h"
#include "platform/dialog/dialog_window.h"
#include "platform/system/debugger.h"
#include "util/assert_dialog_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The choice keeps its value between dialogs; Exit before the first one.
int gChoice = kAssertExit;
// Held for a whole dialog, so failures on several threads are answered one after another and
// gChoice is read and written by one of them at a time.
std::mutex gDialogMutex;

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Feeds the headless answer to the dialog's input handling.
AssertDialogInput::Result ApplyHeadlessAnswer(AssertDialogInput& input, const char* answer)
{
    // Each answer becomes the matching key press, so it passes the same checks as a real one: 'd'
    // is refused without a debugger.
    if (std::strcmp(answer, "debug") == 0)
        return input.OnChar('d');
    if (std::strcmp(answer, "ignore-always") == 0)
        return input.OnChar('a');
    if (std::strcmp(answer, "exit") == 0)
        return input.OnChar('x');
    if (std::strcmp(answer, "close") == 0)
        return input.OnClose();
    return input.OnChar('i');
}

// Shows the window and runs its message loop; false when no window could be
// made.
bool RunWindow(const char* title, const char* file, int line, const char* description,
               const char* fixStatement, AssertDialogInput& input)
{
    // Declared before the window and so destroyed after it, because the controls are given
    // pointers to these fonts.
    AssertDialogFonts fonts;
    std::string clipboardText = AssertClipboardText(file, line, description);
    DialogWindow window;
    // The procedure gets its own copy of the text, which leaves this one usable for the first
    // clipboard copy below.
    if (!window.Create(OrEmpty(title), kAssertWindowWidth, kAssertWindowHeight,
                       AssertWindowProcedure(input, clipboardText)))
        return false;
    BuildAssertWindow(window, fonts, file, line, description, fixStatement, input.DebugEnabled());
    SetClipboardText(clipboardText.c_str());
    window.Show();
    window.RunMessageLoop();
    return true;
}

int RunHeadless(const char* title, const char* file, int line, const char* description,
                const char* fixStatement)
{
    std::fprintf(stderr, "%s\n%s", OrEmpty(title),
                 AssertClipboardText(file, line, description).c_str());
    if (fixStatement != nullptr)
        std::fprintf(stderr, "Fix Statement: %s\r\n", fixStatement);

    AssertDialogInput input(IsDebuggerPresent(), gChoice);
    const char* answer = std::getenv("GAME_ASSERT_ANSWER");
    // An unset variable skips the string comparisons and goes straight to ignore once. "close" is
    // accepted without changing the choice, so the previous one is returned.
    if (answer == nullptr || ApplyHeadlessAnswer(input, answer) != AssertDialogInput::kClose) {
        // An answer the dialog would not take (such as Debug without a
        // debugger) cannot be corrected by anyone here: go on once.
        input.OnChar('i');
    }
    return input.Choice();
}

} // namespace

std::string AssertClipboardText(const char* file, int line, const char* description)
{
    std::string text = "Description: ";
    text += OrEmpty(description);
    text += "\r\nFilename: ";
    text += OrEmpty(file);
    text += " (line " + std::to_string(line) + ")\r\n";
    return text;
}

AssertDialogInput::AssertDialogInput(bool debuggerAttached, int previousChoice)
    : debuggerAttached_(debuggerAttached), choice_(previousChoice)
{
}

AssertDialogInput::Result AssertDialogInput::OnButton(int id)
{
    // Tested before the range check, which would drop this id because it is not a choice.
    if (id == kCopyButton)
        return kCopyToClipboard;
    if (id == kAssertDebug && !debuggerAttached_)
        return kKeepOpen; // the button is disabled
    // Button ids 0 to 3 equal the AssertChoice values, so an id that passes can be stored as the
    // choice directly.
    if (id < kAssertDebug || id > kAssertExit)
        return kKeepOpen;
    choice_ = id;
    return kClose;
}

AssertDialogInput::Result AssertDialogInput::OnChar(char character)
{
    switch (character) {
    case 'D':
    case 'd':
        return OnButton(kAssertDebug);
    case 'I':
    case 'i':
        return OnButton(kAssertIgnoreOnce);
    case 'A':
    case 'a':
        return OnButton(kAssertIgnoreAlways);
    case 'X':
    case 'x':
        return OnButton(kAssertExit);
    case 'C':
    case 'c':
        return kCopyToClipboard;
    default:
        return kKeepOpen;
    }
}

AssertDialogInput::Result AssertDialogInput::OnClose() { return kClose; }

int AssertDialog(const char* title, const char* file, int line, const char* description,
                 const char* fixStatement)
{
    std::lock_guard<std::mutex> lock(gDialogMutex);
    AssertDialogInput input(IsDebuggerPresent(), gChoice);
    // A window that cannot be created falls back to the headless route, which starts from a fresh
    // input and the still unchanged gChoice.
    if (DialogDisplayAvailable() && RunWindow(title, file, line, description, fixStatement, input))
        gChoice = input.Choice();
    else
        gChoice = RunHeadless(title, file, line, description, fixStatement);
    return gChoice;
}

bool IsValidPointer(const void* pointer) { return pointer != nullptr; }

// The flag belongs to the checking site, so ignoring always silences that one check and no other.
// Ignore once falls to the default case and leaves the flag alone, so the next failure there asks
// again.
void HandleAssertChoice(int choice, bool& ignoreAlways)
{
    switch (choice) {
    case kAssertDebug:
        DebugBreak();
        break;
    case kAssertIgnoreAlways:
        ignoreAlways = true;
        break;
    case kAssertExit:
        std::exit(-1);
    default:
        break;
    }
}
