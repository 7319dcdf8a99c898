/*
 * Answers reads and writes of a few system settings. SystemParametersInfo picks the setting by
 * action; the trails and the key records live in one in-process record, while the screen saver
 * goes through to SDL when the video runs. GiveSetting and TakeSetting copy through the caller's
 * untyped pointer, so the buffer must have the type the action implies.
 */
#include "platform/window/system_parameters.h"

#include <SDL.h>

#include "platform/window/video_system.h"

namespace {

struct KeptSettings {
    UINT mouseTrails = 0;
    bool screenSaver = true;
    FILTERKEYS filterKeys;
    STICKYKEYS stickyKeys;
};

KeptSettings& Kept() {
    static KeptSettings settings;
    return settings;
}

// With the video running SDL is asked, so the answer is the display's own state; otherwise it is
// the last value set, true at first.
bool ScreenSaverActive() {
    return VideoRunning() ? SDL_IsScreenSaverEnabled() == SDL_TRUE : Kept().screenSaver;
}

void SetScreenSaverActive(bool active) {
    Kept().screenSaver = active;
    // Without video there is no display to act on, so the flag is only kept.
    if (!VideoRunning()) return;
    if (active)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

// Copies a setting to the caller's buffer; there is none to copy to without one.
template <class T>
bool GiveSetting(void* param, const T& value) {
    if (param == nullptr) return false;
    *static_cast<T*>(param) = value;
    return true;
}

// Keeps the setting the caller's buffer holds.
template <class T>
bool TakeSetting(const void* param, T* kept) {
    if (param == nullptr) return false;
    *kept = *static_cast<const T*>(param);
    return true;
}

}  // namespace

bool SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni) {
    (void)winIni;
    KeptSettings& kept = Kept();
    switch (action) {
        case SPI_GETMOUSETRAILS: return GiveSetting<UINT>(param, kept.mouseTrails);
        case SPI_SETMOUSETRAILS: kept.mouseTrails = uiParam; return true;
        case SPI_GETSCREENSAVEACTIVE: return GiveSetting<BOOL>(param, ScreenSaverActive() ? 1 : 0);
        case SPI_SETSCREENSAVEACTIVE: SetScreenSaverActive(uiParam != 0); return true;
        case SPI_GETFILTERKEYS: return GiveSetting(param, kept.filterKeys);
        case SPI_SETFILTERKEYS: return TakeSetting(param, &kept.filterKeys);
        case SPI_GETSTICKYKEYS: return GiveSetting(param, kept.stickyKeys);
        case SPI_SETSTICKYKEYS: return TakeSetting(param, &kept.stickyKeys);
        default: return false;
    }
}
