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

bool ScreenSaverActive() {
    return VideoRunning() ? SDL_IsScreenSaverEnabled() == SDL_TRUE : Kept().screenSaver;
}

void SetScreenSaverActive(bool active) {
    Kept().screenSaver = active;
    if (!VideoRunning()) return;
    if (active)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace

bool SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni) {
    (void)winIni;
    KeptSettings& kept = Kept();
    switch (action) {
        case SPI_GETMOUSETRAILS:
            if (param == nullptr) return false;
            *static_cast<UINT*>(param) = kept.mouseTrails;
            return true;
        case SPI_SETMOUSETRAILS: kept.mouseTrails = uiParam; return true;
        case SPI_GETSCREENSAVEACTIVE:
            if (param == nullptr) return false;
            *static_cast<BOOL*>(param) = ScreenSaverActive() ? 1 : 0;
            return true;
        case SPI_SETSCREENSAVEACTIVE: SetScreenSaverActive(uiParam != 0); return true;
        case SPI_GETFILTERKEYS:
            if (param == nullptr) return false;
            *static_cast<FILTERKEYS*>(param) = kept.filterKeys;
            return true;
        case SPI_SETFILTERKEYS:
            if (param == nullptr) return false;
            kept.filterKeys = *static_cast<const FILTERKEYS*>(param);
            return true;
        case SPI_GETSTICKYKEYS:
            if (param == nullptr) return false;
            *static_cast<STICKYKEYS*>(param) = kept.stickyKeys;
            return true;
        case SPI_SETSTICKYKEYS:
            if (param == nullptr) return false;
            kept.stickyKeys = *static_cast<const STICKYKEYS*>(param);
            return true;
        default: return false;
    }
}
