/*
 * Turns an interface window index into a newly built window of the matching class, owned by the
 * caller, and gives null for an index without a case, so a further window class needs both its
 * header and a case in the switch.
 */
#include "ui/windows/options/options_windows.h"

#include "ui/manager/core/window_index.h"
#include "ui/windows/options/champion_subclass_window.h"
#include "ui/windows/options/compass_window.h"
#include "ui/windows/options/key_config_window.h"
#include "ui/windows/options/options_window.h"
#include "ui/windows/options/realm_bonuses_window.h"

std::unique_ptr<UIWindow> BuildOptionsWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    switch (iWindowIndex) {
    case kWindowKeyConfig: return std::make_unique<KeyConfigWindow>(kDef, kStore);
    case kWindowOptions: return std::make_unique<OptionsWindow>(kDef, kStore);
    case kWindowCompass: return std::make_unique<CompassWindow>(kDef, kStore);
    case kWindowRealmBonuses: return std::make_unique<RealmBonusesWindow>(kDef, kStore);
    case kWindowSubclass: return std::make_unique<ChampionSubclassWindow>(kDef, kStore);
    default: return nullptr;
    }
}
