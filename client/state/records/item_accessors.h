#pragma once

#include <cstdint>

#include "game/state/records/item_record.h"

// What the interface, the tooltips and the figure code read of the item
// tables. Each returns false (and leaves out alone) for a slot outside its
// range or a slot without an item.

inline constexpr int kItemStatValues = 10;

// The model of the item's objects-table row, values 1..10 and the name.
struct ItemStats {
    std::int32_t model = 0;
    std::int32_t values[kItemStatValues] = {};
    char name[kItemTextSize] = {};
};

// The inventory slot of an interface slot: 0-3 are 10-13, 10 up to the
// last held slot are 21 on, 600 is 1; 7-9 and 40-250 are themselves; -1
// for any other.
int InventorySlot(int slot, int heldLast);

// Interface slots 0-3 are inventory slots 10-13, 10-25 are 21-36, 600 is
// slot 1; 7-9, 40-109, 110-149 and 150-250 are themselves. The record's
// model is its object row's model.
bool GetInventoryItemRecord(int slot, ItemRecord& out);
// As above, but interface slots 10-27 are inventory slots 21-38.
bool GetInventoryItemStats(int slot, ItemStats& out);
// Slots 0..9: the trade partner's items; 40..49: the inventory slots the
// player offers.
bool GetTradeItemStats(int slot, ItemStats& out);
// Rows 0..19 of the market results; entries 0..149 of the store pages.
bool GetMarketItemStats(int row, ItemStats& out);
bool GetStoreItemStats(int index, ItemStats& out);
bool IsStoreItemFree(int index);
