#pragma once

// What the game windows' commands read from the interface's windows and
// lists, and the few changes they make to them; each answers "none" without
// an interface or without the window.

// The text of link `number` of the interact window's text; empty for none.
const char* InteractKeyword(int number);
// The selected row of a data-store list, -1 none.
int SelectedListRow(const char* list);
// The keep upgrade window's level (the target level less one, at least 0)
// and type flag (4, 2 or 1 for its entries 1, 2 or any other); level 0 and
// type 1 without an interface.
void IFM_GetKeepUpgradeChoice(int& level, int& type);
// The name the market search's skill table gives a skill code; null for a
// code the table lacks or without an interface.
const char* IFM_GetNameTableText(int key);
// The emblem picker's emblem, emblem kind, first and second colour.
void EmblemChoice(int (&values)[4]);
// Column 0 (the player's name) of row `index` of the group search results.
const char* NameListEntry(int index);
// Shows the compass window's first (0) or second (1) compass.
void IFM_SetCompassMode(int style);
// Shows the performance meter's small (0) or large (1) lamps.
void IFM_SetPerformanceWindowLarge(int style);
// Marks the trainer window for a redraw.
void RefreshTrainerWindow();
