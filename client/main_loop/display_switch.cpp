#include "client/main_loop/display_switch.h"

#include <string>

#include "client/diagnostics/display_modes.h"
#include "client/main_window.h"
#include "client/state/client_state.h"
#include "game/render/setup/render_setup.h"
#include "platform/window/window.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

bool SwitchDisplay(int width, int height) {
    if (WindowedMode != 0) width = ResizeWindowForClient(width, height);
    ReleaseRenderSetup();
    if (!RecreateRenderer(width, height)) return false;
    MainWindow().screenWidth = width;
    MainWindow().screenHeight = height;
    return StartRenderer(width, height, 16);
}

}  // namespace

void GetWorldResolution(int* width, int* height) {
    int w = 1024;
    int h = 768;
    const std::string userFile = GetFolderPath(kUserFolder, "user.dat");
    int index = -1;
    IniGetInt(userFile.c_str(), "resolution", "item1", &index, -1, false);
    switch (index) {
        case 0:
        case 1: w = 800, h = 600; break;
        case 2: w = 1024, h = 768; break;
        case 3: w = 1152, h = 864; break;
        case 4: w = 1280, h = 1024; break;
        case 5: w = 1600, h = 1200; break;
        default: break;
    }
    IniGetInt(userFile.c_str(), "main", "screen_width", &w, w, false);
    IniGetInt(userFile.c_str(), "main", "screen_height", &h, h, false);
    DisplayModeEntry mode;
    FitDisplayMode(w, h, &mode);
    if (width != nullptr) *width = mode.width;
    if (height != nullptr) *height = mode.height;
}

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
