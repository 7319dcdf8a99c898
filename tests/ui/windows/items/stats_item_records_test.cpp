#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/items/stats_item_records.h"

namespace {

TEST(StatsItemRecords, ItemsAndEmptySlots) {
    std::vector<std::uint8_t> record(kItemRecordSize, 0xAB);
    ItemRecord item;
    std::memset(item.name, 'n', sizeof item.name);  // a name without its terminator
    item.name[0] = '7';
    item.model = 0x10000 | 412;
    WriteStatsItemRecord(item, record.data());
    EXPECT_EQ(record[kItemNameSize - 1], 0) << "the name is cut within its field";
    EXPECT_EQ(RecordInt(record.data(), kItemId), 412);
    EXPECT_EQ(RecordWord(record.data(), kItemCount), 7);
    WriteStatsItemRecord(ItemRecord{}, record.data());
    EXPECT_EQ(RecordInt(record.data(), kItemId), -1);
    EXPECT_EQ(record[0], 0);
}

TEST(StatsItemRecords, TheBackpackReachesTheStatsWindow) {
    ItemRecord inventory[251];
    std::snprintf(inventory[41].name, sizeof inventory[41].name, "Bread");
    inventory[41].model = 30;
    std::snprintf(inventory[109].name, sizeof inventory[109].name, "Last");
    StatsWindow window(nullptr, nullptr);
    window.redraw = false;
    ShowInventoryOnStatsWindow(window, inventory, 251, 12, -1);
    EXPECT_TRUE(window.IsChanged());
    EXPECT_STREQ(reinterpret_cast<const char*>(window.BackpackRecord(1)), "Bread");
    EXPECT_EQ(RecordInt(window.BackpackRecord(1), kItemId), 30);
    EXPECT_EQ(RecordInt(window.BackpackRecord(0), kItemId), -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(window.BackpackRecord(69)), "Last");
    ShowInventoryOnStatsWindow(window, inventory, 100, 12, -1);
    EXPECT_EQ(RecordInt(window.BackpackRecord(69), kItemId), -1) << "past the table reads as empty";
}

}  // namespace
