/*
 * Moves the display between the world's configured resolution and a fixed 1024 by 768 for the
 * front end. Both directions share one sequence: fit the window when windowed, drop the scene
 * root, recreate the renderer, record the new size, then initialise rendering. A false result
 * means that one of the last two renderer steps failed.
 */
#include "client/main_loop/display_switch.h"

#include "client/main_loop/main_window.h"
#include "client/state/client_state.h"
#include "client/state/display_settings.h"
#include "game/render/setup/render_setup.h"
#include "platform/window/window.h"

namespace {

bool SwitchDisplay(int width, int height) {
    if (Client().run.windowedMode != 0) width = ResizeWindowForClient(width, height);
    DestroySceneRoot();
    if (!RecreateRenderer(width, height)) return false;
    // Recorded only once the renderer exists, so a failed recreation leaves the previous size in
    // MainWindow().
    MainWindow().screenWidth = width;
    MainWindow().screenHeight = height;
    return InitRender(width, height, 16) != 0;
}

}  // namespace

bool SetWorldDisplay() {
    int width = 0;
    int height = 0;
    GetWorldResolution(&width, &height);
    return SwitchDisplay(width, height);
}

bool SetFrontEndDisplay() { return SwitchDisplay(1024, 768); }

int ResizeWindowForClient(int width, int height) {
    RECT rect{0, 0, width, height};
    AdjustWindowRect(&rect, 0xCB0000, false);
    MainWindowHandles& handles = MainWindow();
    RECT current;
    GetWindowRect(MainWindowHandle, &current);
    MoveWindow(MainWindowHandle, static_cast<int>(current.left), static_cast<int>(current.top),
               static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top), true);
    if (handles.renderWindow != MainWindowHandle) MoveWindow(handles.renderWindow, 0, 0, width, height, true);
    return static_cast<int>(rect.right - rect.left);
}
