#pragma once

#include "platform/window/window_types.h"

// What the render side needs from the client above it: the client hands
// these over at start-up, before the renderer starts. Every hook may be
// left null; the render side then goes without it.
struct RenderHooks {
    // The main window: the renderer's device and focus window, and the
    // window of the cursor coordinates.
    HWND (*mainWindow)() = nullptr;
    // The "windowed" setting of user.dat read at start-up.
    int (*windowedMode)() = nullptr;
    // Logs the system and the adapter and sets the adapter quirk bits.
    void (*detectSystemAndAdapter)() = nullptr;
    bool (*testAdapterQuirk)(int bit) = nullptr;
    // Whether the client window is active, whether it is minimised.
    bool (*clientActive)() = nullptr;
    bool (*clientMinimised)() = nullptr;
    // The interface: a mouse move in client coordinates, its draw (with the
    // pending string textures unless it is suspended).
    void (*interfaceMouseMove)(int x, int y) = nullptr;
    void (*drawInterface)() = nullptr;
    void (*destroyDebugText)() = nullptr;
    // The tag a crash is reported under while a section runs (null ends it).
    void (*crashSection)(const char* tag) = nullptr;
};

void SetRenderHooks(const RenderHooks& hooks);
const RenderHooks& GetRenderHooks();

HWND RenderMainWindow();
bool RenderTestAdapterQuirk(int bit);
