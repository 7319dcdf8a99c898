#pragma once

struct UIEvent;

// The examine routines of the interface events: each reads the slot of the
// event, writes the information window's lines and shows it, and records
// the slot in LastDelvedSlot (also when the slot is empty).

struct DelvedSlot {
    int slot = 0;
    int source = 0;
};
// Source kinds of LastDelvedSlot.
enum DelvedSlotSource : int {
    kDelvedAbilityList = 2,
    kDelvedStatsEntry = 3,
    kDelvedInventory = 6,
    kDelvedConcentration = 11,
    kDelvedStatsAbility = 13,
    kDelvedInventoryPage = 27,
};
DelvedSlot& LastDelvedSlot();

// Event 134 (the slot is the first parameter).
void DelveConcentrationEffect(const UIEvent& event);
// Event 140.
void DelveInventoryItem(const UIEvent& event);
// Event 182.
void DelvePagedItem(const UIEvent& event);
// Event 285: slot / 100 the group, slot mod 100 the row.
void DelveStatsEntry(const UIEvent& event);
// Event 287 (records the first parameter).
void DelveListedAbility(const UIEvent& event);
// Event 294.
void DelveAbility(const UIEvent& event);
