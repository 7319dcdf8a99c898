#include "ui/manager/calls/ifm_store.h"

#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"

namespace {

InterfaceStoreCalls gCalls;

}  // namespace

void IFM_RefreshItemLists() {
    ++gCalls.itemListRefreshes;
    IFM_RepaintInventoryLists();
}

void IFM_SetSelectMode(int mode) {
    gCalls.selectMode = mode;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetSelectMode(mode);
}

bool IFM_IsWindowShown(int window) {
    InterfaceManager* manager = InterfaceManager::Current();
    // Without an interface the recorded answer stands in, for the callers' tests.
    if (manager == nullptr) return window == gCalls.shownWindow;
    const int index = IFM_WindowKindToIndex(window);
    return index != -1 && manager->IsWindowShown(index);
}

InterfaceStoreCalls& RecordedInterfaceStoreCalls() { return gCalls; }
