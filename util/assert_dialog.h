#pragma once

#include <string>

// Run-time argument checks of the utility library. A failed check opens the
// assert dialog; each checking site keeps its own ignore-always flag.

enum AssertChoice {
    kAssertDebug = 0,
    kAssertIgnoreOnce = 1,
    kAssertIgnoreAlways = 2,
    kAssertExit = 3,
};

// Shows the dialog and returns the choice (an AssertChoice). Without a
// display the description goes to standard error and the answer comes from
// the environment variable GAME_ASSERT_ANSWER: "ignore-once" (the default when
// unset), "ignore-always", "exit", "debug" (only with a debugger attached) or
// "close" (the close box: the previous choice, initially Exit).
int AssertDialog(const char* title, const char* file, int line, const char* description,
                 const char* fixStatement);

// The pointer test of the pointer assertions: non-null.
bool IsValidPointer(const void* pointer);

// The text the dialog puts on the clipboard.
std::string AssertClipboardText(const char* file, int line, const char* description);

// What the open dialog does with one input, independent of the window system.
// The choice starts from the previous dialog's choice.
class AssertDialogInput {
public:
    enum Result {
        kKeepOpen,        // nothing to do
        kCopyToClipboard, // copy the assert text again, stay open
        kClose,           // destroy the window and return Choice()
    };

    AssertDialogInput(bool debuggerAttached, int previousChoice);

    bool DebugEnabled() const { return debuggerAttached_; }
    int Choice() const { return choice_; }

    // A click on the button with this id (0 to 4).
    Result OnButton(int id);
    // A character message.
    Result OnChar(char character);
    // The caption's close box.
    Result OnClose();

    // Button ids; ids 0 to 3 are the choices.
    static constexpr int kCopyButton = 4;

private:
    bool debuggerAttached_;
    int choice_;
};

// Acts on the dialog's choice for one site: breaks into the debugger, goes on,
// sets the site's ignore flag, or ends the process with exit code -1.
void HandleAssertChoice(int choice, bool& ignoreAlways);

#define UTIL_CHECK_IMPL(title, condition, description)                                      \
    do {                                                                                    \
        static bool utilAssertIgnore_ = false;                                              \
        if (!(condition) && !utilAssertIgnore_)                                             \
            HandleAssertChoice(AssertDialog(title, __FILE__, __LINE__, description, nullptr), \
                               utilAssertIgnore_);                                          \
    } while (false)

// A failed condition opens "Assertion Failed".
#define UTIL_ASSERT(condition, description) \
    UTIL_CHECK_IMPL("Assertion Failed", (condition), (description))

// A null pointer opens "Invalid Pointer".
#define UTIL_ASSERT_POINTER(pointer, description) \
    UTIL_CHECK_IMPL("Invalid Pointer", IsValidPointer(pointer), (description))
