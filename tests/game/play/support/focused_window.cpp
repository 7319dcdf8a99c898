/*
 * Opens a popup window, gives it the focus and the mouse, and clears key and mouse state on both
 * construction and destruction.
 */
#include "tests/game/play/support/focused_window.h"

#include "game/play/input/key_states.h"
#include "game/play/input/mouse_input.h"
#include "platform/window/key_state.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"

namespace {
constexpr char kClass[] = "ObjectsTestWindow";
}

FocusedWindow::FocusedWindow() {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = kClass;
    RegisterClass(windowClass);
    handle_ = CreateWindowEx(0, kClass, "objects", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr);
    NoteFocus(handle_);
    SetMouseWindow(handle_);
    ReleaseAllKeys();
    ClearKeyStates();
    ClearMouseButtons();
}

FocusedWindow::~FocusedWindow() {
    ReleaseAllKeys();
    ClearKeyStates();
    ClearMouseButtons();
    SetMouseWindow(nullptr);
    // The window is destroyed before its class is unregistered, since Windows refuses to
    // unregister a class that still has a window.
    DestroyWindow(handle_);
    UnregisterClass(kClass);
}
