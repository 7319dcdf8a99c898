// How a quick bar's slots look: the shade of a cooldown, the press of a
// use and the flashes of a highlight.

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/clock.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "ui/windows/window_registry.h"

namespace {

constexpr int kItemKind = 9;

class QuickbarLooks : public ::testing::Test {
protected:
    QuickbarLooks()
    {
        bar.SetEnabled(1);
        for (int slot : {0, 1, 2, 3})
            bar.BindSlot(slot, kItemKind, 40 + slot, 40 + slot, 130, "");
    }

    QuickbarWindow bar{0, nullptr};
};

TEST_F(QuickbarLooks, CooldownShadesTheIconFromTheTopAsItRunsOut)
{
    const struct {
        int milliseconds;
        int rows;
    } cases[] = {{600'000, 32}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        bar.SetSlotTimer(0, c.milliseconds);
        EXPECT_EQ(bar.GetSlotLook(0).shadedRows, c.rows) << c.milliseconds;
    }
    bar.SetSlotTimer(1, 600'000);
    EXPECT_GT(bar.GetSlotTimer(1), 599'000);
    EXPECT_LE(bar.GetSlotTimer(1), 600'000);
    EXPECT_EQ(bar.GetSlotLook(2).shadedRows, 0) << "other slots stay clear";

    // A cooldown that has run out leaves the slot clear, and the bar drew it
    // again on its own.
    bar.SetSlotTimer(3, 40);
    bar.Update();
    EXPECT_GT(bar.GetSlotLook(3).shadedRows, 0);
    Sleep(60);
    EXPECT_EQ(bar.GetSlotTimer(3), 0);
    EXPECT_EQ(bar.GetSlotLook(3).shadedRows, 0);

    // A slot of another page has its own timer.
    bar.SetSlotTimer(13, 600'000);
    EXPECT_EQ(bar.GetSlotLook(3).shadedRows, 0);
    bar.SetPage(1);
    EXPECT_EQ(bar.GetSlotLook(3).shadedRows, 32);
}

TEST_F(QuickbarLooks, AUseLightsTheSlotForAMoment)
{
    bar.PostSlotUse(2);
    EXPECT_TRUE(bar.GetSlotLook(2).pressed);
    EXPECT_FALSE(bar.GetSlotLook(1).pressed);
    Sleep(QuickbarWindow::kPressMs + 20);
    EXPECT_FALSE(bar.GetSlotLook(2).pressed);
    bar.PostSlotUse(7);
    EXPECT_FALSE(bar.GetSlotLook(7).pressed) << "an empty slot is not used";
}

TEST_F(QuickbarLooks, HighlightsFlashUntilUsedOrForTheirTime)
{
    bar.StartHighlight(3, 0);
    ASSERT_TRUE(bar.IsHighlightRunning());
    EXPECT_TRUE(bar.GetSlotLook(3).lit) << "lit in the first half second";
    EXPECT_FALSE(bar.GetSlotLook(2).lit);
    bar.PostSlotUse(1);
    EXPECT_TRUE(bar.IsHighlightRunning()) << "another slot's use";
    bar.PostSlotUse(3);
    EXPECT_FALSE(bar.IsHighlightRunning());

    for (int index : {-2, 10, 255})
        bar.StartHighlight(index, 0);
    EXPECT_FALSE(bar.IsHighlightRunning()) << "elements outside the bar";

    bar.StartHighlight(-1, 30);
    ASSERT_TRUE(bar.IsHighlightRunning());
    Sleep(50);
    bar.Update();
    EXPECT_FALSE(bar.IsHighlightRunning()) << "a timed highlight ends on its own";
}

// The service's highlight of an interface element flashes a slot of the
// first bar's shown page, or the whole bar for the element 255.
TEST(QuickbarHighlightCall, ElementsOfTheFirstBar)
{
    RegisterGameWindows();
    auto manager = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
    auto* bar = dynamic_cast<QuickbarWindow*>(manager->GetQuickbar(0));
    ASSERT_NE(bar, nullptr);
    IFM_HighlightElement(12);
    EXPECT_FALSE(bar->IsHighlightRunning());
    IFM_HighlightElement(4);
    EXPECT_TRUE(bar->IsHighlightRunning());
    EXPECT_TRUE(bar->GetSlotLook(4).lit);
    IFM_HighlightElementFor(255, 30);
    EXPECT_FALSE(bar->GetSlotLook(4).lit) << "the whole bar flashes now";
    Sleep(50);
    bar->Update();
    EXPECT_FALSE(bar->IsHighlightRunning());
}

}  // namespace
