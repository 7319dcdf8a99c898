#include "ui/manager/calls/ifm_housing.h"

#include "ui/framework/core/grid_panel.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"

namespace {

InterfaceHousingCalls gCalls;
HouseWindowCalls gWindows;

}  // namespace

void IFM_SetHouseLists(const HouseWindowLists& lists) {
    ++gCalls.listCalls;
    gCalls.lists = lists;
    gWindows.lists(lists);
}

void IFM_SetHouseAppearance(const HouseAppearanceLists& lists) {
    ++gCalls.appearanceCalls;
    gCalls.appearance = lists;
    gWindows.appearance(lists);
}

void IFM_SetHousePermissionEntry(int type, int level, int entry, int, const char* name) {
    ++gCalls.permissionEntries;
    gWindows.permissionEntry(entry, type, level, name);
}

void IFM_ClearHousePermissionEntries() {
    ++gCalls.permissionClears;
    gWindows.clearPermissionEntries();
}

void IFM_ClearListWindowEntries() {
    InterfaceManager* manager = InterfaceManager::Current();
    if (GridPanel* permissions = manager ? manager->GetWindowByIndex(kWindowHousingLevelPermissions) : nullptr)
        permissions->ClearContents();
}

void SetHouseWindowCalls(const HouseWindowCalls& calls) { gWindows = calls; }

InterfaceHousingCalls& RecordedInterfaceHousingCalls() { return gCalls; }
