#pragma once

#include "ui/windows/tooltips/delve_text.h"

// The description of a slot the interface shows (a list entry, an item, an
// effect icon, a quickbar button): a colour code, up to nine lines and the
// slot's icon. Tooltips show lines 1, 2, 3 and 5 to 9; the quickbar takes
// line 1 as the slot's name.
using SlotDescription = DelveText;

// Description kinds: the kind of slot a description is made for (a
// tooltip maps its slot source to one).
enum DescriptionKind : int {
    kDescribeChatTab = 1,
    kDescribeAbility = 2,
    kDescribeStatsEntry = 3,
    kDescribeInventory = 4,
    kDescribeInventoryAlt = 5,
    kDescribeInventoryList = 6,
    kDescribeTrainer = 7,
    kDescribeEffect = 10,
    kDescribeConcentration = 11,
    kDescribeNothing = 12,
    kDescribeStatsAbility = 13,
    kDescribeStyle = 14,
    kDescribeQuestReward = 19,
    kDescribePositionItem = 20,
    kDescribeTradeSkill = 21,
    kDescribeRecipe = 22,
    kDescribeMacro = 24,
    kDescribeInventoryPage = 27,
    kDescribeMerchantItem = 38,
    kDescribeItemList = 41,
    kDescribeCommand = 43,
    kDescribeQuestObject = 151,
};

// Fills the description (the caller hands it empty, code 10) and the icon;
// false when the slot is empty or the kind unknown, with the lines written
// so far kept. Lookups let trade skills and recipes read the interface's
// tables.
bool DescribeSlot(int kind, SlotDescription& description, int& icon, int index, bool lookups);
