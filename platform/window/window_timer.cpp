/*
 * Holds the running timers in one unsorted list, keyed by window and id, and turns a due one into
 * a message only when asked. Nothing fires by itself: the caller learns from
 * MillisecondsToNextTimer how long it may wait, then collects with TakeDueTimer.
 */
#include "platform/window/window_timer.h"

#include <cstdint>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"

namespace {

struct Timer {
    HWND hwnd;
    std::uintptr_t id;
    DWORD elapse;
    DWORD start;
    TIMERPROC proc;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}

std::uintptr_t g_nextThreadTimerId = 0x7FF0;

// Unsigned subtraction keeps this right when the tick count wraps: start 0xFFFFFFF0 and now 0x10
// give 32 passed, so a 50 ms timer has 18 left.
DWORD Remaining(const Timer& timer, DWORD now) {
    DWORD passed = now - timer.start;
    return passed >= timer.elapse ? 0 : timer.elapse - passed;
}

}  // namespace

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC timerProc) {
    if (hwnd != nullptr && !IsWindow(hwnd)) return 0;
    // The caller's id is ignored without a window, so such a call never restarts an existing
    // timer.
    if (hwnd == nullptr) id = ++g_nextThreadTimerId;
    // A period of 0 would leave the timer due at every check.
    DWORD elapse = elapseMs == 0 ? 1 : elapseMs;
    DWORD now = GetTickCount();
    for (Timer& timer : Timers()) {
        if (timer.hwnd == hwnd && timer.id == id) {
            timer = Timer{hwnd, id, elapse, now, timerProc};
            return id;
        }
    }
    Timers().push_back(Timer{hwnd, id, elapse, now, timerProc});
    return id;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            timers.erase(it);
            return true;
        }
    }
    return false;
}

bool TakeDueTimer(HWND hwnd, DWORD now, bool remove, MSG* msg) {
    Timer* due = nullptr;
    for (Timer& timer : Timers()) {
        if (hwnd != nullptr && timer.hwnd != hwnd) continue;
        if (Remaining(timer, now) != 0) continue;
        // The timer started longest ago wins, so one just taken goes behind the other due ones and
        // cannot starve them.
        if (due == nullptr || now - timer.start > now - due->start) due = &timer;
    }
    if (due == nullptr) return false;
    msg->hwnd = due->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = due->id;
    msg->lParam = static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(due->proc));
    msg->time = now;
    // Counting from now drops missed periods: a 100 ms timer taken at 350 ms gives one message and
    // is next due at 450.
    if (remove) due->start = now;
    return true;
}

DWORD MillisecondsToNextTimer(DWORD now) {
    DWORD next = UINT32_MAX;
    for (const Timer& timer : Timers()) {
        DWORD remaining = Remaining(timer, now);
        if (remaining < next) next = remaining;
    }
    return next;
}

void KillWindowTimers(HWND hwnd) {
    auto& timers = Timers();
    std::erase_if(timers, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}
