#pragma once

#include "ui/windows/tooltips/delve_text.h"

// The description of a slot the interface shows (a list entry, an item, an
// effect icon, a quickbar button): a colour code, up to nine lines and the
// slot's icon. Tooltips show lines 1, 2, 3 and 5 to 9; the quickbar takes
// line 1 as the slot's name.
using SlotDescription = DelveText;

// Slot kinds.
enum SlotKind : int {
    kSlotChatTab = 1,
    kSlotAbility = 2,
    kSlotStatsEntry = 3,
    kSlotInventory = 4,
    kSlotInventoryAlt = 5,
    kSlotInventoryList = 6,
    kSlotTrainer = 7,
    kSlotEffect = 10,
    kSlotConcentration = 11,
    kSlotNothing = 12,
    kSlotStatsAbility = 13,
    kSlotStyle = 14,
    kSlotQuestReward = 19,
    kSlotPositionItem = 20,
    kSlotTradeSkill = 21,
    kSlotRecipe = 22,
    kSlotMacro = 24,
    kSlotInventoryPage = 27,
    kSlotMerchantItem = 38,
    kSlotItemList = 41,
    kSlotCommand = 43,
    kSlotQuestObject = 151,
};

// Fills the description (the caller hands it empty, code 10) and the icon;
// false when the slot is empty or the kind unknown, with the lines written
// so far kept. Lookups let trade skills and recipes read the interface's
// tables.
bool DescribeSlot(int kind, SlotDescription& description, int& icon, int index, bool lookups);
