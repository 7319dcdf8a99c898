#pragma once

// The object whose description the information window shows: a slot kind
// and an index. The describe events set it; the self-repair, self-craft,
// self-salvage, use and information events read it.
struct DescribedSelection {
    int kind = 0;
    int index = -1;
};

DescribedSelection& CurrentDescribedSelection();

// Slot kinds the describe events record.
inline constexpr int kDescribedAbility = 2;
inline constexpr int kDescribedStatsEntry = 3;
inline constexpr int kDescribedInventory = 5;
inline constexpr int kDescribedMerchantItem = 6;
inline constexpr int kDescribedListedAbility = 13;
inline constexpr int kDescribedStorageItem = 27;
