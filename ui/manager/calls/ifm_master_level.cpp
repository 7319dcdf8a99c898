/*
 * Feeds the master-level window through the interface's data store: two progress numbers, a list
 * text that is cleared and then appended to, and a title.
 */
#include "ui/manager/calls/ifm_master_level.h"

#include <cstdio>

#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"

namespace {

constexpr const char* kMasterListKey = "master_list";

}  // namespace

void IFM_SetMasterProgress(int experience, int realmPoints) {
    InterfaceDataStore* store = CurrentDataStore();
    if (store == nullptr) return;
    SetStoreNumber(*store, "master_exp", static_cast<float>(experience));
    SetStoreNumber(*store, "master_rp", static_cast<float>(realmPoints));
}

void IFM_ClearMasterList() { ClearInterfaceText(kMasterListKey); }

void IFM_AddMasterListText(const char* text) { AppendInterfaceLine(kMasterListKey, text, true); }

void IFM_ShowMasterLevel(int level) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    // Stored before the data store is looked up, so the level is kept even if no title can be
    // written.
    manager->shownMasterLevel = level;
    char title[64];
    // The looked-up text serves as the format, so it must take exactly one integer; titles over 63
    // characters are cut.
    std::snprintf(title, sizeof title, GetGameText("Showing Master Level %d", 1736), level);
    if (InterfaceDataStore* store = manager->GetDataStore()) SetStoreText(*store, "master_window_title", title);
}
