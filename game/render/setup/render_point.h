#pragma once

#include "platform/window/window_types.h"

// The point of the rendered picture under a point of the main window's
// client area. The renderer draws at its target's size, stretched over the
// client area, so a resized window scales its points; before a renderer is
// made the point is kept.
POINT RenderPointOfClient(POINT client);
