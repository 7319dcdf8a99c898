/*
 * Builds a tab control through the widget factory and puts it in a recording window beside the
 * probe controls it switches. Selecting a tab shows or hides those controls, raises the chosen
 * button and sends a click note to the window. The tests follow that path from direct calls, from
 * mouse presses and from disabling tabs, and check the button geometry as it changes.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/core/probe_control.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/tabs_control.h"

namespace {

// Tabs 0, 1 and 9 over controls 10 (tab 0), 11 (tab 1) and 12 (tabs 0 and
// 1), with tab buttons 40 by 20 overlapping by 6 and the row over the frame
// by 4.
struct TabsFixture : ::testing::Test {
    // The probe controls join the window before the tabs, which find them by id. The raw pointer
    // is taken before the move, since the window then owns the control.
    TabsFixture()
    {
        auto spTabs = std::make_unique<TabsTemplate>();
        CopyName32(spTabs->tabButtonTemplate, "tab");
        CopyName32(spTabs->controlAreaFullResizeImageTemplate, "frame");
        spTabs->tabXOffset = 6;
        spTabs->tabYOffset = 4;
        kParts.store.AddTemplate<TabsTemplate>("tabs", std::move(spTabs));
        for (int iId : {10, 11, 12})
            kWindow.AddControl(std::make_unique<ProbeControl>(UIPoint{0, 100}, iId, 10, 10));
        auto spTabs2 = kParts.factory.CreateTabs("tabs", UIPoint{20, 30}, 5, 200, 100, 0,
                                               {{0, "One"}, {1, "Two"}, {9, "Nine"}},
                                               {{0, 10}, {0, 12}, {1, 11}, {1, 12}});
        pkTabs = spTabs2.get();
        kWindow.AddControl(std::move(spTabs2));
        pkTabs->SetWindow(&kWindow);
    }

    // A control counts as shown when it is both visible and enabled. The id must exist in the
    // window, as the lookup result is used unchecked.
    bool Shown(int iId) const
    {
        UIControl* pkControl = kWindow.FindControlById(iId);
        return pkControl->IsVisible() && !pkControl->IsDisabled();
    }

    WidgetStore kParts;
    RecordingWindow kWindow;
    TabsControl* pkTabs = nullptr;
};

TEST_F(TabsFixture, BuildsButtonsOnlyForTheFirstEightIndices)
{
    ASSERT_NE(pkTabs->GetTabButton(0), nullptr);
    ASSERT_NE(pkTabs->GetTabButton(1), nullptr);
    for (int i = 2; i < TabsControl::kMaxTabs; ++i)
        EXPECT_EQ(pkTabs->GetTabButton(i), nullptr) << i;
    // The second button starts at 40 - 6 = 34. The frame starts at 20 - 4 = 16, which leaves it
    // 100 - 16 = 84 of the height.
    EXPECT_EQ(pkTabs->GetTabButton(1)->GetPosition(), (UIPoint{34, 0}));
    EXPECT_TRUE(pkTabs->GetTabButton(0)->IsLatched());
    ASSERT_NE(pkTabs->GetFrame(), nullptr);
    EXPECT_EQ(pkTabs->GetFrame()->GetPosition(), (UIPoint{0, 16}));
    EXPECT_EQ(pkTabs->GetFrame()->GetSize(), (UISize{200, 84}));
}

TEST_F(TabsFixture, SelectingShowsTheTabsControlsAndReports)
{
    pkTabs->SelectTab(0);
    EXPECT_TRUE(Shown(10));
    EXPECT_FALSE(Shown(11));
    // Listed under tabs 0 and 1: the later entry decides.
    EXPECT_FALSE(Shown(12));
    EXPECT_TRUE(pkTabs->GetTabButton(0)->IsPressed());
    // Rectangles run top, left, bottom, right. The unselected tab gives up its 6 overlapped
    // columns to the selected neighbour and its bottom 4 rows to the frame.
    EXPECT_EQ(pkTabs->GetTabButton(1)->GetHitRect(), (UIRect{0, 6, 16, 40}));
    pkTabs->SelectTab(1);
    EXPECT_FALSE(Shown(10));
    EXPECT_TRUE(Shown(11));
    EXPECT_TRUE(Shown(12));
    EXPECT_FALSE(pkTabs->GetTabButton(0)->IsPressed());
    EXPECT_EQ(pkTabs->GetTabButton(0)->GetHitRect(), (UIRect{0, 0, 16, 34}));
    // Selecting the selected tab again reports again.
    pkTabs->SelectTab(1);
    // No tab 7 exists, so this adds no note: the three clicks come from selecting 0, 1 and 1
    // again.
    pkTabs->SelectTab(7);
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 5", "click 5", "click 5"}));
}

TEST_F(TabsFixture, PressesSelectOtherTabsOnly)
{
    pkTabs->SelectTab(0);
    kWindow.notes.clear();
    // Window-local points: the control is at (20, 30), tab 1 at 34 inside it.
    EXPECT_FALSE(pkTabs->DispatchLeftButtonDown(UIPoint{25, 35}));
    // The point is 10 pixels into tab 1, past the 6 columns that belong to tab 0 while that is
    // selected.
    EXPECT_TRUE(pkTabs->DispatchLeftButtonDown(UIPoint{20 + 34 + 10, 35}));
    EXPECT_EQ(pkTabs->GetSelectedTab(), 1);
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 5"}));
}

TEST_F(TabsFixture, DisablingTheSelectedTabSelectsTheFirstVisible)
{
    pkTabs->SelectTab(0);
    pkTabs->SetTabEnabled(0, false);
    EXPECT_FALSE(pkTabs->GetTabButton(0)->IsVisible());
    // The visible tabs close ranks.
    EXPECT_EQ(pkTabs->GetTabButton(1)->GetPosition(), (UIPoint{0, 0}));
    EXPECT_EQ(pkTabs->GetSelectedTab(), 1);
    EXPECT_TRUE(Shown(11));
    // With no tab left nothing new is selected.
    pkTabs->SetTabEnabled(1, false);
    // The selected index stays at 1 even though its tab is hidden, so it does not prove that a tab
    // is showing.
    EXPECT_EQ(pkTabs->GetSelectedTab(), 1);
    EXPECT_FALSE(Shown(11));
    pkTabs->SetTabEnabled(0, true);
    EXPECT_EQ(pkTabs->GetTabButton(0)->GetPosition(), (UIPoint{0, 0}));
}

}  // namespace
