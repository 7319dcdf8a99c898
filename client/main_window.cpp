#include "client/main_window.h"

#include "platform/window/message_queue.h"
#include "platform/window/window_messages.h"
#include "util/time/clock.h"

HWND MainWindowHandle = nullptr;

std::uint64_t ClearMessages() {
    // provisional: the full pump also polls the keyboard, updates sound and notes the quit message
    const std::uint64_t time = GetTime();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return time;
}
