#pragma once

#include "platform/window/window_types.h"

class StandinProcess;

// Socket events of the stream and datagram sockets go to their handlers;
// every other message gets the default processing.
LRESULT RouteSocketEvents(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class of the procedure and makes its window the main
// window; false when no window could be made.
bool OpenTestMainWindow(WNDPROC procedure, const char* className);
// Destroys the main window and unregisters its class.
void CloseTestMainWindow(const char* className);

// Points the link at the stand-in service on 127.0.0.1 with the built-in
// service key (no key file is installed).
void PointLinkAt(const StandinProcess& service);
