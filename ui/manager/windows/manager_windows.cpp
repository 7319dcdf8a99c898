/*
 * Chooses the window class for a window index and builds it from the template definition. The
 * caller owns the result. Null means that the index has no class here, not that building failed,
 * and a new class needs its own case in the switch.
 */
#include "ui/manager/windows/manager_windows.h"

#include "game/state/relations/object_relations.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/skins/skin_loader.h"
#include "ui/manager/windows/group_results_window.h"
#include "ui/manager/windows/info_window.h"
#include "ui/manager/windows/interact_window.h"
#include "ui/manager/windows/map_window.h"
#include "ui/manager/windows/mini_info_window.h"
#include "ui/manager/windows/vault_window.h"

std::unique_ptr<UIWindow> BuildManagerWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore,
                                             InterfaceDataStore* pkValues)
{
    switch (iWindowIndex) {
    case kWindowMiniInfo: return std::make_unique<MiniInfoWindow>(kDef, kStore, pkValues);
    case kWindowInfo: return std::make_unique<InfoWindow>(kDef, kStore);
    case kWindowGroupResults: return std::make_unique<GroupResultsWindow>(kDef, kStore, pkValues);
    case kWindowInteract: return std::make_unique<InteractWindow>(kDef, kStore);
    case kWindowVault: return std::make_unique<VaultWindow>(kDef, kStore, pkValues);
    // The skin set and the realm are passed as plain numbers read at this moment, so a later skin
    // choice doesn't by itself reach a map window already built.
    case kWindowMap:
        return std::make_unique<MapWindow>(kDef, kStore, pkValues, SkinLoader::CurrentSkinSet(),
                                           Relations().playerRealm());
    default: return nullptr;
    }
}
