/*
 * Gives the message layer its numbers: message ids, the commands, kinds and flags carried in their
 * parameters, and the options for taking a message. Ids and kinds are compared whole, while the
 * MK_ and GCS_ values are single bits that can be combined.
 */
#pragma once

#include "platform/window/window_types.h"

// Message numbers and their parameter values.

constexpr UINT WM_NULL = 0;
constexpr UINT WM_CREATE = 1;
constexpr UINT WM_DESTROY = 2;
constexpr UINT WM_MOVE = 3;
constexpr UINT WM_SIZE = 5;
constexpr UINT WM_ACTIVATE = 6;
constexpr UINT WM_SETFOCUS = 7;
constexpr UINT WM_KILLFOCUS = 8;
constexpr UINT WM_PAINT = 15;
constexpr UINT WM_CLOSE = 16;
constexpr UINT WM_QUIT = 18;
constexpr UINT WM_ERASEBKGND = 20;
constexpr UINT WM_ACTIVATEAPP = 28;
constexpr UINT WM_SETCURSOR = 32;
constexpr UINT WM_NCCREATE = 129;
constexpr UINT WM_NCDESTROY = 130;
constexpr UINT WM_NCLBUTTONDOWN = 161;
constexpr UINT WM_NCRBUTTONDOWN = 164;
constexpr UINT WM_KEYDOWN = 256;
constexpr UINT WM_KEYUP = 257;
constexpr UINT WM_CHAR = 258;
constexpr UINT WM_SYSKEYDOWN = 260;
constexpr UINT WM_SYSKEYUP = 261;
constexpr UINT WM_SYSCHAR = 262;
constexpr UINT WM_SYSDEADCHAR = 263;
constexpr UINT WM_IME_STARTCOMPOSITION = 269;
constexpr UINT WM_IME_ENDCOMPOSITION = 270;
constexpr UINT WM_IME_COMPOSITION = 271;
constexpr UINT WM_SYSCOMMAND = 274;
constexpr UINT WM_TIMER = 275;
constexpr UINT WM_MOUSEMOVE = 512;
// Down, up and double click follow each other for each button, and left, right and middle lie
// three apart (513, 516, 519). The wheel takes 522, so the X buttons start at 523 and break that
// step.
constexpr UINT WM_LBUTTONDOWN = 513;
constexpr UINT WM_LBUTTONUP = 514;
constexpr UINT WM_LBUTTONDBLCLK = 515;
constexpr UINT WM_RBUTTONDOWN = 516;
constexpr UINT WM_RBUTTONUP = 517;
constexpr UINT WM_RBUTTONDBLCLK = 518;
constexpr UINT WM_MBUTTONDOWN = 519;
constexpr UINT WM_MBUTTONUP = 520;
constexpr UINT WM_MBUTTONDBLCLK = 521;
constexpr UINT WM_MOUSEWHEEL = 522;
constexpr UINT WM_XBUTTONDOWN = 523;
constexpr UINT WM_XBUTTONUP = 524;
constexpr UINT WM_XBUTTONDBLCLK = 525;
constexpr UINT WM_ENTERMENULOOP = 529;
constexpr UINT WM_ENTERSIZEMOVE = 561;
constexpr UINT WM_IME_NOTIFY = 642;
constexpr UINT WM_USER = 1024;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE low words.
constexpr unsigned WA_INACTIVE = 0;
constexpr unsigned WA_ACTIVE = 1;
constexpr unsigned WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND commands (the low four bits are the system's own).
constexpr WPARAM SC_SIZE = 0xF000;
// Clear the low four bits before comparing a command: 0xF012 & 0xFFF0 gives 0xF010, SC_MOVE.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_MONITORPOWER = 0xF170;

// Mouse-message key-state flags in the word parameter.
constexpr WPARAM MK_LBUTTON = 0x0001;
// Flags add up when several are held: left button with shift is 0x0005.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr WPARAM MK_XBUTTON1 = 0x0020;
constexpr WPARAM MK_XBUTTON2 = 0x0040;
constexpr unsigned XBUTTON1 = 1;
// A button number, not a flag: the second X button is 2 here but 0x0040 among the MK_ bits.
constexpr unsigned XBUTTON2 = 2;
// One wheel notch; a turn of 240 is two notches.
constexpr int WHEEL_DELTA = 120;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// WM_IME_COMPOSITION flags in the long parameter.
constexpr LPARAM GCS_COMPSTR = 0x0008;
// Test with a bit mask, since one message may carry both flags, as 0x0808.
constexpr LPARAM GCS_RESULTSTR = 0x0800;
