#pragma once

#include <functional>

#include "platform/d3d9/d3d9_interfaces.h"

// Entry point of the Direct3D 9 layer. By default it makes the OpenGL-backed
// object; tests install another maker (for instance the recording one).
// Returns null for a wrong SDK version or when the maker fails.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

using Direct3DMaker = std::function<IDirect3D9*(UINT sdkVersion)>;
// Replaces the maker used by Direct3DCreate9; an empty function restores the default.
void SetDirect3DMaker(Direct3DMaker maker);
