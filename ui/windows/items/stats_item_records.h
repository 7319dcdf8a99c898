#pragma once

#include <cstdint>

#include "game/state/records/item_record.h"

// The inventory as the stats window's item records of 252 bytes: the name,
// the icon id (-1 for an empty slot) and the count.

// One item into a 252-byte record.
void WriteStatsItemRecord(const ItemRecord& item, std::uint8_t* record);

// The worn items (slots 21-38), the weapons (10-13) with their active
// flags, the mount's items (7-9) and the backpack (40-109) of the inventory
// to the character sheet and the mount window through the interface's flat
// calls; slots past the table read as empty.
void ShowInventoryOnCharacterSheet(const ItemRecord* inventory, int slots, int activeRight, int activeLeft);
