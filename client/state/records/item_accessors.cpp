/*
 * Turns interface slot numbers into table positions and copies out what the item there shows. Each
 * read checks the range first, then whether the place holds an item, and writes to the output only
 * after both. The model is looked up from the object row on each read.
 */
#include "client/state/records/item_accessors.h"

#include <algorithm>
#include <cstdio>

#include "client/state/records/inventory_table.h"
#include "client/state/records/store_tables.h"
#include "game/state/records/record_accessors.h"

namespace {

constexpr int kNoSlot = -1;

// An empty name marks a slot without an item.
bool StatsOf(const ItemRecord& record, ItemStats& out) {
    if (record.name[0] == '\0') return false;
    out.model = GetObjectModel(record.objectRow);
    std::copy_n(record.values, kItemStatValues, out.values);
    std::snprintf(out.name, sizeof out.name, "%s", record.name);
    return true;
}

template <class Entry>
bool StoreStatsOf(const Entry& entry, int values, ItemStats& out) {
    if (!entry.used) return false;
    // Clearing first matters for store entries: they have 7 values, so values 8 to 10 stay 0.
    // Market rows have 12, of which the first 10 are copied.
    out = ItemStats{};
    out.model = GetObjectModel(entry.objectRow);
    std::copy_n(entry.values, std::min(values, kItemStatValues), out.values);
    std::snprintf(out.name, sizeof out.name, "%s", entry.name);
    return true;
}

}  // namespace

// With heldLast 25, slot 2 gives 12, slot 10 gives 21 and slot 25 gives 36, while 26 to 39 give
// -1. Slots 4 to 6 have no inventory slot either.
int InventorySlot(int slot, int heldLast) {
    if (slot >= 0 && slot <= 3) return slot + 10;
    if (slot >= 7 && slot <= 9) return slot;
    if (slot >= 10 && slot <= heldLast) return slot + 11;
    if (slot >= 40 && slot <= 250) return slot;
    if (slot == 600) return 1;
    return kNoSlot;
}

bool GetInventoryItemRecord(int slot, ItemRecord& out) {
    // The limit here is 25, so slot 26 is refused, while GetInventoryItemStats with 27 reads it
    // from inventory slot 37.
    const int inventorySlot = InventorySlot(slot, 25);
    if (inventorySlot == kNoSlot) return false;
    const ItemRecord& record = Inventory().inventory[inventorySlot];
    if (record.name[0] == '\0') return false;
    out = record;
    // Only the caller's copy gets this model; the stored record is unchanged.
    out.model = GetObjectModel(record.objectRow);
    return true;
}

bool GetInventoryItemStats(int slot, ItemStats& out) {
    const int inventorySlot = InventorySlot(slot, 27);
    return inventorySlot != kNoSlot && StatsOf(Inventory().inventory[inventorySlot], out);
}

bool GetTradeItemStats(int slot, ItemStats& out) {
    const InventoryTable& table = Inventory();
    if (slot >= 0 && slot < kTradePartnerItems) return StatsOf(table.tradeItems[slot], out);
    if (slot >= 40 && slot < 40 + kTradeSlotCount) {
        // The offer holds an inventory slot number, so it is checked before it indexes the
        // inventory: slot 42 reads the slot number in tradeSlots[2].
        const int offered = table.tradeSlots[slot - 40];
        return offered >= 0 && offered < kInventorySlots && StatsOf(table.inventory[offered], out);
    }
    return false;
}

bool GetMarketItemStats(int row, ItemStats& out) {
    return row >= 0 && row < kMarketRows && StoreStatsOf(Stores().market[row], 12, out);
}

bool GetStoreItemStats(int index, ItemStats& out) {
    return index >= 0 && index < kStorePages * kStoreEntriesPerPage && StoreStatsOf(Stores().store[index], 7, out);
}

// False also covers an unused entry or an index out of range, so it does not prove that the item
// has a price.
bool IsStoreItemFree(int index) {
    if (index < 0 || index >= kStorePages * kStoreEntriesPerPage) return false;
    const StoreEntry& entry = Stores().store[index];
    return entry.used && entry.price == 0;
}
