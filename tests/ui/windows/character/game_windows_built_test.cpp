/*
 * Builds the interface manager with the game's window classes and checks how the windows, the
 * character sheet and the data store act together. Most tests fetch a window by its index, cast it
 * to its concrete class and stop at once if that fails, since later steps use the pointer. They
 * then act through the manager, the flat calls or the window itself, and look for the effect
 * elsewhere: in another window's page, a layer's visibility, a stored value or drawn pixels. Steps
 * within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/ui/windows/character/game_windows_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/widgets/label.h"
#include "ui/manager/calls/ifm_group.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/records/sheet_tables.h"
#include "ui/windows/character/character_sheet.h"
#include "ui/windows/character/stats_sub_windows.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/group/looking_for_group_window.h"
#include "ui/windows/small/effect_icon_grid.h"
#include "ui/windows/small/quiver_window.h"
#include "ui/windows/window_registry.h"

namespace {

TEST_F(GameWindowsBuilt, TheManagerBuildsTheStatsAndSmallWindows) {
    // The casts check the class as well as the presence: a plain window built under the same index
    // would give null here.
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
    // Only the stats layer is moved; the index window picks up the new position in its own Update.
    manager->GetLayer(kWindowStats)->SetPosition(700, 120);
    index->Update();
    EXPECT_EQ(index->GetScreenPosition(), (UIPoint{700, 120}));
    index->SelectPage(1);
    EXPECT_EQ(index->GetIndex().GetPage(), 1);
    // The panel's page is set directly here, and its regions are counted only after Draw has run.
    panel->SetPage(1);
    panel->Draw();
    EXPECT_EQ(panel->regions.size(), static_cast<std::size_t>(kInventoryPageCells));

    // A click on the skills button: the panel shows the skills page, and the
    // button stays lit when the mouse button comes up.
    auto* skills = dynamic_cast<ButtonBase*>(index->FindControlById(kStatsPageButtonFirst + 2));
    ASSERT_NE(skills, nullptr) << "the demo's character window has its page buttons";
    index->OnControlClick(skills);
    skills->OnButtonUp(UIPoint{0, 0});
    EXPECT_TRUE(skills->IsPressed());
    EXPECT_EQ(panel->GetPage(), 2);
    EXPECT_TRUE(manager->GetLayer(kWindowStats)->IsVisible());
    // The skills page needs two layers at once, the stats panel and the separate window with its
    // lists.
    EXPECT_TRUE(manager->GetLayer(kWindowStatsSpecAbil)->IsVisible());
    // The button of the page already shown acts as an off switch, so the same call that opened the
    // page now hides the panel.
    index->OnControlClick(skills);
    EXPECT_FALSE(skills->IsPressed()) << "the page's own button again selects no page";
    EXPECT_FALSE(manager->GetLayer(kWindowStats)->IsVisible());
}

// The select mode (as the layout file, the page keys and the index give it)
// reaches the sheet and its index: after a zone change the layout's mode
// shows its page instead of an empty sheet.
TEST_F(GameWindowsBuilt, TheSelectModeShowsItsPageOnTheSheetAndTheIndex) {
    auto* index = dynamic_cast<StatsIndexWindow*>(manager->GetTemplateWindow(kWindowStatsIndex));
    auto* panel = dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats));
    ASSERT_NE(index, nullptr);
    ASSERT_NE(panel, nullptr);
    // The sequence passes through the mode that shows no page, where the layer must be hidden, and
    // ends on 0. That last value is what the refused mode 9 below has to leave in place.
    for (const int mode : {1, 4, 6, 0}) {
        manager->SetSelectMode(mode);
        EXPECT_EQ(panel->GetPage(), mode);
        EXPECT_EQ(index->GetIndex().GetPage(), mode);
        EXPECT_EQ(manager->GetLayer(kWindowStats)->IsVisible(), mode != kStatsPageNone) << mode;
    }
    manager->SetSelectMode(9);
    EXPECT_EQ(panel->GetPage(), 0) << "a mode past none changes nothing";
}

// The index heads the sheet: its close button closes the whole sheet, and
// the next page shown (the I key) brings the index back with it.
TEST_F(GameWindowsBuilt, TheIndexCloseButtonClosesTheSheetAndAPageShowsTheIndexAgain) {
    auto* index = dynamic_cast<StatsIndexWindow*>(manager->GetTemplateWindow(kWindowStatsIndex));
    ASSERT_NE(index, nullptr);
    UIControl* close = index->FindControlById(UI_CONTROL_BUTTON_CLOSE);
    ASSERT_NE(close, nullptr) << "the demo's character window has a close button";
    // Two pages are tried because the spells page has a layer of its own; closing must hide both
    // layers whichever page was open.
    for (const int page : {StatsWindow::kPageInventory, StatsWindow::kPageSpells}) {
        manager->SetSelectMode(page);
        ASSERT_TRUE(index->IsVisible());
        index->OnControlClicked(close);
        EXPECT_FALSE(index->IsVisible());
        for (const int window : {kWindowStats, kWindowStatsSpells})
            EXPECT_FALSE(manager->GetLayer(window)->IsVisible()) << "page " << page << ", window " << window;
        // The page must go back to none as well, so that the index does not keep a page selected
        // for a sheet that is closed.
        EXPECT_EQ(index->GetIndex().GetPage(), kStatsPageNone);

        // Selecting a page is enough to bring back both the panel and the index; neither is shown
        // by hand.
        manager->SetSelectMode(StatsWindow::kPageInventory);
        EXPECT_TRUE(manager->GetLayer(kWindowStats)->IsVisible());
        EXPECT_TRUE(index->IsVisible()) << "the sheet shows with its index";
    }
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
    // The time choice of 9 is deliberately out of range, while the levels and the purpose are
    // valid, so one message shows both treatments.
    finder->SetLevelRange(12, 24, true);
    finder->SetTimeChoice(9);
    finder->SetPurposeChoice(2);
    std::uint8_t message[kGroupSearchMessageSize] = {};
    // Both filters are static and receive only the message, so the window they read has to be the
    // one in the running manager.
    LookingForGroupWindow::GetClassFilter(message);
    LookingForGroupWindow::GetSearchFilter(message);
    // Byte 101 carries the time choice, 102 the purpose, and 119 and 120 the lower and upper
    // level.
    EXPECT_EQ(message[101], 0) << "a saved time choice out of range becomes 0";
    EXPECT_EQ(message[102], 2);
    EXPECT_EQ(message[119], 12);
    EXPECT_EQ(message[120], 24);
    finder->SetLevelRange(0, 0, false);
    // The same buffer is filled again, so bytes 119 and 120 must be overwritten: 12 and 24 become
    // 1 and 2.
    LookingForGroupWindow::GetSearchFilter(message);
    EXPECT_EQ(message[119], 1) << "level 0 reads the first row of the range table";
    EXPECT_EQ(message[120], 2);
}

TEST_F(GameWindowsBuilt, TheEffectsBarShowsOnTheManagersEffectIcons) {
    auto* icons = dynamic_cast<EffectIconGrid*>(manager->GetEffectIcons());
    ASSERT_NE(icons, nullptr);
    EffectsBar bar;
    std::snprintf(bar.title, sizeof bar.title, "EFFECTS");
    std::snprintf(bar.entries[0].name, sizeof bar.entries[0].name, "Strength");
    // Entry 0 is the only one given an order, and its slot is the one expected to carry the tint.
    bar.entries[0].icon = 120;
    bar.entries[0].order = 1;
    std::snprintf(bar.entries[1].name, sizeof bar.entries[1].name, "Stoneskin");
    bar.entries[1].icon = 121;
    IFM_SetEffectsBar(bar);
    EXPECT_EQ(icons->GetSlot(0).icon, 120);
    EXPECT_EQ(icons->GetSlot(0).tint, EffectIconGrid::kTinted);
    // The bar names only entries 0 and 1, so slot 2 shows what an unused entry turns into.
    EXPECT_EQ(icons->GetSlot(2).icon, EffectIconGrid::kNoIcon);
    EXPECT_STREQ(reinterpret_cast<const char*>(manager->Sheet().iconBarLine.data()), "EFFECTS")
        << "the bar is the player's icon bar line too";

    // The first argument selects the window and the second the slot: 13 leaves slot 0's end time
    // at zero, while 14 sets it and also stores the 5000 on the character sheet.
    IFM_SetEffectTimer(13, 0, 5000);
    EXPECT_EQ(icons->GetSlot(0).endsAt, 0u) << "another window's timer is not the bar's";
    IFM_SetEffectTimer(14, 0, 5000);
    EXPECT_NE(icons->GetSlot(0).endsAt, 0u);
    EXPECT_EQ(manager->Sheet().iconBarTimers[0], 5000);

    // The pixels are read from the grid's picture, so it has to be drawn before they are sampled.
    icons->Draw();
    // Icons are 32 pixels wide, so each sample is the middle of a slot: x is 16 for slot 0, 48 for
    // slot 1 and 80 for slot 2. Byte 3 of a pixel is its opacity.
    const std::uint8_t* tinted = icons->picture->PixelAt(16, 16);
    const std::uint8_t* plain = icons->picture->PixelAt(32 + 16, 16);
    const std::uint8_t* empty = icons->picture->PixelAt(2 * 32 + 16, 16);
    EXPECT_EQ(tinted[3], 255) << "the icon sheet's icon is drawn";
    EXPECT_GT(tinted[0], tinted[2] + 60) << "under the effect tint";
    EXPECT_EQ(plain[3], 255);
    EXPECT_EQ(empty[3], 0) << "no icon: the picture stays clear";
    // The end time itself already counts as expired; slot 1 never got a timer, and its icon stays
    // in slot 1.
    EXPECT_TRUE(icons->Expire(icons->GetSlot(0).endsAt));
    EXPECT_EQ(icons->GetSlot(1).icon, 121) << "an effect without a countdown stays";
}

TEST_F(GameWindowsBuilt, TheVaultAndPetWindowsTakeTheirTitles) {
    IFM_SetVaultWindowLabel("House Vault 3");
    const UIWindowBase* vault = manager->GetTemplateWindow(kWindowVault);
    ASSERT_NE(vault, nullptr);
    // The title is read from the label inside the window, whereas the pet's name below is read
    // from the data store.
    const auto* title = dynamic_cast<const Label*>(vault->FindControlById(UI_CONTROL_TITLE_TEXT));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetNarrowText(), "House Vault 3");
    IFM_SetPetWindow("Rex", 300, 10, 1);
    EXPECT_EQ(manager->GetDataStore()->FindText("mini_pet_title")->text, "Rex");
}

TEST_F(GameWindowsBuilt, TheGroupListNamesTheMembersAndCountsThem) {
    // The records are kept as 32-bit integers because the call takes them that way; dividing by 4
    // turns the size in bytes into a number of integers, and the zeros make every unused name
    // empty.
    std::vector<std::int32_t> records(kGroupRecordMembers * kGroupMemberRecordSize / 4, 0);
    auto* bytes = reinterpret_cast<char*>(records.data());
    std::snprintf(bytes, kGroupMemberNameSize, "Wren");
    // Record 1 is left empty on purpose. Names keep their record's place, so "Bjorn" appears as
    // group_name2 and is not moved up, while the count includes only the two named records.
    std::snprintf(bytes + 2 * kGroupMemberRecordSize, kGroupMemberNameSize, "Bjorn");
    IFM_SetGroupList(records.data(), 2);
    InterfaceDataStore& store = *manager->GetDataStore();
    EXPECT_EQ(store.FindText("group_name0")->text, "Wren");
    EXPECT_EQ(store.FindText("group_name1")->text, "");
    EXPECT_EQ(store.FindText("group_name2")->text, "Bjorn");
    EXPECT_EQ(store.FindNumber("group_number")->value, 2.0f);
    EXPECT_EQ(store.FindNumber("group_mode")->value, 2.0f) << "the player leads the group";
    // Clearing resets the number of members only; group_mode still holds 2 at the end of the test.
    IFM_ClearGroupCount();
    EXPECT_EQ(store.FindNumber("group_number")->value, 0.0f);
    // The second argument differs from the 2 passed before, so an unchanged group_mode shows that
    // the call was ignored.
    IFM_SetGroupList(nullptr, 1);
    EXPECT_EQ(store.FindNumber("group_mode")->value, 2.0f) << "no records change nothing";
}

TEST_F(GameWindowsBuilt, AttributesAndResistsReachTheAttributesPage) {
    CharacterSheet& sheet = Sheet();
    // The sheet is reached by reference, so this copy is what lets the last line put its former
    // contents back.
    const CharacterSheet kept = sheet;
    sheet.attributes[0].total = 75;  // strength
    sheet.attributes[0].direction = 1;
    sheet.attributes[2].total = 58;  // constitution
    sheet.resists[0].total = 5;      // crush
    sheet.resists[2].total = -3;     // thrust
    // Changing the sheet alone does not update the page's values; this call carries them into the
    // data store.
    ShowSheetRows();
    InterfaceDataStore& store = *manager->GetDataStore();
    EXPECT_EQ(store.FindNumber("stats_strength")->value, 75.0f);
    EXPECT_EQ(store.FindNumber("stats_constitution")->value, 58.0f);
    EXPECT_EQ(store.FindText("stats_crush")->text, "+5%");
    EXPECT_EQ(store.FindText("stats_thrust")->text, "-3%");
    // Slash is not set above and reads as zero, which is written without a sign, unlike +5% and
    // -3%.
    EXPECT_EQ(store.FindText("stats_slash")->text, "0%");
    sheet = kept;
}

}  // namespace
