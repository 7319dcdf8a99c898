/*
 * Drives quick bars by hand, without an interface manager, and checks what comes out of them:
 * events for used slots, hits on buttons and slots, tooltip regions, and requests for inventory
 * slots. Events are read back from a queue that the fixture installs, tooltip regions from a host
 * that keeps a map of them, and requests from hooks that append text to a list. The queue pointer
 * and the hooks are shared by the whole process, so they are put back once a test is done with
 * them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"

#include "ui/framework/core/ui_events.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/quickbar/quickbar_commands.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/quickbar/quickbar_use.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "ui/windows/tooltips/tooltip_hooks.h"

namespace {

TEST(QuickbarCommands, EventOfEachCommandIndex)
{
    // The samples from 1000 to 1014 lie 900 above their events, 1016 and 1020 lie 901 above, and
    // 1015, 1021 and 1022 fit neither offset, so one subtraction can't do the mapping. 999 and
    // 1023 stand just outside the range.
    const int aiCases[][2] = {{1000, 100}, {1007, 107}, {1014, 114}, {1015, 120}, {1016, 115}, {1020, 119},
                              {1021, 213}, {1022, 222}, {999, -1},   {1023, -1},  {-1, -1}};
    for (const auto& aiCase : aiCases)
        EXPECT_EQ(QuickbarCommandEvent(aiCase[0]), aiCase[1]) << aiCase[0];
}

class QuickbarUseTest : public ::testing::Test {
protected:
    QuickbarUseTest()
    {
        queue.Init();
        SetUIEventQueue(&queue);
    }
    // The queue is a member and dies after this body has run, so the shared pointer has to be
    // cleared here or it would dangle.
    ~QuickbarUseTest() override { SetUIEventQueue(nullptr); }

    UIEventQueue queue;
};

TEST_F(QuickbarUseTest, CommandsAndWindowButtonsPostTheirOwnEvents)
{
    QuickbarWindow kBar(0, nullptr);
    kBar.BindSlot(0, kQuickbarCommandKind, 1016, 1016, -1, "");
    kBar.BindSlot(1, kQuickbarWindowButtonKind, 7, 7, -1, "");
    kBar.BindSlot(2, 8, 12, 12, 30, "");
    kBar.BindSlot(3, kQuickbarCommandKind, 1500, 1500, -1, "");
    EXPECT_TRUE(kBar.PostSlotUse(0));
    EXPECT_TRUE(kBar.PostSlotUse(1));
    // An ability and an unknown command are left to the interface's
    // quick-bar event; so are an empty slot and a slot outside the bar.
    EXPECT_FALSE(kBar.PostSlotUse(2));
    EXPECT_FALSE(kBar.PostSlotUse(3));
    EXPECT_FALSE(kBar.PostSlotUse(4));
    EXPECT_FALSE(kBar.PostSlotUse(100));
    // Two events for six calls show that the refused uses posted nothing. It is an ASSERT because
    // the pops below need both events.
    ASSERT_EQ(queue.GetCount(), 2u);
    UIEvent kEvent;
    queue.PopFront(kEvent);
    EXPECT_EQ(kEvent.eventId, 115);
    queue.PopFront(kEvent);
    EXPECT_EQ(kEvent.windowId, kQuickbarWindowButtonWindow);
    EXPECT_EQ(kEvent.eventId, 7);
}

TEST(QuickbarBanks, BankWrapsBothWays)
{
    QuickbarWindow kBar(0, nullptr);
    const int aiCases[][2] = {{-1, 9}, {10, 0}, {4, 4}, {9, 9}, {0, 0}};
    for (const auto& aiCase : aiCases) {
        kBar.SetPage(aiCase[0]);
        EXPECT_EQ(kBar.GetPage(), aiCase[1]) << aiCase[0];
    }
}

TEST(QuickbarBanks, WheelTurnsWrapRoundTheBanksOfAnEnabledBar)
{
    QuickbarWindow kBar(0, nullptr);
    kBar.SetEnabled(1);
    // Start page, wheel turns, expected page: 2 - 13 is -11, more than one full round below 0, and
    // still lands on 9.
    const int aiCases[][3] = {{8, 3, 1}, {0, -1, 9}, {5, 0, 5}, {2, -13, 9}, {9, 10, 9}};
    for (const auto& aiCase : aiCases) {
        kBar.SetPage(aiCase[0]);
        kBar.MouseWheel(aiCase[1]);
        EXPECT_EQ(kBar.GetPage(), aiCase[2]) << aiCase[0] << " " << aiCase[1];
    }
    kBar.SetEnabled(0);
    kBar.SetPage(4);
    kBar.MouseWheel(2);
    EXPECT_EQ(kBar.GetPage(), 4) << "a disabled bar ignores the wheel";
}

// Bar at (100, 200): the button block starts 8 pixels in, the slots 40.
TEST(QuickbarButtons, EndButtonsPageAndTurnTheBar)
{
    QuickbarWindow kBar(0, nullptr);
    kBar.SetEnabled(1);
    kBar.SetPosition(100, 200, nullptr);
    const int iDownX = 100 + 8 + 5;
    const int iUpX = 100 + 8 + 25;
    const int iTurnX = 100 + 8 + 26;
    ASSERT_EQ(kBar.ButtonAt(iDownX, 220), ManagedQuickbar::kPageDownButton);
    EXPECT_TRUE(kBar.ClickButton(iDownX, 220));
    EXPECT_EQ(kBar.GetPage(), 9) << "page down on the first page shows the last";
    EXPECT_TRUE(kBar.ClickButton(iUpX, 220));
    EXPECT_EQ(kBar.GetPage(), 0);
    EXPECT_FALSE(kBar.ClickButton(100 + 40 + 17, 218)) << "a slot is no button";
    EXPECT_EQ(kBar.SlotAt(100 + 40 + 17, 218), 0);

    // The rows follow one press after another, starting from the horizontal bar. Slot 3 begins 40
    // + 34 * 3 = 142 pixels along the bar, so it is hit at y 347 when vertical and at x 247 when
    // horizontal; -1 skips the slot check.
    const struct {
        int orientation;
        int slotX;
        int slotY;
    } akTurns[] = {{ManagedQuickbar::kVertical, 118, 200 + 40 + 34 * 3 + 5},
                   {ManagedQuickbar::kCollapsed, -1, -1},
                   {ManagedQuickbar::kHorizontal, 100 + 40 + 34 * 3 + 5, 218}};
    for (const auto& kTurn : akTurns) {
        // The turn button sits in the block's top right corner in every
        // orientation; the block follows the handle along the bar.
        const int iX = kBar.GetOrientation() == ManagedQuickbar::kVertical ? 100 + 26 : iTurnX;
        // The point is worked out before the press, while the old orientation still holds: (126,
        // 213) for the press that leaves the vertical bar, (134, 205) for the other two.
        const int iY = kBar.GetOrientation() == ManagedQuickbar::kVertical ? 200 + 8 + 5 : 205;
        EXPECT_TRUE(kBar.ClickButton(iX, iY));
        EXPECT_EQ(kBar.GetOrientation(), kTurn.orientation);
        EXPECT_EQ(kBar.GetLayoutValue(), kTurn.orientation);
        if (kTurn.slotX >= 0) {
            EXPECT_EQ(kBar.SlotAt(kTurn.slotX, kTurn.slotY), 3) << kTurn.orientation;
        }
    }
    EXPECT_EQ(kBar.SlotAt(100 + 40 + 17, 218), 0);
    kBar.SetLayoutValue(7);
    EXPECT_EQ(kBar.GetOrientation(), ManagedQuickbar::kHorizontal);
    kBar.SetLayoutValue(ManagedQuickbar::kCollapsed);
    EXPECT_EQ(kBar.SlotAt(100 + 40 + 17, 218), -1) << "a collapsed bar shows no slots";
    kBar.SetEnabled(0);
    EXPECT_FALSE(kBar.ClickButton(iTurnX, 205)) << "a disabled bar ignores presses";
}


// Mirrors the live tooltip regions: adding an id again replaces its rectangle and disabling erases
// it, so the map shows the present state, not a history.
class RegionHost : public RecordingHost {
public:
    void AddTooltipRegion(int id, const UIRect& rect, UIWindowBase*) override { enabled[id] = rect; }
    void DisableTooltipRegion(int id) override { enabled.erase(id); }
    std::map<int, UIRect> enabled;
};

// Bar 1 at (100, 200): its end block covers the first 40 pixels, slot k of
// the shown page the 34 pixels from 140 + 34 k; edges are inclusive.
TEST(QuickbarTooltips, RegionsFollowTheFilledSlotsOfTheShownPage)
{
    RegionHost kHost;
    QuickbarWindow kBar(1, nullptr);
    kBar.SetPosition(100, 200, nullptr);
    kBar.BindSlot(2, 9, 40, 40, -1, "");
    kBar.BindSlot(13, 9, 41, 41, -1, "");
    kBar.Update();
    EXPECT_TRUE(kHost.enabled.empty()) << "a disabled bar shows no tooltips";

    kBar.SetEnabled(1);
    kBar.Update();
    // Slot tooltip ids of bar 1 start 10 past the first, and the place within the shown page is
    // added. Slot 13 therefore appears under + 3 once page 1 is shown. Rectangles are given as
    // top, left, bottom, right.
    const int iSlotTip = kTipQuickbarSlotFirst + 10;
    ASSERT_EQ(kHost.enabled.size(), 2u);
    EXPECT_EQ(kHost.enabled.at(kTipQuickbarFirst + 1), (UIRect{200, 100, 235, 139}));
    EXPECT_EQ(kHost.enabled.at(iSlotTip + 2), (UIRect{200, 140 + 68, 235, 140 + 101}));

    kBar.SetPage(1);
    EXPECT_EQ(kHost.enabled.count(iSlotTip + 2), 0u);
    EXPECT_EQ(kHost.enabled.at(iSlotTip + 3), (UIRect{200, 140 + 102, 235, 140 + 135}));

    // Turning the bar swaps the axes: the offset 142 moves from the left edge to the top edge. The
    // regions follow at once, without an Update.
    kBar.SetLayoutValue(ManagedQuickbar::kVertical);
    EXPECT_EQ(kHost.enabled.at(iSlotTip + 3), (UIRect{200 + 142, 100, 200 + 175, 135}));
    kBar.SetLayoutValue(ManagedQuickbar::kCollapsed);
    EXPECT_EQ(kHost.enabled.count(iSlotTip + 3), 0u) << "a collapsed bar shows no slots";
    EXPECT_EQ(kHost.enabled.count(kTipQuickbarFirst + 1), 1u);

    // The bar is opened out again first, because on a collapsed bar the slot's region would be
    // missing whether or not the slot was cleared.
    kBar.SetLayoutValue(ManagedQuickbar::kHorizontal);
    kBar.ClearSlot(13);
    kBar.Update();
    EXPECT_EQ(kHost.enabled.count(iSlotTip + 3), 0u) << "an emptied slot loses its tooltip";
    kBar.SetEnabled(0);
    EXPECT_TRUE(kHost.enabled.empty());
}

// A pressed inventory slot is used by its inventory slot; the first and
// second uses of an item run as the "&use" and "&use2" commands.
TEST(QuickbarUse, InventorySlotsAreUsed)
{
    // Static, so that the hook lambdas can reach it without a capture; it outlives the test, hence
    // the clear before use.
    static std::vector<std::string> sent;
    sent.clear();
    const WindowActionHooks kSaved = WindowActions();
    WindowActions().sendRequest = [](WindowRequest request, const WindowRequestValues& values) {
        sent.push_back(std::to_string(request) + " " + std::to_string(values.a) + " " + std::to_string(values.b));
    };
    const CommandHooks kSavedCommands = GetCommandHooks();
    CommandHooks kCommands = kSavedCommands;
    kCommands.sendUseRequest = [](int slot, int mode) {
        sent.push_back("use " + std::to_string(slot) + " " + std::to_string(mode));
    };
    SetCommandHooks(kCommands);
    // The first five cases send one entry each, in order: 40 stays 40, 2 becomes 12, 12 becomes
    // 23, and 1003 and 2003 both reach slot 13, with mode 1 and 2. The last three send nothing.
    const int aiCases[][2] = {{40, 5}, {2, 5}, {12, 5}, {1003, 5}, {2003, 5}, {26, 5}, {40, 8}, {-1, 5}};
    for (const auto& aiCase : aiCases)
        ActOnQuickbarSlot(aiCase[0], aiCase[1]);
    WindowActions() = kSaved;
    SetCommandHooks(kSavedCommands);
    EXPECT_EQ(sent, (std::vector<std::string>{"113 40 0", "113 12 0", "113 23 0", "use 13 1", "use 13 2"}));
}

}  // namespace
