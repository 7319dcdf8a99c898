#include "ui/manager/calls/ifm_housing.h"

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

void SetHouseWindowCalls(const HouseWindowCalls& calls) { gWindows = calls; }

InterfaceHousingCalls& RecordedInterfaceHousingCalls() { return gCalls; }
