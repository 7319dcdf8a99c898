/*
 * Checks that the interface's tooltips and item lists get their data from the client's records.
 * The fixture fills three inventory slots and connects the slot sources; DescribeSlot then turns a
 * slot kind and an index into lines of text. Skills, styles and spells go the same way, but from
 * the character lists, which the last test fills and restores. The painter test needs no inventory
 * and counts how often each list is asked to repaint.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "client/startup/item_list_links.h"
#include "client/startup/slot_source_links.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/inventory_table.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/windows/tooltips/name_tables.h"
#include "ui/windows/tooltips/slot_description.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "ui/windows/tooltips/slot_tooltip.h"

namespace {

// The demo's items as the service sends them: values 1 to 5 are the level,
// speed or absorb, damage or armour factor, flags and object type.
ItemRecord Item(const char* name, int row, int dps, int type, int condition = 100) {
    ItemRecord record;
    record.objectRow = row;
    // The count above starts at 1 and the array at 0, so damage, the third value, is at index 2
    // and the type, the fifth, at index 4. Index 8 holds the condition in percent.
    record.values[2] = dps;
    record.values[4] = type;
    record.values[8] = condition;
    std::snprintf(record.name, sizeof record.name, "%s", name);
    return record;
}

class SlotSourceLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildNameTables();
        ConnectSlotSources();
        // The range includes its last slot, hence the - 1. Clearing first makes slots such as 41
        // and 42 reliably empty.
        ClearInventorySlots(0, kInventorySlots - 1);
        StoreInventoryItem(21, Item("Short Sword", 7, 35, 3));
        StoreInventoryItem(10, Item("Leather Jerkin", 12, 14, 34, 90));
        StoreInventoryItem(40, Item("Bread", 30, 0, 0));
    }
    void TearDown() override {
        // Both the inventory and the slot sources are process-wide, so neither may keep this
        // test's data.
        ClearInventorySlots(0, kInventorySlots - 1);
        SetSlotSources(SlotSources{});
    }

    static std::string Line(const SlotDescription& text, int n) { return text.Line(n); }
};

// The interface numbers the worn slots from 10 and the weapons from 0; the
// backpack keeps its inventory numbers.
TEST_F(SlotSourceLinksTest, InventorySlotsDescribeTheirItems) {
    // The interface's index is not always the inventory slot: worn index 10 is slot 21, weapon
    // index 0 is slot 10, and backpack index 40 stays 40.
    const struct {
        int kind;
        int index;
        const char* name;
        const char* second;
    } cases[] = {
        {5, 10, "Short Sword", "Slashing Weapon"},
        {4, 0, "Leather Jerkin", "Studded Armor"},
        {5, 40, "Bread", ""},
    };
    for (const auto& c : cases) {
        SlotDescription text;
        int icon = -1;
        EXPECT_TRUE(DescribeSlot(c.kind, text, icon, c.index, true)) << c.name;
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the line begins with the name; more text may follow it. The second line has to match in
        // full.
        EXPECT_EQ(Line(text, 1).rfind(c.name, 0), 0u) << Line(text, 1);
        EXPECT_EQ(Line(text, 2), c.second) << c.name;
    }
    SlotDescription text;
    int icon = -1;
    EXPECT_FALSE(DescribeSlot(5, text, icon, 41, true)) << "an empty slot";
    EXPECT_FALSE(DescribeSlot(5, text, icon, 5, true)) << "no inventory slot";
}

TEST_F(SlotSourceLinksTest, ConditionShowsOnItemsButNotOnListEntries) {
    SlotDescription item;
    int icon = -1;
    // Index 0 leads to inventory slot 10, the jerkin stored with condition 90.
    ASSERT_TRUE(DescribeSlot(5, item, icon, 0, true));
    EXPECT_NE(std::string(item.Line(6)).find("Con: 90%"), std::string::npos) << item.Line(6);
    SlotDescription entry;
    ASSERT_TRUE(DescribeSlot(6, entry, icon, 0, true));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(std::string(entry.Line(n)).find("Con:"), std::string::npos) << n;
}

// A quick-bar item slot (drag kind 9) shows the item's name first.
TEST_F(SlotSourceLinksTest, QuickbarItemTooltipNamesTheItem) {
    const std::string text = BuildSlotTooltip(9, 40);
    EXPECT_NE(text.find("Bread"), std::string::npos) << text;
    // Slot 42 was cleared and never filled, and an empty slot gives an empty text, not a
    // placeholder.
    EXPECT_TRUE(BuildSlotTooltip(9, 42).empty());
}

TEST(ItemListLinks, RefreshesReachThePainter) {
    // Static, so that the lambda below can count in it without a capture. It is indexed by the
    // value of the list.
    static int painted[5] = {};
    IFM_SetItemListPainter([](ItemList list) { ++painted[static_cast<int>(list)]; });
    IFM_RefreshItemLists();
    // The general refresh leaves the vault out: its count of 1 comes from this call, while the
    // worn and backpack lists were painted by the one before.
    IFM_RefreshItemList(ItemList::StorageVault);
    EXPECT_EQ(painted[static_cast<int>(ItemList::Worn)], 1);
    EXPECT_EQ(painted[static_cast<int>(ItemList::Backpack)], 1);
    EXPECT_EQ(painted[static_cast<int>(ItemList::StorageVault)], 1);
    // A new held-weapon mode repaints the worn list once; the same mode again
    // does not.
    IFM_SetHeldWeaponMode(3);
    IFM_SetHeldWeaponMode(3);
    EXPECT_EQ(painted[static_cast<int>(ItemList::Worn)], 2);
    EXPECT_EQ(painted[static_cast<int>(ItemList::Backpack)], 1);
    EXPECT_EQ(IFM_GetHeldWeaponMode(), 3);
    // The mode is shared, so it returns to 0 before the client's own painter takes over.
    IFM_SetHeldWeaponMode(0);
    ConnectItemLists();
    // Without an interface the client's painter has nothing to paint on.
    IFM_RefreshItemLists();
    IFM_SetItemListPainter(nullptr);
}

// The skills, styles and spell lines of the player's lists describe the
// quick bars' and the sheet's entries by name.
TEST_F(SlotSourceLinksTest, SkillsStylesAndSpellLinesDescribeTheirEntries) {
    CharacterLists& lists = Lists();
    // A full copy, because the entries are overwritten in place and put back at the end.
    const CharacterLists saved = lists;
    // Writes one entry of the skill list, where skills and styles stand mixed and value[2] tells
    // them apart.
    const auto put = [&](int i, int kind, int level, const char* name) {
        AbilityEntry& entry = lists.lists[kSkillList][static_cast<std::size_t>(i)];
        entry = AbilityEntry{};
        entry.value[1] = level;
        entry.value[2] = kind;
        entry.id = 400 + i;
        std::snprintf(entry.name, sizeof entry.name, "%s", name);
    };
    put(0, kKindSkill, 0, "Sprint");
    put(1, kKindStyle, 4, "Slash");
    put(2, kKindSkill, 0, "Swimming");
    std::snprintf(lists.spellLines.lines[0].entries[0].name, kListTextSize, "%s", "Strength");
    // Indexes count within one kind, not by place in the list. Skill 1 passes over the style at
    // place 1 and finds "Swimming" at place 2, and style 0 is "Slash". There is no third skill, so
    // index 2 finds nothing.
    const struct {
        int kind;
        int index;
        const char* name;
    } cases[] = {{2, 1, "Swimming"}, {14, 0, "Slash"}, {2, 2, ""}};
    for (const auto& c : cases) {
        SlotDescription text;
        int icon = -1;
        // An empty expected name also means that the call must report failure.
        EXPECT_EQ(DescribeSlot(c.kind, text, icon, c.index, true), c.name[0] != '\0') << c.kind;
        EXPECT_EQ(Line(text, 1), c.name) << c.kind << "/" << c.index;
    }
    EXPECT_STREQ(GetSlotSources().styleName(1), "Slash");
    EXPECT_EQ(GetSlotSources().styleName(2), nullptr);
    ListedAbility spell;
    // The spells page's style entries (list kind 1) by their running number.
    ASSERT_TRUE(GetSlotSources().spell(1, 0, spell));
    EXPECT_STREQ(spell.name, "Slash");
    EXPECT_FALSE(GetSlotSources().spell(1, 1, spell)) << "one style only";
    EXPECT_FALSE(GetSlotSources().spell(0, 0, spell)) << "an entry of no kind names no style";
    EXPECT_FALSE(GetSlotSources().spell(kKindStyle, 0, spell)) << "an entry kind is no list kind of the page";
    ASSERT_TRUE(GetSlotSources().lineEntry(2, 0, spell));
    EXPECT_STREQ(spell.name, "Strength");
    std::snprintf(lists.spellLines.lines[1].entries[2].name, kListTextSize, "%s", "Stoneskin");
    ASSERT_TRUE(GetSlotSources().lineEntry(2, 102, spell)) << "line 1, place 2";
    EXPECT_STREQ(spell.name, "Stoneskin");
    EXPECT_FALSE(GetSlotSources().lineEntry(2, 101, spell));
    lists = saved;
}

}  // namespace
