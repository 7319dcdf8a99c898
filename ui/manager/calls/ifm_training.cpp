/*
 * Copies the trainer's two arrays of entries into list rows of the interface's data store, and
 * switches the crafting realm. Both trainer calls share one writer and differ only in the realm
 * flag, so their rows are built by the same rules. Without a current manager nothing is written.
 */
#include "ui/manager/calls/ifm_training.h"

#include <algorithm>
#include <cstring>

#include "ui/framework/core/grid_panel.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/item_list_writers.h"

namespace {

// A row's value is its cost in points.
void WriteTrainerRows(const TrainerListRow (&rows)[kTrainerListEntries], bool realm) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || manager->GetDataStore() == nullptr) return;
    TrainRow train[kTrainerListEntries];
    // strnlen stops at kListTextSize, so a name that fills its whole field without a closing zero
    // is not read past the field.
    for (int i = 0; i < kTrainerListEntries; ++i)
        train[i] = {{rows[i].name, strnlen(rows[i].name, kListTextSize)}, rows[i].value};
    WriteTrainList(*manager->GetDataStore(), train, kTrainerListEntries, realm);
}

}  // namespace

void IFM_SetTrainSkills(const TrainerListRow (&rows)[kTrainerListEntries]) {
    WatchCall("IFM_SetTrainSkills", rows);
    WriteTrainerRows(rows, false);
}

void IFM_SetTrainRealmSkills(const TrainerListRow (&rows)[kTrainerListEntries]) {
    WatchCall("IFM_SetTrainRealmSkills", rows);
    WriteTrainerRows(rows, true);
}

void IFM_SetRecipeRealm(int realm) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    manager->recipeRealm = realm;
    // The realm hook runs before the redraw, so a shown trade skill window is drawn after the
    // switch; a hidden one is not drawn.
    if (const auto craftRealm = GetWindowFactory().craftRealm) craftRealm(realm);
    if (!manager->IsWindowShown(kWindowTradeSkill)) return;
    if (GridPanel* tradeSkills = manager->GetWindowByIndex(kWindowTradeSkill)) tradeSkills->Draw();
}
