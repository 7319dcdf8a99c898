/*
 * Passes champion data to the subclass window and reads its selection and shown subclass back. The
 * window's side is reached through function entries of the window factory; without the window or
 * the entry, the setter does nothing and a query gives its fallback.
 */
#include "ui/manager/calls/ifm_champion.h"

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"

namespace {

UIWindowBase* SubclassWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager ? manager->GetTemplateWindow(kWindowSubclass) : nullptr;
}

}  // namespace

void IFM_SetSubclassData(const ChampionLineSet& tree) {
    WatchCall("IFM_SetSubclassData", tree);
    UIWindowBase* window = SubclassWindow();
    if (window && GetWindowFactory().championData) GetWindowFactory().championData(*window, tree);
}

int IFM_GetSubclassSelection() {
    const UIWindowBase* window = SubclassWindow();
    const auto selection = GetWindowFactory().championSelection;
    return window && selection ? selection(*window) : -1;
}

int IFM_GetSubclassValue() {
    // SubclassWindow() gives null with or without an interface, so the manager is tested first to
    // tell -1 from 0.
    if (InterfaceManager::Current() == nullptr) return -1;
    const UIWindowBase* window = SubclassWindow();
    const auto subclass = GetWindowFactory().championSubclass;
    return window && subclass ? subclass(*window) : 0;
}
