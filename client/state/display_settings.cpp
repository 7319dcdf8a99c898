/*
 * Works out the world view's size from the user settings in three steps: a preset chosen by index,
 * a width and height that override it, and a fit to a display mode.
 */
#include "client/state/display_settings.h"

#include <string>

#include "client/diagnostics/display_modes.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

void GetWorldResolution(int* width, int* height) {
    int w = 1024;
    int h = 768;
    const std::string userFile = UserSettingsPath();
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
    // The preset is passed as the default, so index 3 without these keys asks for 1152 x 864.
    IniGetInt(userFile.c_str(), "main", "screen_width", &w, w, false);
    IniGetInt(userFile.c_str(), "main", "screen_height", &h, h, false);
    DisplayModeEntry mode;
    FitDisplayMode(w, h, &mode);
    if (width != nullptr) *width = mode.width;
    if (height != nullptr) *height = mode.height;
}
