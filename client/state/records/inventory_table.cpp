/*
 * Keeps the player's, the trade's and the pet's items in one table. The constructor and the
 * clearing functions all empty records through ResetItemRecord, so a cleared slot looks like one
 * that was never filled.
 */
#include "client/state/records/inventory_table.h"

InventoryTable::InventoryTable() {
    for (ItemRecord& record : inventory) ResetItemRecord(record);
    for (ItemRecord& record : tradeItems) ResetItemRecord(record);
    for (ItemRecord& record : petItems) ResetItemRecord(record);
}

InventoryTable& Inventory() {
    // Built on the first call, so the records are already reset when any caller sees them.
    static InventoryTable table;
    return table;
}

void StoreInventoryItem(int slot, const ItemRecord& record) {
    if (slot < 0 || slot >= kInventorySlots) return;
    Inventory().inventory[slot] = record;
}

void ClearInventorySlots(int first, int last) {
    // A last beyond the table stops at slot 250, but first is not checked and must not be
    // negative.
    for (int slot = first; slot <= last && slot < kInventorySlots; ++slot) {
        ResetItemRecord(Inventory().inventory[slot]);
    }
}

void ClearTradeTables() {
    InventoryTable& table = Inventory();
    for (ItemRecord& record : table.tradeItems) ResetItemRecord(record);
    for (std::int32_t& slot : table.tradeSlots) slot = 0;
    for (auto& list : table.tradeMoney) {
        for (std::int32_t& value : list) value = 0;
    }
}

void ClearPetItems() {
    for (ItemRecord& record : Inventory().petItems) ResetItemRecord(record);
}
