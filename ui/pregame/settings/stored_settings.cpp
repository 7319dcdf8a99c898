#include "ui/pregame/settings/stored_settings.h"

#include <algorithm>

#include "game/state/settings/menu_options.h"

namespace {

// provisional: the full version maps the choices to the live shadow, clip and LOD values of the engine and to the sound driver's category volumes, and writes the figure-LOD menu item
struct StoredChoices {
    int shadowCasters = 0;
    int clipPlane = 0;
    int figureClip = 0;
    int levels[4] = {10, 10, 10, 10};
};

StoredChoices& Choices()
{
    static StoredChoices s_kChoices;
    return s_kChoices;
}

int Level(int iLevel) { return std::clamp(iLevel, 0, 10); }

}  // namespace

void SetShadowCasters(int iChoice) { Choices().shadowCasters = iChoice; }
int GetShadowCasters() { return Choices().shadowCasters; }
void SetClipPlane(int iChoice)
{
    if (iChoice >= 0 && iChoice <= 2)
        Choices().clipPlane = iChoice;
}
int GetClipPlane() { return Choices().clipPlane; }
void SetFigureClip(int iChoice)
{
    if (iChoice >= 0 && iChoice <= 8)
        Choices().figureClip = iChoice < 4 ? 0 : iChoice < 8 ? 4 : 8;
}
int GetFigureClip() { return Choices().figureClip; }
void SetSoundsLevel(int iLevel) { Choices().levels[0] = Level(iLevel); }
int GetSoundsLevel() { return Choices().levels[0]; }
void SetMusicLevel(int iLevel) { Choices().levels[1] = Level(iLevel); }
int GetMusicLevel() { return Choices().levels[1]; }
void SetAmbientSoundsLevel(int iLevel) { Choices().levels[2] = Level(iLevel); }
int GetAmbientSoundsLevel() { return Choices().levels[2]; }
void SetAmbientMusicLevel(int iLevel) { Choices().levels[3] = Level(iLevel); }
int GetAmbientMusicLevel() { return Choices().levels[3]; }
void WriteSettingsToMenus()
{
    const int iCasters = Choices().shadowCasters;
    const int iCastersItem = iCasters >= 0 && iCasters <= 2 ? iCasters + 1 : iCasters == 4 ? 4 : 0;
    SetMenuOption(kMenuShadows, 2, iCastersItem);
    SetMenuOption(kMenuPerformance, kPerformanceClipPlaneItem, 2 - Choices().clipPlane);
    SetMenuOption(kMenuPerformance, kPerformanceFigureClipItem, Choices().figureClip);
    for (int i = 0; i < 4; ++i)
        SetMenuOption(kMenuSound, i + 1, 10 - Choices().levels[i]);
}
