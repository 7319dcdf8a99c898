#pragma once

#include "game/state/records/item_record.h"

struct DelveItem;

// Hands the tooltips and the examine texts the client's tables they read:
// the inventory and the other item tables, the active effects, the macros,
// the player's level and the character sheet's values. Called once at
// start-up.
void ConnectSlotSources();

// An item record's values as the examine texts read them: value 1 the
// item level, 2 the speed, absorb or ammunition bits, 3 the damage per
// second, armour factor or count, 4 the flags, 5 the object type byte, 6
// the weight in tenths of pounds, 8 the durability, 9 the condition, 10 the
// quality and 11 the bonus; the icon is the objects-table row's model.
void ItemRecordToDelveItem(const ItemRecord& record, DelveItem& out);
