/*
 * Showing the window writes the palette index of the player's realm to "realm_color" in the host's
 * data store; hiding it, or showing it without a host or store, changes nothing.
 */
#include "ui/windows/options/realm_bonuses_window.h"

#include "ui/framework/core/interface_host.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/frontier_writers.h"
#include "ui/manager/data/store_access.h"

RealmBonusesWindow::RealmBonusesWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

void RealmBonusesWindow::ApplyVisible(bool bVisible)
{
    InterfaceHost* pkHost = GetInterfaceHost();
    InterfaceDataStore* pkStore = pkHost ? pkHost->GetDataStore() : nullptr;
    if (!bVisible || !pkStore)
        return;
    const ManagerHooks& kHooks = GetManagerHooks();
    // Without a player-realm hook, realm 0 picks the colour.
    SetStoreColorIndex(*pkStore, "realm_color", RealmPaletteIndex(kHooks.playerRealm ? kHooks.playerRealm() : 0));
}
