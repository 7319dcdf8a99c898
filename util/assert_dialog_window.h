#pragma once

// The assert dialog's window: its fonts, its controls and its window
// procedure.

#include "platform/dialog/dialog_font.h"
#include "platform/dialog/dialog_window.h"
#include "util/assert_dialog.h"

#include <string>

inline constexpr int kAssertWindowWidth = 800;
inline constexpr int kAssertWindowHeight = 150;

struct AssertDialogFonts {
    DialogFont label{"Verdana", 16, 700};
    DialogFont text{"Verdana", 16, 400};
    DialogFont button{"MS Sans Serif", 12, 400};
};

// Places the labels, the texts (each cut to 1023 characters) and the five
// buttons; "Debug" is greyed unless a debugger is attached.
void BuildAssertWindow(DialogWindow& window, const AssertDialogFonts& fonts, const char* file, int line,
                       const char* description, const char* fixStatement, bool debuggerAttached);

// Feeds the window's messages to the input handling: copies clipboardText
// again when asked and destroys the window once a choice is made or the
// close box is used.
DialogWindow::Procedure AssertWindowProcedure(AssertDialogInput& input, std::string clipboardText);
