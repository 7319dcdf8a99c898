#pragma once

// Run-time argument checks of the utility library. A failed check opens the
// assert dialog; each checking site keeps its own ignore-always flag.

enum AssertChoice {
    kAssertDebug = 0,
    kAssertIgnoreOnce = 1,
    kAssertIgnoreAlways = 2,
    kAssertExit = 3,
};

// Shows the dialog and returns the choice (an AssertChoice).
int AssertDialog(const char* title, const char* file, int line, const char* description,
                 const char* fixStatement);

// The pointer test of the pointer assertions: non-null.
bool IsValidPointer(const void* pointer);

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
