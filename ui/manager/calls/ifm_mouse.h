#pragma once

// The interface manager's mouse entry points: a client point in pixels and
// the interface mouse code (0 move, 1/2 right down/up, 3/4 left down/up, 5/6
// middle, 7..10 the extra buttons). The press and release entries return
// true when the interface took the event.
bool IFM_OnMouseButtonDown(int x, int y, int code);
bool IFM_OnMouseButtonUp(int x, int y, int code);
void IFM_OnMouseMove(int x, int y, int code);
// Whether the pointer is over an interface window (false without one).
bool IFM_IsPointerOverInterface();
