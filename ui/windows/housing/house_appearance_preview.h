#pragma once

// The house editor's appearance preview.

// Applies the house's chosen appearance and closes the editor.
void ApplyHouseAppearanceAndClose(int house);
// Undoes the preview on the house the player was at.
void RestoreCurrentHouseAppearance();

// The calls received, for the callers' tests.
struct HousePreviewCalls {
    int applied = 0;
    int lastAppliedHouse = 0;
    int restored = 0;
};
HousePreviewCalls& RecordedHousePreviewCalls();
