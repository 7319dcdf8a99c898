/*
 * Checks how the manager starts its windows, shows and hides them, orders their layers and handles
 * the cursor, the interface alpha, stored values and quickbar slots. The tests drive one manager
 * from the shared demo fixture and read the result back from its layers, z-order, data store and
 * cursor handles. Order matters inside a test: a known state is set first, so that the call under
 * test has something visible to change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/window/cursor_image.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/managed_quickbar.h"

namespace {

using ManagerTest = DemoManagerTest;

TEST_F(ManagerTest, WindowsAreBuiltBackToFrontInReverseOrder)
{
    const std::vector<UILayer*>& kOrder = manager->GetZOrder();
    // front() and back() are undefined on an empty vector, so the test must stop here if nothing
    // was built.
    ASSERT_FALSE(kOrder.empty());
    EXPECT_EQ(kOrder.front(), manager->FindLayerById(kWindowCustomLast));
    EXPECT_EQ(kOrder.back(), manager->FindLayerById(kWindowChat));
    // Template windows are found by their index, code-built windows and quick
    // bars are not.
    for (int iIndex : {kWindowChat, kWindowMiniInfo, kWindowSummary, kWindowCustomFirst, kWindowMount})
        EXPECT_NE(manager->FindLayerById(iIndex), nullptr) << iIndex;
    for (int iIndex : {kWindowQuickbar1, kWindowStats, kWindowTrade})
        EXPECT_EQ(manager->FindLayerById(iIndex), nullptr) << iIndex;
}

TEST_F(ManagerTest, WindowsStartShownOrHiddenByTheirRow)
{
    // Each index below 160 that is missing from this list must report itself hidden, so a window
    // that changes its starting state fails here under its own index. The lookup is a linear find,
    // so the order of the entries does not matter.
    const int aiShown[] = {0, 2, 15, 31, 37, 38, 47, 49, 56, 60, 61, 62, 63, 81, 94, 145, 146};
    for (int iIndex = 0; iIndex < 160; ++iIndex) {
        const bool bExpected = std::find(std::begin(aiShown), std::end(aiShown), iIndex) != std::end(aiShown);
        EXPECT_EQ(manager->IsWindowShown(iIndex), bExpected) << iIndex;
    }
    // Shown, but not answered for.
    EXPECT_TRUE(Layer(kWindowStatsIndex)->IsVisible());
    // A visible layer is not enough for IsWindowShown to say yes: at this index the layer is
    // visible and the answer is still false.
    EXPECT_FALSE(manager->IsWindowShown(kWindowStatsIndex));
}

// The master level window's layer is left as it was made, over a window
// that is still hidden: the build's first update brings the layer in line,
// so the window shows only once the game opens it.
TEST_F(ManagerTest, TheMasterLevelWindowStartsHidden)
{
    UIWindowBase* pkWindow = manager->GetTemplateWindow(kWindowMasterLevel);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_FALSE(pkWindow->IsVisible());
    EXPECT_FALSE(manager->IsWindowShown(kWindowMasterLevel));
    manager->ShowWindow(kWindowMasterLevel, true);
    EXPECT_TRUE(pkWindow->IsVisible());
    EXPECT_TRUE(manager->IsWindowShown(kWindowMasterLevel));
}

TEST_F(ManagerTest, ShowingAnIndexWithoutAWindowOnlyTakesTheFinalSteps)
{
    manager->ClearLayoutChanged();
    // Starting from another cursor makes the return to the arrow observable.
    manager->SetCursor(kCursorFourWay);
    // This is a copy, not a reference. GetZOrder hands out a reference, and comparing that with
    // itself afterwards would prove nothing.
    const std::vector<UILayer*> kBefore = manager->GetZOrder();
    manager->ShowWindow(200, true);
    EXPECT_EQ(manager->GetZOrder(), kBefore);
    EXPECT_TRUE(manager->IsLayoutChanged());
    EXPECT_EQ(manager->GetCurrentCursor(), manager->GetCursorHandle(kCursorArrow));
    EXPECT_EQ(GetCursor(), manager->GetCursorHandle(kCursorArrow));
}

TEST_F(ManagerTest, UnknownCursorKindsLeaveTheCursorAlone)
{
    // The manager remembers the up-down cursor, then the platform cursor is cleared behind its
    // back. Had kind 7 applied any loaded cursor, GetCursor would no longer be null, while the
    // remembered handle has to survive so that kCursorCurrent can put it back.
    manager->SetCursor(kCursorUpDown);
    ::SetCursor(nullptr);
    manager->SetCursor(7);
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(manager->GetCurrentCursor(), manager->GetCursorHandle(kCursorUpDown));
    manager->SetCursor(kCursorCurrent);
    EXPECT_EQ(GetCursor(), manager->GetCursorHandle(kCursorUpDown));
    // Without this check the comparisons above could pass with two null handles.
    EXPECT_NE(manager->GetCursorHandle(kCursorUpDown), nullptr) << "the demo's cursor files load";
}

TEST_F(ManagerTest, TheCharacterSheetTakesItsAttachedWindowsAlong)
{
    // The two windows are put in opposite states before the sheet closes. Closing hides both, and
    // reopening brings back the group window but not the concentration window, so the sheet
    // restores what was open instead of showing everything attached to it.
    manager->ShowWindow(kWindowConcentration, false);
    manager->ShowWindow(kWindowMiniGroup, true);
    manager->ShowWindow(kWindowStats, false);
    for (int iIndex : {kWindowMiniGroup, kWindowConcentration, kWindowMiniPet, kWindowMiniFriends,
                       kWindowStatsAttributes})
        EXPECT_FALSE(Layer(iIndex)->IsVisible()) << iIndex;
    manager->ShowWindow(kWindowStats, true);
    EXPECT_TRUE(Layer(kWindowMiniGroup)->IsVisible());
    EXPECT_FALSE(Layer(kWindowConcentration)->IsVisible());
    EXPECT_TRUE(Layer(kWindowMiniPet)->IsVisible());
    EXPECT_TRUE(Layer(kWindowMiniFriends)->IsVisible());
    EXPECT_TRUE(Layer(kWindowStatsAttributes)->IsVisible());
}

TEST_F(ManagerTest, TheTrainerOpensFromLevelTwoAndClosesAtLevelOne)
{
    ProgressValue* pkLevel = manager->GetDataStore()->FindNumber("stats_level");
    // Opening is refused at level 1 and works at level 2. Closing works at level 1, but at level 0
    // the request leaves a visible trainer visible, which the last case pins down.
    const struct {
        float level;
        bool show;
        bool shownBefore;
        bool shownAfter;
    } kCases[] = {{1.0f, true, false, false}, {2.0f, true, false, true}, {1.0f, false, true, false},
                  {0.0f, false, true, true}};
    for (const auto& kCase : kCases) {
        pkLevel->value = kCase.level;
        // The starting state is set on the layer itself, because ShowWindow would apply the level
        // rule under test.
        Layer(kWindowTrain)->SetVisible(kCase.shownBefore);
        manager->ShowWindow(kWindowTrain, kCase.show);
        EXPECT_EQ(Layer(kWindowTrain)->IsVisible(), kCase.shownAfter) << kCase.level << " " << kCase.show;
    }
}

TEST_F(ManagerTest, SomeWindowsComeToTheFrontWhenShown)
{
    manager->ShowWindow(kWindowInfo, true);
    EXPECT_EQ(manager->GetZOrder().back(), Layer(kWindowInfo));
    // This window is raised even though the call asks to hide it, so the raise does not depend on
    // the flag.
    manager->ShowWindow(kWindowChatConfig, false);
    EXPECT_EQ(manager->GetZOrder().back(), Layer(kWindowChatConfig));
}

TEST_F(ManagerTest, ToggleTwiceRestores)
{
    const bool bShown = manager->IsWindowShown(kWindowChat);
    manager->ToggleWindow(kWindowChat);
    EXPECT_NE(manager->IsWindowShown(kWindowChat), bShown);
    manager->ToggleWindow(kWindowChat);
    EXPECT_EQ(manager->IsWindowShown(kWindowChat), bShown);
}

TEST_F(ManagerTest, AValueWrittenDuringAFrameIsSeenInTheNextUpdateThenCleared)
{
    // The pointer is fetched once and read again after Update, so it follows the stored entry
    // itself: value index 25 writes this entry and sets its changed mark, and Update takes the
    // mark away.
    ProgressValue* pkHits = manager->GetDataStore()->FindNumber("summary_player_hits");
    manager->SetSummaryValue(25, 40);
    EXPECT_TRUE(pkHits->changed);
    EXPECT_EQ(pkHits->value, 40.0f);
    manager->Update(0.016f);
    EXPECT_FALSE(pkHits->changed);
}

TEST_F(ManagerTest, InterfaceAlphaAcceptsOnlyPercents)
{
    manager->SetInterfaceAlpha(40);
    EXPECT_EQ(Layer(kWindowChat)->GetAlphaPercent(), 40);
    // A value above 100 is dropped, not cut to 100, so the earlier 40 stays.
    manager->SetInterfaceAlpha(140);
    EXPECT_EQ(manager->GetInterfaceAlpha(), 40);
}

TEST_F(ManagerTest, QuickBarsLiveInTheirOwnLayers)
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        // The slot checks below dereference a bar, so a missing one ends the test here.
        ASSERT_NE(manager->GetQuickbar(iBar), nullptr);
        EXPECT_NE(Layer(kQuickbarIndices[iBar]), nullptr);
    }
    // Slot 9 in rows of eight is row 1, column 1. Stored rows are ten slots long, which gives 1 *
    // 10 + 1 = 11. Clearing has to use the same numbering as setting, or it would empty a
    // different slot.
    manager->SetQuickbarSlot(9, 0, 37, 1, true, "", 0);
    EXPECT_EQ(manager->GetQuickbar(0)->GetSlot(11)->kind, 37) << "slot 9 of an eight-wide bar is slot 11";
    manager->ClearQuickbarSlot(9, 0, true);
    // A kind of -1 marks an empty slot.
    EXPECT_EQ(manager->GetQuickbar(0)->GetSlot(11)->kind, -1);
}

}  // namespace
