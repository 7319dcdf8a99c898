#pragma once

#include <cstdint>

// The flat calls of the character sheet's item tables, its group page and
// encumbrance, the spell-line entries behind the quick bars, and the
// concentration list. Item records are 252 bytes (name in bytes 0-63, item
// id at byte 64, -1 for an empty slot).

// 18 item records.
void IFM_SetEquipment(const std::uint8_t* records);
// 4 item records and four integers.
void IFM_SetEquipmentExtra(const std::uint8_t* records, int a, int b, int c, int d);
// 70 item records, each with its flag byte (30) cleared unless its name
// reaches it; then the mount window's saddlebag page is shown again.
void IFM_SetBackpackItems(const std::uint8_t* records);
void IFM_SetEncumbrance(int maximum, int current);
// Needs the manager: the first item table entry of 28-67 that holds no item,
// -1 when all hold one or without the character sheet.
int IFM_FindFreeItemSlot();
// Needs the manager: the integers at bytes 120, 124 and 128 of the spell-line
// entry line x 100 + entry; the outputs stay as they are for an entry outside
// the table.
void IFM_GetLineEntryValues(int entryId, int* type, int* key, int* secondKey);
// The reuse timer of the spell-line entry that the line-table search finds:
// type 1 with keys (0, key), respectively type 2 with (key 1, key 2). No entry
// found, no timer.
void IFM_SetSlotTimerById(int seconds, int key);
void IFM_SetSlotTimerById2(int seconds, int key1, int key2);
void IFM_RefreshQuickbarItemIcons();
void IFM_RefreshQuickbarSpellIcons();
// The group mode and the 8 member records of 4060 bytes, for the character
// sheet, the group values of the data store and the map's group markers.
void IFM_SetGroupMembers(int value, const std::uint8_t* records);
// 20 effect records of 132 bytes (name from byte 0, 16-bit icon at 110) into
// "conc_list".
void IFM_SetConcentrationList(const std::uint8_t* records);
