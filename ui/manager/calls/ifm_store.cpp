/*
 * Small calls that repaint the item lists, set the select mode and tell whether a window is shown,
 * translating the window kind to the manager's index first.
 */
#include "ui/manager/calls/ifm_store.h"

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"

void IFM_RefreshItemLists() {
    WatchCall("IFM_RefreshItemLists");
    IFM_RepaintInventoryLists();
}

void IFM_SetSelectMode(int mode) {
    WatchCall("IFM_SetSelectMode", mode);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetSelectMode(mode);
}

bool IFM_IsWindowShown(int window) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return WatchedAnswer(0, "IFM_IsWindowShown", window) != 0;
    const int index = IFM_WindowKindToIndex(window);
    // A kind without an index answers false before the manager is asked.
    return index != -1 && manager->IsWindowShown(index);
}
