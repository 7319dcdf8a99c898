/*
 * Checks the rules behind the small windows as plain functions: numbers go in, a value or a small
 * struct comes back, and no window is built. The quiver tests pass a click event with the state of
 * the drag and read back the action to take. The bag page test walks a single MountBagPages object
 * through steps that build on each other, so their order matters. The other tests check lookups
 * and limits, mostly at their edges.
 */
#include <gtest/gtest.h>

#include "ui/windows/small/mount_bag_pages.h"
#include "ui/windows/small/quiver_rules.h"
#include "ui/manager/windows/mini_info_window.h"
#include "ui/windows/small/small_window_rules.h"

namespace {

using Action = QuiverClick::Action;

TEST(QuiverRules, ClicksByDrag) {
    const struct {
        // Event 171 is the button of slot 1. The first row expects 176 back, the same slot in the
        // second run of events, with the dropped item's index 44 as its second parameter.
        int event, dragKind, dragIndex, slotIcon;
        Action action;
        int postedEvent, second, dragKindOut, dragIndexOut;
    } cases[] = {
        {171, 9, 44, -1, Action::Post, 176, 44, 0, -1},    // an inventory item dropped on slot 1
        {171, 9, -1, -1, Action::Post, 171, 0, 0, -1},     // no valid index
        {171, 102, 15, -1, Action::Post, 171, 0, 0, -1},   // a quiver item on the slot button
        {177, 102, 15, 300, Action::Post, 177, 15, 0, -1}, // a quiver item onto a drop target
        {177, 9, 50, -1, Action::Post, 177, 50, 0, -1},
        {177, 0, -1, 300, Action::Drag, 0, 0, 102, 16},    // picks up the shown item
        {178, 0, -1, -1, Action::None, 0, 0, 0, -1},       // an empty slot does nothing
        {174, 9, 44, 1, Action::None, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        const QuiverClick click = QuiverClickAction(c.event, c.dragKind, c.dragIndex, c.slotIcon);
        EXPECT_EQ(click.action, c.action) << c.event;
        // The event and its parameter are compared only for Post, so the zeros in the other rows
        // are fillers.
        if (c.action == Action::Post) {
            EXPECT_EQ(click.event, c.postedEvent) << c.event;
            EXPECT_EQ(click.secondParameter, c.second) << c.event;
        }
        if (c.action == Action::Drag) {
            EXPECT_EQ(click.dragKind, c.dragKindOut);
            EXPECT_EQ(click.dragIndex, c.dragIndexOut);
            EXPECT_EQ(click.dragIcon, c.slotIcon);
        }
    }
}

TEST(QuiverRules, ShiftClickDragsTheSlot) {
    // 170 and 173 count as slots 0 and 3, while 176 belongs to the second run and is slot 1 again,
    // so its drag index is 171 and not 176.
    for (const auto& [event, slot] : {std::pair{170, 0}, std::pair{173, 3}, std::pair{176, 1}}) {
        const QuiverClick click = QuiverShiftClickAction(event);
        EXPECT_EQ(click.action, Action::Drag);
        EXPECT_EQ(click.dragKind, 102);
        EXPECT_EQ(click.dragIcon, 3);
        EXPECT_EQ(click.dragIndex, 170 + slot);
        EXPECT_EQ(click.labelSlot, slot);
    }
    EXPECT_EQ(QuiverShiftClickAction(179).action, Action::None);
}

TEST(MountBagPages, AvailabilityChoosesThePage) {
    MountBagPages pages;
    EXPECT_EQ(pages.GetSelected(), kNoBagPage);
    EXPECT_EQ(pages.SlotOf(0), -1);
    pages.SetAvailable(0, true);
    EXPECT_EQ(pages.GetSelected(), 0) << "the first available page is selected";
    pages.SetAvailable(3, true);
    pages.SetAvailable(2, true);
    EXPECT_EQ(pages.GetSelected(), 0);
    pages.Select(2);
    // Page 2 is selected here, so slot 3 becomes 80 + 8 + 3 = 91.
    EXPECT_EQ(pages.SlotOf(3), 80 + 8 + 3);
    // Pages 0 and 3 are still available when the selected page 2 goes away, and the selection
    // moves to 3, not back to 0.
    pages.SetAvailable(2, false);
    EXPECT_EQ(pages.GetSelected(), 3) << "the last other available page wins";
    // Losing a page that is not selected leaves the selection alone.
    pages.SetAvailable(0, false);
    EXPECT_EQ(pages.GetSelected(), 3);
    pages.SetAvailable(3, false);
    EXPECT_EQ(pages.GetSelected(), kNoBagPage);
    pages.Select(4);
    pages.SetAvailable(-1, true);
    EXPECT_EQ(pages.GetSelected(), kNoBagPage);
    EXPECT_EQ(pages.SlotOf(4), -1);
}

TEST(SmallWindowRules, GroupRowsAndKeepUpgrades) {
    // The count does not round at one half: 2.96 gives 3 but 2.94 gives 2. Rows count from 0, so
    // with 2.96 row 2 is the last one shown.
    EXPECT_EQ(RoundedCount(2.96f), 3);
    EXPECT_TRUE(MiniGroupRowShown(2, 2.96f));
    EXPECT_FALSE(MiniGroupRowShown(3, 2.96f));
    EXPECT_EQ(RoundedCount(2.94f), 2);
    const struct {
        int type, entry;
    } types[] = {{0, -1}, {1, 0}, {5, 0}, {4, 1}, {6, 1}, {2, 2}, {7, 0}};
    for (const auto& t : types) EXPECT_EQ(KeepUpgradeEntryOfType(t.type), t.entry) << t.type;
    EXPECT_EQ(KeepUpgradeTypeFlag(0), 1);
    EXPECT_EQ(KeepUpgradeTypeFlag(1), 4);
    EXPECT_EQ(KeepUpgradeTypeFlag(2), 2);
    EXPECT_EQ(KeepUpgradeTypeFlag(-1), 1);
    EXPECT_EQ(KeepUpgradeLevel(3.0f), 2);
    EXPECT_EQ(KeepUpgradeLevel(0.0f), 0);
    EXPECT_STREQ(KeepUpgradeEntryText(1), "Stealth");
}

TEST(SmallWindowRules, ConcentrationAndPetCommands) {
    // A left click on row 4 posts its event even with a count of 0, whereas a right click needs a
    // row below the count.
    EXPECT_EQ(ConcentrationClickEvent(false, 4, 0), kConcentrationLeftEvent);
    EXPECT_EQ(ConcentrationClickEvent(true, 2, 3), kConcentrationRightEvent);
    EXPECT_EQ(ConcentrationClickEvent(true, 3, 3), 0) << "the row just past the last entry";
    EXPECT_EQ(ConcentrationClickEvent(false, -1, 3), 0);
    const PetCommand* follow = FindPetCommand(1004);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->icon, 420);
    EXPECT_EQ(follow->command, 6);
    EXPECT_EQ(FindPetCommand(1009)->command, 9);
    EXPECT_EQ(FindPetCommand(1010), nullptr);
}

TEST(SmallWindowRules, MiniInfoLayouts) {
    const MiniInfoLayout first = MiniInfoLayoutOf(4, 0);
    EXPECT_EQ(first.extraHeight, 0);
    EXPECT_TRUE(first.buttonsShown[0]);
    EXPECT_FALSE(first.buttonsShown[1]);
    EXPECT_EQ(first.firstButtonRaise, 18);
    EXPECT_FALSE(first.listShown);
    // Bits 0 and 2 of the mask enable buttons 1 and 2 but not 3, so mask bits and button indexes
    // do not run in the same order.
    const MiniInfoLayout two = MiniInfoLayoutOf(2, 0b101);
    EXPECT_EQ(two.extraHeight, 72);
    EXPECT_TRUE(two.listShown);
    EXPECT_TRUE(two.buttonsEnabled[1]);
    EXPECT_TRUE(two.buttonsEnabled[2]);
    EXPECT_FALSE(two.buttonsEnabled[3]);
    EXPECT_FALSE(MiniInfoLayoutOf(1, 0).listShown);
    EXPECT_EQ(MiniInfoLayoutOf(3, 0).extraHeight, 90);
    EXPECT_FALSE(MiniInfoLayoutOf(0, 0).buttonsShown[0]);
    EXPECT_EQ(MiniInfoButtonEvent(1100), 522);
    EXPECT_EQ(MiniInfoButtonEvent(1103), 132);
    EXPECT_EQ(MiniInfoButtonEvent(1104), 0);
    EXPECT_EQ(MiniInfoDragKind(4), 22);
    EXPECT_EQ(MiniInfoDragKind(5), 9);
    EXPECT_EQ(MiniInfoDragKind(1), 0);
    EXPECT_EQ(MiniInfoDragIndex(2, 7), 3007);
}

}  // namespace
