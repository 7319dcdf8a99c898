/*
 * Keeps the effects flag, the hide-graves flag and the region origin in one static state and
 * passes changes on to the hook, the settings file and the world. Set the hooks before the effects
 * flag changes, since an empty hook is skipped.
 */
#include "ui/manager/options/client_option_flags.h"

#include "game/state/settings/client_options.h"
#include "game/world/terrain/terrain_world.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

constexpr const char* kSection = "main";
constexpr int kRegionUnit = 8192;

struct OptionState {
    ClientOptionHooks hooks;
    int effects = 0;
    int hideGraves = 0;
    std::int16_t originX = 0;
    std::int16_t originY = 0;
};

OptionState& State()
{
    static OptionState state;
    return state;
}


}  // namespace

void SetClientOptionHooks(const ClientOptionHooks& hooks) { State().hooks = hooks; }

int EffectsFlag() { return State().effects; }

int HideGravesFlag() { return State().hideGraves; }

void SetEffectsFlag(int value)
{
    // Stored before the hook runs, because the hook gets no argument and can read the new value
    // through EffectsFlag.
    State().effects = value;
    if (State().hooks.sendEffectsFlag)
        State().hooks.sendEffectsFlag();
    IniSetInt(UserSettingsPath().c_str(), kSection, "EffectsFlag", value);
}

void SetHideGraves(int value)
{
    State().hideGraves = value == 1 ? 1 : 0;
    SetHideGravesOption(State().hideGraves == 1);
    IniSetInt(UserSettingsPath().c_str(), kSection, "HideGraves", State().hideGraves);
}

void LoadClientOptions()
{
    int iHide = 0;
    IniGetInt(UserSettingsPath().c_str(), kSection, "HideGraves", &iHide, 0, false);
    State().hideGraves = iHide;
    SetHideGravesOption(iHide == 1);
    State().effects = 0;
}

void SetRegionOrigin(std::int16_t x, std::int16_t y)
{
    State().originX = x;
    State().originY = y;
}

void ApplyRegionOrigin()
{
    // An origin of (0, 0) leaves the world's origin as it is. Otherwise x = 3 gives 3 * 8192 =
    // 24576; the int product cannot overflow for 16-bit input.
    if (State().originX == 0 && State().originY == 0)
        return;
    WldSetWorldOrigin(static_cast<std::uint32_t>(State().originX * kRegionUnit),
                      static_cast<std::uint32_t>(State().originY * kRegionUnit));
}
