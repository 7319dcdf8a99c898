#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/gl/gl_factory.h"

// A device on a 64 by 48 window of the X display the test runs in, made in
// two steps so that a test can watch the window before the device exists.
// Each step fails the test on an error (call it in ASSERT_NO_FATAL_FAILURE);
// the test releases the device and the Direct3D object itself.
struct WindowDevice {
    // Opens the window and lets devices find it by its handle.
    void OpenWindow() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("device", 0, 0, 64, 48, SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        handle = reinterpret_cast<HWND>(window);
        SetDeviceWindowResolver([w = window, h = handle](HWND asked) { return asked == h ? w : nullptr; });
    }
    // Makes a windowed X8R8G8B8 device on the window with the present flags;
    // `present` holds what the device made of its parameters.
    void CreateDevice(DWORD presentFlags = 0) {
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        present.Windowed = 1;
        present.hDeviceWindow = handle;
        present.BackBufferFormat = D3DFMT_X8R8G8B8;
        present.Flags = presentFlags;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, handle, D3DCREATE_HARDWARE_VERTEXPROCESSING, &present, &device),
                  D3D_OK);
    }

    SDL_Window* window = nullptr;
    HWND handle = nullptr;
    IDirect3D9* d3d = nullptr;
    D3DPRESENT_PARAMETERS present;
    IDirect3DDevice9* device = nullptr;
};
