#pragma once

// The house editor's appearance preview.

// Re-applies the house's stored exterior and closes the external options and
// garden placement windows.
void ApplyHouseAppearanceAndClose(int house);
// Re-applies the stored interior of the current house (undoing a preview).
void RestoreCurrentHouseAppearance();
