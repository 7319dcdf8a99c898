/*
 * Tests the stats window on its own, without a manager, by handing it raw byte buffers laid out
 * like the game's records. The window finds groups, entries and members by fixed offsets, and a
 * record whose name is empty counts as unused, which is why zero-filled buffers serve as empty
 * lists. The tests then query entry numbers, row counts, slots, cells and bars, changing the page
 * or the origin where the result depends on it. Tooltip regions are caught by a small recording
 * host.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"
#include "ui/framework/core/ui_geometry.h"
#include "ui/windows/character/stats_inventory_layout.h"
#include "ui/windows/character/stats_window.h"

namespace {

// Records the tooltip regions a window registers.
class RegionHost : public RecordingHost {
public:
    // The map is keyed by region number, so registering a region again replaces its rectangle and
    // the size counts distinct regions.
    void AddTooltipRegion(int iId, const UIRect& kRect, UIWindowBase*) override { regions[iId] = kRect; }
    std::map<int, UIRect> regions;
};

void PutInt(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    // Copying the bytes works at any offset, whether or not it is aligned for an integer.
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The second list with a named group 3 whose entry 5 is in use.
std::vector<std::uint8_t> SecondList() {
    // The vector starts as zeros, so every group and entry not written below counts as unnamed.
    std::vector<std::uint8_t> bytes(StatsWindow::kSecondListGroups * kLineSize);
    const std::size_t group = 3 * kLineSize;
    bytes[group] = 'G';
    // An entry lies behind its group's header: the start of group 3, plus the base of the entries,
    // plus five entry sizes.
    const std::size_t entry = group + kLineEntryBase + 5 * kLineEntrySize;
    bytes[entry] = 'E';
    PutInt(bytes, entry + kEntryType, 2);
    PutInt(bytes, entry + kEntryKeyHigh, 14);
    PutInt(bytes, entry + kEntryKeyLow, 9);
    return bytes;
}

TEST(StatsWindow, PageSteps) {
    StatsWindow window(nullptr, nullptr);
    // A negative value steps to the next page, and -5 steps just like -1. After page 6 the step
    // wraps to 0, while 7 and 100 are ignored and leave page 0 in place.
    const struct {
        int set;
        int page;
    } steps[] = {{-1, 0}, {-1, 1}, {5, 5}, {-1, 6}, {-1, 0}, {6, 6}, {-1, 0}, {7, 0}, {100, 0}, {-5, 1}};
    EXPECT_EQ(window.GetPage(), StatsWindow::kPageNone);
    for (const auto& step : steps) {
        // Cleared before each step, because even the ignored values 7 and 100 must leave the
        // window marked as changed.
        window.redraw = false;
        window.SetPage(step.set);
        EXPECT_EQ(window.GetPage(), step.page) << step.set;
        EXPECT_TRUE(window.IsChanged());
    }
}

// The spells page's lines are the second list, the combat window's the
// list groups, whose positions turn into entry numbers.
TEST(StatsWindow, EntriesOfTheSecondList) {
    StatsWindow window(nullptr, nullptr);
    const std::vector<std::uint8_t> list = SecondList();
    window.SetSecondList(list.data());
    // The second list is already set, but entry numbers come from the list groups, so the answer
    // is still 0.
    EXPECT_EQ(window.EntryNumberAt(305), 0) << "no combat lines yet";
    window.SetListGroups(list.data());
    // Position 305 splits into group 3 and row 5; the result joins the entry's two keys as 14 x
    // 100 + 9 = 1409.
    EXPECT_EQ(window.EntryNumberAt(305), 14 * 100 + 9) << "group 3, row 5";
    EXPECT_EQ(window.EntryNumberAt(304), 0);
    EXPECT_EQ(window.EntryNumberAt(1005), 0) << "past the ten groups";
    EXPECT_EQ(window.EntryNumberAt(3099), 0) << "past the list";
    EXPECT_EQ(window.EntryNumberAt(-1), 0);
    // The reverse search matches the type and both keys, and gives the position as group x 100 +
    // row.
    EXPECT_EQ(window.FindEntry(2, 14, 9), 305);
    EXPECT_EQ(window.FindEntry(2, 14, 8), 0) << "no match reads as group 0 row 0";
    EXPECT_EQ(window.FindEntry(1, 14, 9), 0);
    std::int32_t kind = 0, index = 0, third = 0;
    ASSERT_TRUE(window.GetEntry(3, 5, kind, index, third));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(index, 14);
    EXPECT_EQ(third, 9);
    // A group or an entry beyond the list is refused before the check for a name matters.
    EXPECT_FALSE(window.GetEntry(30, 0, kind, index, third));
    EXPECT_FALSE(window.GetEntry(0, 50, kind, index, third));
    EXPECT_FALSE(window.GetEntry(3, 4, kind, index, third)) << "an unnamed entry";
}

TEST(StatsWindow, CountListRowsOpensGroups) {
    StatsWindow window(nullptr, nullptr);
    EXPECT_EQ(window.CountListRows(), 0) << "no list data";
    std::vector<std::uint8_t> groups(StatsWindow::kListGroups * kLineSize);
    groups[0] = 'A';
    groups[2 * kLineSize] = 'B';
    // Entry 3 is left unnamed to make a gap before entry 4.
    for (int entry : {0, 1, 2, 4}) groups[2 * kLineSize + kLineEntryBase + entry * kLineEntrySize] = 'x';
    window.SetListGroups(groups.data());
    EXPECT_EQ(window.CountListRows(), 2);
    // The two group titles count even when closed. Opening group 2 adds entries 0 to 2, so 2 + 3 =
    // 5, and entry 4 behind the gap is not reached.
    window.SetListGroupOpen(2, true);
    EXPECT_EQ(window.CountListRows(), 5) << "entries stop at the first unnamed one";
    window.ClearContents();
    EXPECT_EQ(window.CountListRows(), 0);
}

TEST(StatsWindow, SkillAndStyleCounts) {
    StatsWindow window(nullptr, nullptr);
    std::vector<std::uint8_t> rows(StatsWindow::kSkillRows * kListRecordSize);
    // Unlike the entries of a group, these rows are counted across gaps. Row 79 is the last skill
    // row and lies beyond the style rows.
    for (int row : {0, 3, 79}) rows[static_cast<std::size_t>(row) * kListRecordSize] = 'S';
    window.SetSkillRows(rows.data());
    EXPECT_EQ(window.GetSkillCount(), 3);
    window.SetStyleRows(rows.data());
    EXPECT_EQ(window.GetStyleCount(), 2) << "only the first 60 rows are styles";
    // The maximum comes first and the current load second.
    window.SetEncumbrance(300, 120);
    EXPECT_EQ(window.GetEncumbrance(), 120);
    EXPECT_EQ(window.GetMaximumEncumbrance(), 300);
}

TEST(StatsWindow, BackpackPageMovesDollAndTooltips) {
    RegionHost host;
    StatsWindow window(nullptr, &host);
    window.SetOrigin(800, 100);
    EXPECT_EQ(host.regions.size(), static_cast<std::size_t>(kStatsTooltipRegions));
    // Positions 19 to 26 are the eight rows of the open backpack page. The slot is 40 + 8 x page +
    // (position - 19), so on page 3 position 19 gives 64 and position 26 gives 71.
    EXPECT_EQ(window.DollSlotAt(19), 40);
    EXPECT_EQ(window.DollSlotAt(26), 47);
    window.SetBackpackPage(3);
    EXPECT_EQ(window.DollSlotAt(19), 64);
    EXPECT_EQ(window.DollSlotAt(26), 71);
    // Positions below 19 are the worn items and do not move with the backpack page. Their slot
    // numbers have gaps: position 12 gives 18, but position 13 gives 21.
    EXPECT_EQ(window.DollSlotAt(0), 0);
    EXPECT_EQ(window.DollSlotAt(4), 10);
    EXPECT_EQ(window.DollSlotAt(12), 18);
    EXPECT_EQ(window.DollSlotAt(13), 21);
    EXPECT_EQ(window.DollSlotAt(18), 26);
    window.SetBackpackPage(5);
    EXPECT_EQ(window.GetBackpackPage(), 3) << "pages past 4 are ignored";
    const UIRect first = host.regions.at(10054);
    // The rectangle lists the vertical value before the horizontal one, so the origin's 100 comes
    // first and its 800 second.
    EXPECT_EQ(first, (UIRect{100 + 235, 800 + 14, 100 + 266, 800 + 45}));
    const UIRect row = host.regions.at(10080);
    // Backpack rows are 17 apart and 16 high; this is row 7, the last of the page, starting 278 +
    // 119 = 397 below the origin.
    EXPECT_EQ(row, (UIRect{100 + 278 + 17 * 7, 800 + 12, 100 + 278 + 17 * 7 + 16, 800 + 162}));
}

TEST(StatsWindow, InventoryPageCells) {
    StatsWindow window(nullptr, nullptr);
    window.SetBackpackPage(2);
    window.SetPage(StatsWindow::kPageInventory);
    window.Draw();
    ASSERT_EQ(window.regions.size(), static_cast<std::size_t>(kInventoryPageCells));
    // The address is kept to compare after the second Draw, which must reuse the region objects
    // instead of making new ones.
    const HotRegion* first = window.regions.front().get();
    const HotRegion* hit = window.HitTestCell(window.originX + 160, window.originY + 200);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->cellType, kCellItemSlot);
    EXPECT_EQ(hit->cellId, 12);
    // Row 1 starts at 278 + 17 = 295, so this point is one pixel inside it. Page 2 begins at slot
    // 40 + 2 x 8 = 56, which makes the row's slot 57.
    hit = window.HitTestCell(window.originX + 20, window.originY + 278 + 17 + 1);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->cellId, 40 + 16 + 1) << "backpack page 2, row 1";
    hit = window.HitTestCell(window.originX + 180, window.originY + 390);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->cellId, 1014);
    hit = window.HitTestCell(window.originX + 170, window.originY + 430);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->cellId, 104);
    window.Draw();
    EXPECT_EQ(window.regions.front().get(), first) << "the cells are rewritten in place";
}

TEST(StatsWindow, GroupBarsFollowMembersOnTheGroupPage) {
    StatsWindow window(nullptr, nullptr);
    std::vector<std::uint8_t> members(StatsWindow::kGroupMembers * StatsWindow::kGroupMemberSize);
    // A member's name starts at byte 16 of its record, and the second bar's value is at byte 4.
    members[16] = 'A';
    members[StatsWindow::kGroupMemberSize + 16] = 'B';
    PutInt(members, StatsWindow::kGroupMemberSize + 4, -1);
    window.SetGroupMembers(members.data(), 0);
    EXPECT_FALSE(window.IsMemberBarShown(0, 0)) << "hidden off the group page";
    // Changing the page alone brings the bars up; the members do not have to be set again.
    window.SetPage(StatsWindow::kPageGroup);
    EXPECT_TRUE(window.IsMemberBarShown(0, 0));
    // This member's second value is 0, which still shows a bar; it takes -1 to hide it.
    EXPECT_TRUE(window.IsMemberBarShown(0, 1));
    EXPECT_TRUE(window.IsMemberBarShown(1, 0));
    EXPECT_FALSE(window.IsMemberBarShown(1, 1)) << "a second value of -1 hides the second bar";
    // Record 2 has no name, so it gets no bar even on the group page.
    EXPECT_FALSE(window.IsMemberBarShown(2, 0));
}

}  // namespace
