/*
 * Forwards house data to the house windows through a table of function pointers that
 * SetHouseWindowCalls installs. Clearing the level permissions is the exception: it finds its
 * window through the interface manager.
 */
#include "ui/manager/calls/ifm_housing.h"

#include "ui/framework/core/grid_panel.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"

namespace {

// Starts with the empty default functions, so the calls above an installed table need no null
// checks; a table installed later must not hold a null pointer either.
HouseWindowCalls gWindows;

}  // namespace

void IFM_SetHouseLists(const HouseWindowLists& lists) {
    WatchCall("IFM_SetHouseLists", lists);
    gWindows.lists(lists);
}

void IFM_SetHouseAppearance(const HouseAppearanceLists& lists) {
    WatchCall("IFM_SetHouseAppearance", lists);
    gWindows.appearance(lists);
}

void IFM_SetHousePermissionEntry(int type, int level, int entry, int, const char* name) {
    WatchCall("IFM_SetHousePermissionEntry", type, level, entry, name);
    // The receiver takes the entry first, unlike this call's own order.
    gWindows.permissionEntry(entry, type, level, name);
}

void IFM_ClearHousePermissionEntries() {
    WatchCall("IFM_ClearHousePermissionEntries");
    gWindows.clearPermissionEntries();
}

void IFM_ClearListWindowEntries() {
    InterfaceManager* manager = InterfaceManager::Current();
    if (GridPanel* permissions = manager ? manager->GetWindowByIndex(kWindowHousingLevelPermissions) : nullptr)
        permissions->ClearContents();
}

void SetHouseWindowCalls(const HouseWindowCalls& calls) { gWindows = calls; }
