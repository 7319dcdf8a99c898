#pragma once

// The interface data rebuilt from the character's lists.

// The specialisations, skills, styles, ability lines and the sheet entry
// map from list 1, handed to the interface.
void BuildSheetData();
// The style lines from list 1; both line tables go to the interface.
void BuildStyleLines();
// The effects bar from list 4; fresh entries start their timers.
void BuildEffectsBar();
// Hands an empty effects bar to the interface.
void ClearEffectsDisplay();
// The group members from list 6.
void BuildGroup();
// The spell list from list 7.
void ShowSpellList();
// The first 40 records of both trainer tables.
void ShowTrainerLists();
// The first 20 entries of list 8.
void ShowInterfaceList();
