#include "ui/windows/housing/house_appearance_preview.h"

#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "ui/windows/housing/house_record_table.h"

HousePreviewCalls& RecordedHousePreviewCalls() {
    static HousePreviewCalls calls;
    return calls;
}

void ApplyHouseAppearanceAndClose(int house) {
    ++RecordedHousePreviewCalls().applied;
    RecordedHousePreviewCalls().lastAppliedHouse = house;
    ApplyHouseAppearance(house);
    const HouseWindowLinks& links = CurrentHouseWindowLinks();
    if (links.showWindow == nullptr) return;
    links.showWindow(kExternalOptionsWindowKind, false);
    links.showWindow(kGardenWindowKind, false);
}

void RestoreCurrentHouseAppearance() {
    ++RecordedHousePreviewCalls().restored;
    RestoreHouseAppearance(CurrentHouse());
}
