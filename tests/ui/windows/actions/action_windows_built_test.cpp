/*
 * Builds the interface manager on the demo installation and checks the action windows through it.
 * Window classes are registered first, then the manager is made, and the tests fetch windows from
 * it by index, as templates or through their layers. They then drive the windows by direct calls
 * such as OnClick, Press and Update, and read the results from the windows and the manager they
 * share.
 */
#include <gtest/gtest.h>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/widgets/button.h"
#include "ui/windows/actions/action_windows.h"
#include "ui/windows/actions/group_window.h"
#include "ui/windows/actions/hookpoint_store_window.h"
#include "ui/windows/alpha/alpha_window.h"
#include "ui/windows/quests/new_quest_window.h"
#include "ui/windows/quests/quest_journal_window.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/window_registry.h"

namespace {

// Registration has to come before the manager, which needs the registered classes to build its
// windows. With no TearDown here, the manager lives until the fixture is destroyed, after the base
// class has torn down.
class ActionWindowsBuilt : public DemoInstallationTest {
protected:
    void SetUp() override
    {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        InterfaceCreateParams params;
        manager = std::make_unique<InterfaceManager>(params);
    }
    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(ActionWindowsBuilt, TheManagerBuildsTheirClasses)
{
    UILayer* pkAlphaLayer = manager->GetLayer(kWindowAlpha);
    ASSERT_NE(pkAlphaLayer, nullptr);
    ASSERT_FALSE(pkAlphaLayer->GetChildren().empty());
    // A dynamic_cast gives null both for a window that is absent and for one of another class, so
    // one check covers both.
    EXPECT_NE(dynamic_cast<AlphaWindow*>(pkAlphaLayer->GetChildren().front().get()), nullptr);
    EXPECT_NE(dynamic_cast<PlayerMerchantWindow*>(manager->GetWindowByIndex(kWindowPlayerMerchant)), nullptr);
    EXPECT_NE(dynamic_cast<PlayerMarketResultsWindow*>(manager->GetWindowByIndex(kWindowMarketResults)), nullptr);
    EXPECT_NE(dynamic_cast<CommandWindow*>(manager->GetTemplateWindow(kWindowCommand)), nullptr);
    EXPECT_NE(dynamic_cast<SelfCraftWindow*>(manager->GetTemplateWindow(kWindowMiniCraft)), nullptr);
    EXPECT_NE(dynamic_cast<HookpointStoreWindow*>(manager->GetTemplateWindow(kWindowHookpointStore)), nullptr);
    EXPECT_NE(dynamic_cast<GroupWindow*>(manager->GetTemplateWindow(kWindowStatsGroup)), nullptr);
    EXPECT_NE(dynamic_cast<NewQuestWindow*>(manager->GetTemplateWindow(kWindowNewQuest)), nullptr);
    // The quest offer and its finish have separate indices but share one class.
    EXPECT_NE(dynamic_cast<NewQuestWindow*>(manager->GetTemplateWindow(kWindowNewQuestFinish)), nullptr);
    EXPECT_NE(dynamic_cast<QuestJournalWindow*>(manager->GetTemplateWindow(kWindowNewQuestJournal)), nullptr);
}

TEST_F(ActionWindowsBuilt, ABackpackItemDroppedOnTheMerchantOpensTheMoneySelector)
{
    auto* pkMerchant = dynamic_cast<PlayerMerchantWindow*>(manager->GetWindowByIndex(kWindowPlayerMerchant));
    auto* pkSelector = dynamic_cast<MoneySelectorWindow*>(manager->GetWindowByIndex(kWindowMoneySelector));
    ASSERT_NE(pkMerchant, nullptr);
    ASSERT_NE(pkSelector, nullptr);
    // Starting from a value other than zero makes the 0 expected below prove that opening the
    // selector resets it.
    pkSelector->SetValue(500);
    // The drag has to be under way before the click, which drops the item and ends it. The 44 is
    // the same in both calls.
    manager->BeginDrag(12, PlayerMerchantWindow::kBackpackWindow, 44, 0, 0, 0);
    pkMerchant->OnClick(PlayerMerchantWindow::kFirstIcon + 2, 1000, 20, MerchantDrag{true, 9, 44, 1});
    EXPECT_TRUE(manager->GetLayer(kWindowMoneySelector)->IsVisible());
    EXPECT_EQ(pkSelector->GetValue(), 0);
    EXPECT_FALSE(manager->GetDragIcon()->active);
    int32_t iX = 0;
    int32_t iY = 0;
    manager->GetLayer(kWindowMoneySelector)->GetPosition(iX, iY);
    // The selector takes its y from the click, but its x is held 128 short of the right screen
    // edge instead of following the click to 1000.
    EXPECT_EQ(iX, manager->GetScreenWidth() - 128);
    EXPECT_EQ(iY, 20);
    // The selector's first button reports the add command for the merchant.
    pkSelector->Press(MoneySelectorWindow::kFirstButton, false);
    EXPECT_EQ(pkSelector->selection.kind, 39);
    EXPECT_EQ(pkSelector->selection.index, 1);
}

TEST_F(ActionWindowsBuilt, GroupButtonsShowTheirWindowsShown)
{
    auto* pkGroup = dynamic_cast<GroupWindow*>(manager->GetTemplateWindow(kWindowStatsGroup));
    ASSERT_NE(pkGroup, nullptr);
    auto* pkButton = dynamic_cast<ButtonBase*>(pkGroup->FindControlById(GroupWindow::kToggleStats));
    ASSERT_NE(pkButton, nullptr);
    manager->ShowWindow(GroupWindow::kStatsWindowIndex, true);
    // Checking the window's own state first separates a failure to show it from a button that does
    // not follow.
    ASSERT_TRUE(manager->IsWindowShown(GroupWindow::kStatsWindowIndex));
    pkGroup->Update();
    EXPECT_TRUE(pkButton->IsPressed());
    manager->ShowWindow(GroupWindow::kStatsWindowIndex, false);
    ASSERT_FALSE(manager->IsWindowShown(GroupWindow::kStatsWindowIndex));
    // The button follows the window at Update, so each change of visibility needs one before the
    // check. The second round shows that the button is also released.
    pkGroup->Update();
    EXPECT_FALSE(pkButton->IsPressed());
}

}  // namespace
