/*
 * Posts WM_CLOSE to the main window once a delay taken from the environment has passed. SetTimer
 * repeats until killed, so the callback first kills the timer whose id the start call stored.
 */
#include "client/startup/auto_close.h"

#include <cstdlib>

#include "platform/window/message_queue.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"

namespace {

HWND g_window = nullptr;
std::uintptr_t g_timer = 0;

void OnAutoClose(HWND, UINT, std::uintptr_t, DWORD) {
    KillTimer(nullptr, g_timer);
    PostMessage(g_window, WM_CLOSE, 0, 0);
}

}  // namespace

void StartAutoCloseTimer(HWND mainWindow) {
    const char* setting = std::getenv("GAME_AUTO_CLOSE_MS");
    if (setting == nullptr || setting[0] == '\0') return;
    char* end = nullptr;
    long milliseconds = std::strtol(setting, &end, 10);
    // Trailing text and values outside 0 to 86400000 ms leave the timer unset: "5000" arms it,
    // "5000ms" does not.
    if (*end != '\0' || milliseconds < 0 || milliseconds > 24L * 3600 * 1000) return;
    g_window = mainWindow;
    g_timer = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), OnAutoClose);
}
