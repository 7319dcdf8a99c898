#pragma once

#include "platform/window/window_types.h"

// The main thread's message queue. Messages are taken in this order: posted
// messages in posting order, then the quit message once posted messages are
// gone, then due window timers. The pump pollers turn outside events
// (display input, sockets) into posted messages; a peek or get runs them
// before it looks any further than the posted messages, before it takes a key
// press (whose text may still be on its way), and in any case at every 64th
// peek, so that a stream of posted messages cannot hold outside events back.
// Posted messages are stamped without reading the clock (GetRecentTickCount):
// with the tick count as last read, at the latest by the pump itself.
// Any thread may post; everything else runs on the pump's thread, the first
// to peek, translate or attach key text.

// Queues a message for a window (nullptr: a message of the thread). False
// for a stale window handle.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the pump to hand out WM_QUIT with this exit code.
void PostQuitMessage(int exitCode);

// Takes (PM_REMOVE) or looks at (PM_NOREMOVE) the first message for the
// window (nullptr: any) within [minMessage, maxMessage] (0, 0: every
// message). False when there is none.
bool PeekMessage(MSG* msg, HWND hwnd, UINT minMessage, UINT maxMessage, UINT removeMessage);
// Waits for a message and takes it: 1 for a message, 0 for WM_QUIT, -1 when
// msg is missing.
int GetMessage(MSG* msg, HWND hwnd, UINT minMessage, UINT maxMessage);
// Posts the character messages of a key-down message: the text the display
// gave for that key press, or else the character of the key itself.
bool TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd (a timer's own procedure for
// WM_TIMER with one); 0 for a thread message or a stale window.
LRESULT DispatchMessage(const MSG* msg);

// The time (GetTickCount) and cursor position of the last message taken.
DWORD GetMessageTime();
POINT GetMessagePos();

// Pollers run by the pump (see above), on the main thread, in the order added.
using PumpPoller = void (*)();
void AddPumpPoller(PumpPoller poll);
void RemovePumpPoller(PumpPoller poll);

// For the input translation: gives the text a key press produced to the
// key-down message it belongs to (the window's newest queued message, when
// that is a key-down without text yet), or else posts it as character
// messages (one per character of code page 1252; others are dropped).
void AttachKeyText(HWND hwnd, const char* utf8);

// Forgets every queued message, the quit request and the message time (for
// a fresh start of the pump).
void ResetMessageQueue();
