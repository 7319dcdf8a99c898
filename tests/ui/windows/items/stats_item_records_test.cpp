/*
 * Checks how item records become the byte records of the character sheet, and that a whole
 * inventory reaches the sheet's tables and the mount window. The first test writes single records
 * into a plain buffer; the second passes a slot-indexed table through the demo interface and reads
 * the results back from the windows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/items/stats_item_records.h"
#include "ui/windows/small/mount_window.h"

namespace {

TEST(StatsItemRecords, ItemsAndEmptySlots) {
    // Filled with 0xAB so that a zero found later must have been written and wasn't there before.
    std::vector<std::uint8_t> record(kItemRecordSize, 0xAB);
    ItemRecord item;
    std::memset(item.name, 'n', sizeof item.name);  // a name without its terminator
    item.name[0] = '7';
    item.model = 0x10000 | 412;
    WriteStatsItemRecord(item, record.data());
    EXPECT_EQ(record[kItemNameSize - 1], 0) << "the name is cut within its field";
    EXPECT_EQ(RecordInt(record.data(), kItemId), 412);
    // The count is read from the name's leading digit, the 7 set above; the letters after it end
    // the number.
    EXPECT_EQ(RecordWord(record.data(), kItemCount), 7);
    WriteStatsItemRecord(ItemRecord{}, record.data());
    EXPECT_EQ(RecordInt(record.data(), kItemId), -1);
    EXPECT_EQ(record[0], 0);
}

class InventoryOnCharacterSheet : public DemoInterfaceTest {
protected:
    StatsWindow& Stats() { return *dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats)); }
};

TEST_F(InventoryOnCharacterSheet, TheInventoryReachesTheSheetAndTheMountWindow) {
    // Backpack row r comes from slot 40 + r, so slot 41 lands in row 1 and slot 109 in row 69, the
    // last one.
    ItemRecord inventory[251];
    std::snprintf(inventory[41].name, sizeof inventory[41].name, "Bread");
    inventory[41].model = 30;
    std::snprintf(inventory[109].name, sizeof inventory[109].name, "Last");
    std::snprintf(inventory[12].name, sizeof inventory[12].name, "Axe");
    inventory[12].model = 44;
    std::snprintf(inventory[7].name, sizeof inventory[7].name, "Pony");
    inventory[7].model = 810;
    // Cleared first, so that IsChanged can only be true because of the call below.
    Stats().redraw = false;
    ShowInventoryOnCharacterSheet(inventory, 251, 12, -1);
    EXPECT_TRUE(Stats().IsChanged());
    EXPECT_STREQ(reinterpret_cast<const char*>(Stats().BackpackRecord(1)), "Bread");
    EXPECT_EQ(RecordInt(Stats().BackpackRecord(1), kItemId), 30);
    EXPECT_EQ(RecordInt(Stats().BackpackRecord(0), kItemId), -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(Stats().BackpackRecord(69)), "Last");
    EXPECT_EQ(RecordInt(Stats().ItemTableRecord(2), kItemId), 44) << "the weapons from slot 10";
    EXPECT_EQ(RecordInt(Stats().ItemTableRecord(7), kItemId), 810) << "the mount from slot 7";
    const auto* mount = dynamic_cast<MountWindow*>(manager->GetTemplateWindow(kWindowMount));
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(dynamic_cast<DockableIcon*>(mount->FindControlById(1002))->GetIconId(), 810);
    // With a length of 100, slot 109 is past the end, and row 69 must be overwritten as empty
    // rather than keep "Last".
    ShowInventoryOnCharacterSheet(inventory, 100, 12, -1);
    EXPECT_EQ(RecordInt(Stats().BackpackRecord(69), kItemId), -1) << "past the table reads as empty";
}

}  // namespace
