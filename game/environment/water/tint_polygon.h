#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/screen/ni_screen_polygon.h"

// The screen-covering quad at the given depth that shows red emission only,
// ignoring vertex colours and the depth buffer: the water's tint pass.
ObjectRef<NiScreenPolygon> MakeRedTintPolygon(float fDepth);
