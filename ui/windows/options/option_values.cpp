/*
 * Converts between the live client settings and the combo entries and check marks of the options
 * window. ReadCurrentOptions and ApplyOptionValues are mirror images built on the same bit table
 * and clip mappings, so a change to one direction needs its counterpart in the other.
 */
#include "ui/windows/options/option_values.h"

#include "game/figures/plates/name_plates.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/pregame/settings/stored_settings.h"

namespace {

// Ordered by check box, not by bit: index 0 is bit 4 and index 3 is bit 1. Together the entries
// cover 127.
constexpr int kNameBits[OptionValues::kNameChecks] = {4, 8, 2, 1, 32, 16, 64};
constexpr int kLowMask = 0xFF;
constexpr int kColoredStyle = 1;

ManagedQuickbar* Bar(int iBar)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? pkManager->GetQuickbar(iBar) : nullptr;
}

void EnableQuickbar(int iBar, bool bOn)
{
    ManagedQuickbar* pkBar = Bar(iBar);
    if (!pkBar)
        return;
    pkBar->SetEnabled(bOn ? 1 : 0);
    pkBar->SetShown(bOn);
    // Current() is not tested again because Bar only returns a bar when there is a manager.
    if (UILayer* pkLayer = InterfaceManager::Current()->GetLayer(kQuickbarIndices[iBar]))
        pkLayer->SetVisible(bOn);
}

}  // namespace

int NameCheckBit(int iCheck) { return iCheck >= 0 && iCheck < OptionValues::kNameChecks ? kNameBits[iCheck] : 0; }

// A live clip of 5 shows as entry 0, and applying the options then writes back 0.
int FigureClipEntry(int iFigureClip) { return iFigureClip == 4 ? 1 : iFigureClip == 8 ? 2 : 0; }

int FigureClipOfEntry(int iEntry) { return iEntry == 1 ? 4 : iEntry == 2 ? 8 : 0; }

OptionValues ReadCurrentOptions()
{
    OptionValues kValues;
    const int iMask = NamePlatesFilter();
    for (int i = 0; i < OptionValues::kNameChecks; ++i)
        kValues.nameChecks[static_cast<size_t>(i)] = (iMask & kNameBits[i]) != 0;
    // Entry and style run in opposite directions: style 1 is entry 0, and any other style shows as
    // entry 1, which is applied as style 0.
    kValues.nameStyleEntry = NamePlatesStyle() == kColoredStyle ? 0 : 1;
    kValues.effects = EffectsFlag();
    kValues.shadowCasters = GetShadowCasters();
    kValues.clipPlane = GetClipPlane();
    kValues.figureClipEntry = FigureClipEntry(GetFigureClip());
    kValues.levels = {GetSoundsLevel(), GetMusicLevel(), GetAmbientSoundsLevel(), GetAmbientMusicLevel()};
    for (int i = 0; i < OptionValues::kQuickbars; ++i) {
        ManagedQuickbar* pkBar = Bar(i);
        kValues.quickbars[static_cast<size_t>(i)] = pkBar && pkBar->GetEnabled() > 0;
    }
    return kValues;
}

void ApplyVolume(int iVolume, int iLevel)
{
    switch (iVolume) {
    case 0: SetSoundsLevel(iLevel); break;
    case 1: SetMusicLevel(iLevel); break;
    case 2: SetAmbientSoundsLevel(iLevel); break;
    case 3: SetAmbientMusicLevel(iLevel); break;
    default: break;
    }
}

void ApplyOptionValues(const OptionValues& kValues)
{
    NamePlatesSetStyle(kValues.nameStyleEntry == 0 ? kColoredStyle : 0);
    // The low eight bits are switched off first, since the second call names only the bits to
    // switch on. With checks 0 and 3 set, iBits is 4 | 1 = 5.
    NamePlatesSetFilter(kLowMask, false);
    int iBits = 0;
    for (int i = 0; i < OptionValues::kNameChecks; ++i)
        if (kValues.nameChecks[static_cast<size_t>(i)])
            iBits |= kNameBits[i];
    NamePlatesSetFilter(iBits, true);
    SetEffectsFlag(kValues.effects);
    SetShadowCasters(kValues.shadowCasters);
    SetClipPlane(kValues.clipPlane);
    SetFigureClip(FigureClipOfEntry(kValues.figureClipEntry));
    for (int i = 0; i < OptionValues::kQuickbars; ++i)
        EnableQuickbar(i, kValues.quickbars[static_cast<size_t>(i)]);
    // Comes last so that the settings above are already in place.
    WriteSettingsToMenus();
}
