#include "ui/manager/calls/ifm_store.h"

#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"

namespace {

InterfaceStoreCalls gCalls;

}  // namespace

void IFM_RefreshItemLists() {
    // provisional: the full version rebuilds the worn, backpack and interface item lists
    ++gCalls.itemListRefreshes;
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
