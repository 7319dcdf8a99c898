#pragma once

#include <functional>

#include "platform/d3d9/adapter_factory.h"

struct SDL_Window;

// The IDirect3D9 object of the OpenGL device. A device whose window the
// resolver maps to an SDL2 window draws there; any other device is headless.
IDirect3D9* CreateOpenGLDirect3D();

using DeviceWindowResolver = std::function<SDL_Window*(HWND)>;
// Tells the factory how to find the SDL2 window of a device window handle.
void SetDeviceWindowResolver(DeviceWindowResolver resolver);
