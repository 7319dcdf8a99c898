#include <gtest/gtest.h>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/windows/character/stats_sub_windows.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/group/looking_for_group_window.h"
#include "ui/windows/small/quiver_window.h"
#include "ui/windows/window_registry.h"

namespace {

class GameWindowsBuilt : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        InterfaceCreateParams params;
        manager = std::make_unique<InterfaceManager>(params);
    }
    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(GameWindowsBuilt, TheManagerBuildsTheStatsAndSmallWindows) {
    EXPECT_NE(dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats)), nullptr);
    EXPECT_NE(manager->GetLayer(kWindowAmountChooser), nullptr) << "the quantity chooser's layer";
    EXPECT_NE(dynamic_cast<StatsIndexWindow*>(manager->GetTemplateWindow(kWindowStatsIndex)), nullptr);
    EXPECT_NE(dynamic_cast<SummaryWindow*>(manager->GetTemplateWindow(kWindowSummary)), nullptr);
    EXPECT_NE(dynamic_cast<QuiverWindow*>(manager->GetTemplateWindow(kWindowQuiver)), nullptr);
    EXPECT_NE(dynamic_cast<LookingForGroupWindow*>(manager->GetTemplateWindow(kWindowLookingForGroup)), nullptr);
}

TEST_F(GameWindowsBuilt, PageIndexFollowsAndSelectsTheStatsPage) {
    auto* index = dynamic_cast<StatsIndexWindow*>(manager->GetTemplateWindow(kWindowStatsIndex));
    auto* panel = dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats));
    ASSERT_NE(index, nullptr);
    ASSERT_NE(panel, nullptr);
    manager->GetLayer(kWindowStats)->SetPosition(700, 120);
    index->Update();
    EXPECT_EQ(index->GetScreenPosition(), (UIPoint{700, 120}));
    index->SelectPage(1);
    EXPECT_EQ(index->GetIndex().GetPage(), 1);
    panel->SetPage(1);
    panel->Draw();
    EXPECT_EQ(panel->regions.size(), static_cast<std::size_t>(kInventoryPageCells));
}

TEST_F(GameWindowsBuilt, SummaryModesNeedTheirControlsAndValues) {
    auto* summary = dynamic_cast<SummaryWindow*>(manager->GetTemplateWindow(kWindowSummary));
    ASSERT_NE(summary, nullptr);
    // The demo's summary has bars where the mode button would be.
    EXPECT_FALSE(summary->SetMode(1));
    EXPECT_EQ(summary->GetMode(), 0) << "a refused mode changes nothing";
    EXPECT_FALSE(summary->SetMode(3));
    summary->SetHighlight(true);
    EXPECT_TRUE(summary->IsHighlighted());
}

TEST_F(GameWindowsBuilt, GroupFinderMessageReadsTheWindow) {
    auto* finder = dynamic_cast<LookingForGroupWindow*>(manager->GetTemplateWindow(kWindowLookingForGroup));
    ASSERT_NE(finder, nullptr);
    finder->SetLevelRange(12, 24, true);
    finder->SetTimeChoice(9);
    finder->SetPurposeChoice(2);
    std::uint8_t message[kGroupSearchMessageSize] = {};
    LookingForGroupWindow::GetClassFilter(message);
    LookingForGroupWindow::GetSearchFilter(message);
    EXPECT_EQ(message[101], 0) << "a saved time choice out of range becomes 0";
    EXPECT_EQ(message[102], 2);
    EXPECT_EQ(message[119], 12);
    EXPECT_EQ(message[120], 24);
    finder->SetLevelRange(0, 0, false);
    LookingForGroupWindow::GetSearchFilter(message);
    EXPECT_EQ(message[119], 1) << "level 0 reads the first row of the range table";
    EXPECT_EQ(message[120], 2);
}

}  // namespace
