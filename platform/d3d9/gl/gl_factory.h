#pragma once

#include <functional>

#include "platform/d3d9/adapter_factory.h"

struct SDL_Window;

// The IDirect3D9 object of the OpenGL device. A device whose window the
// resolver maps to an SDL2 window made for OpenGL draws there; any other
// device is headless.
IDirect3D9* CreateOpenGLDirect3D();

using DeviceWindowResolver = std::function<SDL_Window*(HWND)>;
// Tells the factory how to find the SDL2 window of a device window handle.
// Until told otherwise it asks the window layer for the display window.
void SetDeviceWindowResolver(DeviceWindowResolver resolver);
// The SDL2 window the resolver maps a device window handle to, or nullptr.
SDL_Window* ResolveDeviceWindow(HWND deviceWindow);
