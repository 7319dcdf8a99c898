/*
 * Puts a house's stored look back through the house panel actions, either together with closing
 * two windows or for the current house alone.
 */
#include "ui/windows/housing/house_appearance_preview.h"

#include "ui/manager/calls/call_watch.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "ui/windows/housing/house_record_table.h"

void ApplyHouseAppearanceAndClose(int house) {
    WatchCall("ApplyHouseAppearanceAndClose", house);
    ApplyHouseAppearance(house);
    const HouseWindowLinks& links = CurrentHouseWindowLinks();
    // The appearance is already applied here; without the link only the closing is skipped.
    if (links.showWindow == nullptr) return;
    links.showWindow(kExternalOptionsWindowKind, false);
    links.showWindow(kGardenWindowKind, false);
}

void RestoreCurrentHouseAppearance() {
    WatchCall("RestoreCurrentHouseAppearance");
    RestoreHouseAppearance(CurrentHouse());
}
