#pragma once

#include <cstdint>

#include "game/state/records/item_record.h"

// The client's copy of the player's items (code 2), of a trade in progress
// (code 234) and of the pet's items (code 245).

inline constexpr int kInventorySlots = 251;
inline constexpr int kTradePartnerItems = 10;
inline constexpr int kTradeSlotCount = 10;
inline constexpr int kTradeMoneyValues = 6;
inline constexpr int kPetItems = 20;
inline constexpr int kNoHeldSlot = 15;

// Slot ranges of the inventory.
inline constexpr int kWornFirst = 0, kWornLast = 39;
inline constexpr int kBackpackFirst = 40, kBackpackLast = 79;
inline constexpr int kStorageVaultFirst = 110, kStorageVaultLast = 149;
inline constexpr int kHouseVaultFirst = 150, kHouseVaultLast = 249;

struct InventoryTable {
    ItemRecord inventory[kInventorySlots];
    ItemRecord tradeItems[kTradePartnerItems];
    std::int32_t tradeSlots[kTradeSlotCount] = {};
    std::int32_t tradeMoney[2][kTradeMoneyValues] = {};
    ItemRecord petItems[kPetItems];
    // 1 while a player-merchant or consignment page is shown.
    std::int32_t merchantMode = 0;
    std::int32_t heldSelectorA = kNoHeldSlot;
    std::int32_t heldSelectorB = kNoHeldSlot;
    std::int32_t cloakHood = 0;
    std::int32_t secondAppearance = 0;
    // The two slots of the last update that carried exactly two records.
    std::int32_t swappedSlots[2] = {-1, -1};
    std::int32_t petServerId = -1;
    std::int32_t timedActionSound = 0;

    InventoryTable();
};

InventoryTable& Inventory();

// Keeps the record in the inventory slot; slots outside 0..250 are ignored.
void StoreInventoryItem(int slot, const ItemRecord& record);
// Empties the inventory slots first..last.
void ClearInventorySlots(int first, int last);
void ClearTradeTables();
void ClearPetItems();
