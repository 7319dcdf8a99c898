#pragma once

#include "platform/window/window_types.h"

// Window timers: a due timer becomes one WM_TIMER message (word parameter:
// the timer id, long parameter: its procedure, if any) when the pump finds
// no posted message. Missed periods do not pile up.

// Starts or restarts the timer of that window and id; a thread timer
// (hwnd nullptr) gets a fresh id. Returns the id, 0 for a stale window.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC timerProc);
bool KillTimer(HWND hwnd, std::uintptr_t id);

// For the pump: fills msg with the earliest due timer of the window (nullptr:
// any) and, when taking it, starts its next period at now.
bool TakeDueTimer(HWND hwnd, DWORD now, bool remove, MSG* msg);
// Milliseconds until the next timer is due (0 when one is due, UINT32_MAX
// when none runs).
DWORD MillisecondsToNextTimer(DWORD now);
// Kills every timer of a window being destroyed.
void KillWindowTimers(HWND hwnd);
