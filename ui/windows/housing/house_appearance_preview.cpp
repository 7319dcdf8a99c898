#include "ui/windows/housing/house_appearance_preview.h"

HousePreviewCalls& RecordedHousePreviewCalls() {
    static HousePreviewCalls calls;
    return calls;
}

void ApplyHouseAppearanceAndClose(int house) {
    // provisional: the full version applies the editor's appearance choices to the house and closes the editor
    ++RecordedHousePreviewCalls().applied;
    RecordedHousePreviewCalls().lastAppliedHouse = house;
}

void RestoreCurrentHouseAppearance() {
    // provisional: the full version puts back the appearance the house had before the preview
    ++RecordedHousePreviewCalls().restored;
}
