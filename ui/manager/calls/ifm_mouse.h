#pragma once

// The interface's mouse entry: a client point in pixels and the interface
// mouse code (0 move, 1/2 right down/up, 3/4 left down/up, 5/6 middle, 7..10
// the extra buttons), passed to the manager's move, press and release
// handlers. 1 when the interface took a right or left press; 0 for every
// other code and without an interface.
int IFM_DispatchMouse(int x, int y, int code);
// Whether the pointer is over an interface window (false without one).
bool IFM_IsPointerOverInterface();
