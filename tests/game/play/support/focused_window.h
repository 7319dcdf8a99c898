#pragma once

#include "platform/window/window_types.h"

// A 1024 x 768 window that has the focus and is the mouse's main window
// while the object lives; key and mouse state start cleared.
class FocusedWindow {
public:
    FocusedWindow();
    ~FocusedWindow();
    FocusedWindow(const FocusedWindow&) = delete;
    FocusedWindow& operator=(const FocusedWindow&) = delete;

    HWND Handle() const { return handle_; }

private:
    HWND handle_ = nullptr;
};
