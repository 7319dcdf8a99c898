/*
 * Carries the player's settings between the stored options, the parts of the program that use
 * them, and the menus. The setters bring a choice into range or ignore it, then write it to the
 * options, the world frame or the sound driver; the getters read it back from there.
 * ApplyStoredSettings pushes the stored options through the setters, and WriteSettingsToMenus
 * turns the current values into menu items, whose numbering differs from the choices.
 */
#include "ui/pregame/settings/stored_settings.h"

#include <algorithm>
#include <cmath>

#include "game/state/settings/menu_options.h"
#include "game/world/update/world_frame.h"
#include "sound/system/sound_system.h"

namespace {

// The choice for no casters; 0 to 3 are the others.
constexpr int kNoShadowCasters = 4;
constexpr int kClipDistances[] = {8000, 12000, 20000};
constexpr int kLevels = 10;
constexpr float kLevelStep = 0.1f;

// Limits a level to 0 to 10, so -3 counts as off and 15 as full volume.
int Level(int iLevel) { return std::clamp(iLevel, 0, kLevels); }

float LevelVolume(int iLevel) { return static_cast<float>(Level(iLevel)) * kLevelStep; }

// Reverses LevelVolume. Rounding matters because steps of 0.1 are not exact in a float, and
// cutting off the fraction could lose a level.
int VolumeLevel(float fVolume) { return static_cast<int>(std::lround(fVolume * static_cast<float>(kLevels))); }

// A level of 0 switches the category off, which stops what it plays.
void SetCategoryLevel(int iCategory, int iLevel)
{
    SoundDriver& kDriver = TheSoundDriver();
    kDriver.SetCategoryVolume(iCategory, LevelVolume(iLevel));
    kDriver.SetCategoryEnabled(iCategory, Level(iLevel) != 0);
}

int GetCategoryLevel(int iCategory)
{
    const SoundDriver& kDriver = TheSoundDriver();
    // A category that is switched off reads as level 0, whatever volume the driver still holds.
    return kDriver.CategoryEnabled(iCategory) ? VolumeLevel(kDriver.CategoryVolume(iCategory)) : 0;
}

}  // namespace

// The shadow-caster and figure-clip choices are the values the frame's
// shadow and figure passes read; the clip plane sets the world's farthest
// fog distance.
void SetShadowCasters(int iChoice)
{
    // Any value out of range, such as -1 or 7, means no casters.
    MenuOptions().shadowCasters = iChoice >= 0 && iChoice < kNoShadowCasters ? iChoice : kNoShadowCasters;
}
int GetShadowCasters() { return MenuOptions().shadowCasters; }
void SetClipPlane(int iChoice)
{
    // An unknown choice leaves both the option and the distance unchanged, which also keeps the
    // table index in range.
    if (iChoice < 0 || iChoice > 2)
        return;
    MenuOptions().clipPlane = iChoice;
    WorldFrame().maximumFarDistance = kClipDistances[iChoice];
}
int GetClipPlane()
{
    // Derived from the distance in use rather than the stored option; a distance not in the table
    // reads as choice 0.
    const int iDistance = WorldFrame().maximumFarDistance;
    return iDistance == kClipDistances[1] ? 1 : iDistance == kClipDistances[2] ? 2 : 0;
}
void SetFigureClip(int iChoice)
{
    // Rounds down to one of three steps: 0 to 3 give 0, 4 to 7 give 4, and 8 stays 8. Other values
    // are ignored.
    if (iChoice >= 0 && iChoice <= 8)
        MenuOptions().figureClip = iChoice < 4 ? 0 : iChoice < 8 ? 4 : 8;
}
int GetFigureClip() { return MenuOptions().figureClip; }
void SetSoundsLevel(int iLevel) { SetCategoryLevel(kCategoryEffects, iLevel); }
int GetSoundsLevel() { return GetCategoryLevel(kCategoryEffects); }
void SetMusicLevel(int iLevel)
{
    SoundDriver& kDriver = TheSoundDriver();
    kDriver.SetMusicVolume(LevelVolume(iLevel));
    kDriver.SetMusicEnabled(Level(iLevel) != 0);
    // Level 0 also closes the stream, in addition to switching music off.
    if (Level(iLevel) == 0)
        kDriver.CloseStream();
}
int GetMusicLevel()
{
    const SoundDriver& kDriver = TheSoundDriver();
    return kDriver.MusicEnabled() ? VolumeLevel(kDriver.MusicVolume()) : 0;
}
void SetAmbientSoundsLevel(int iLevel) { SetCategoryLevel(kCategoryAmbient, iLevel); }
int GetAmbientSoundsLevel() { return GetCategoryLevel(kCategoryAmbient); }
void SetAmbientMusicLevel(int iLevel) { SetCategoryLevel(kCategoryAmbientMusic, iLevel); }
int GetAmbientMusicLevel() { return GetCategoryLevel(kCategoryAmbientMusic); }

void ApplyStoredSettings()
{
    // A copy, because the setters write into the live options while the remaining values are still
    // to be applied.
    const MenuOptionWords kStored = MenuOptions();
    SetShadowCasters(kStored.shadowCasters);
    SetClipPlane(kStored.clipPlane);
    SetFigureClip(kStored.figureClip);
    SetSoundsLevel(kStored.soundVolume);
    SetMusicLevel(kStored.musicVolume);
    SetAmbientSoundsLevel(kStored.ambientVolume);
    SetAmbientMusicLevel(kStored.ambientMusicVolume);
}

void WriteSettingsToMenus()
{
    const int iCasters = GetShadowCasters();
    // Choices 0 to 2 become items 1 to 3 and no casters becomes item 4; choice 3 has no item here
    // and gives 0.
    const int iCastersItem = iCasters >= 0 && iCasters <= 2 ? iCasters + 1 : iCasters == kNoShadowCasters ? 4 : 0;
    SetMenuOption(kMenuShadows, 2, iCastersItem);
    // The menu counts the other way: the farthest distance, choice 2, is item 0.
    SetMenuOption(kMenuPerformance, kPerformanceClipPlaneItem, 2 - GetClipPlane());
    SetMenuOption(kMenuPerformance, kPerformanceFigureLodItem, MenuOptions().figureLod);
    SetMenuOption(kMenuPerformance, kPerformanceFigureClipItem, GetFigureClip());
    // The order must match the sound menu's items 1 to 4, as the loop takes the item from the
    // position.
    const int aiLevels[] = {GetSoundsLevel(), GetMusicLevel(), GetAmbientSoundsLevel(), GetAmbientMusicLevel()};
    // Sound items run from loud to silent: level 10 is value 0, level 7 is 3 and off is 10.
    for (int i = 0; i < 4; ++i)
        SetMenuOption(kMenuSound, i + 1, kLevels - aiLevels[i]);
}
