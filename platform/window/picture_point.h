#pragma once

#include "platform/window/window_types.h"

// The point of a picture of the given size, drawn stretched over the
// window's client area, under a point of that client area. The point is
// kept as it is while the window has no client area or the picture no size.
POINT PicturePointOfClient(HWND window, POINT client, int pictureWidth, int pictureHeight);
