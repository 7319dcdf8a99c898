/*
 * Searches SDL's scan codes upward and returns the name of the first key that
 * KeyCodeFromDisplayScancode maps to the wanted code without the extended flag.
 */
#include "platform/window/key_names.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include "platform/window/key_map.h"

std::string ScanCodeKeyName(int scanCode) {
    for (int display = 0; display < SDL_NUM_SCANCODES; ++display) {
        const KeyCode key = KeyCodeFromDisplayScancode(display);
        if (key.virtualKey == 0 || key.extended || key.scanCode != scanCode) continue;
        return SDL_GetScancodeName(static_cast<SDL_Scancode>(display));
    }
    return std::string();
}
