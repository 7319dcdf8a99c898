/*
 * Exercises the IFM_ free functions, which act on the current InterfaceManager, and checks their
 * effects through the manager, its windows and its data store. The first tests need no interface:
 * they check number tables and the neutral results given when no manager exists. The fixture tests
 * then run against a built demo interface, where a call typically writes a keyed number, text or
 * list and the test reads the same key back. A second fixture swaps in an installation that holds
 * recipes, so icons and item indices can be looked up. Tests that call IFM_Destroy do it last or
 * check just the no-manager behaviour afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "game/play/input/quick_binds.h"
#include "game/world/maps/zone_database.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/widgets/label.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_frontier.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_life.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/calls/ifm_mouse.h"
#include "ui/manager/calls/ifm_quick_binds.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/ifm_map_markers.h"
#include "ui/manager/windows/map_window.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_community.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/calls/ifm_sheet_lists.h"
#include "ui/manager/core/window_index.h"
#include "tests/ui/framework/drained_events.h"
#include "ui/windows/crafting/trade_skill_window.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "ui/windows/trade/dockable_icons.h"
#include "ui/windows/quests/quest_journal_window.h"
#include "util/text_table/list_model.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/windows/window_registry.h"

namespace {

// The two arrays are parallel: the kind at one position must give the index at the same position,
// so kind 27 gives index 63. Kinds 35, 36 and 62 have no window and give -1, as does the invalid
// kind -1. An entry added to one array needs its partner in the other, because the loop takes its
// length from aiKinds.
TEST(WindowKinds, MapToWindowIndices)
{
    const int aiKinds[] = {0, 1, 4, 6, 26, 27, 35, 36, 37, 42, 56, 61, 62, -1};
    const int aiIndices[] = {-1, 2, 7, 23, 61, 63, -1, -1, 94, 17, 146, 152, -1, -1};
    for (size_t i = 0; i < std::size(aiKinds); ++i)
        EXPECT_EQ(IFM_WindowKindToIndex(aiKinds[i]), aiIndices[i]) << aiKinds[i];
}

// A kind without an entry of its own comes back unchanged, which 151, 7 and -1 show. The mapping
// is not reversible: 149 and 150 both become slot kind 19, while their neighbour 151 stays 151.
TEST(DragKinds, MapToSlotKinds)
{
    const int aiDrag[] = {2, 9, 10, 52, 63, 94, 102, 149, 150, 151, 7, -1};
    const int aiSlot[] = {1, 5, 3, 24, 30, 37, 42, 19, 19, 151, 7, -1};
    for (size_t i = 0; i < std::size(aiDrag); ++i)
        EXPECT_EQ(IFM_DragKindToSlotKind(aiDrag[i]), aiSlot[i]) << aiDrag[i];
}

// Puts the same number through both functions, because a number can mean one thing as a drag kind
// and another as a window. For kWindowHelpText the answers differ, 38 against 16; for the other
// rows they agree.
TEST(WindowSlotKinds, FollowTheDragTableButTheMessageDialogAnswersAConfirmation)
{
    struct Case {
        int number;
        int asDrag;
        int asWindow;
    };
    const Case akCases[] = {
        {kWindowHelpText, 38, 16},     // drag kind 38 is a player merchant's item
        {kWindowHelpTopics, 37, 37},   // the help topics window answers as 37
        {kWindowPlayerMerchant, 38, 38},
        {kWindowChat, 1, 1},
        {kWindowStats, 7, 7},          // in neither column: unchanged
        {-1, -1, -1},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(IFM_DragKindToSlotKind(kCase.number), kCase.asDrag) << kCase.number;
        EXPECT_EQ(IFM_WindowSlotKind(kCase.number), kCase.asWindow) << kCase.number;
    }
}

TEST(FlatCallsWithoutAnInterface, GiveTheirNeutralResults)
{
    // A manager left alive would make the calls below act on a real interface, so the test stops
    // here if one exists.
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    EXPECT_EQ(IFM_GetMacroText(0), nullptr);
    EXPECT_EQ(IFM_CreateMacro("name", "/wave", 1, 1), -1);
    // The 5 is a marker. A call that finds no interface must leave its output alone, so iIndex
    // still holds 5 after the lookup returns 0.
    int iIndex = 5;
    int iKind = 5;
    EXPECT_EQ(IFM_IdentifyDropTarget(1, 1, &iIndex, &iKind), 0);
    EXPECT_EQ(iIndex, 5);
    EXPECT_EQ(IFM_DispatchMouse(1, 1, 3), 0);
    // These calls return nothing that could be checked; the test requires that they come back
    // without a manager to work on.
    IFM_HideWindowsById(kWindowCompass);
    IFM_ToggleWindowsById(kWindowCompass);
    IFM_ShowMinoRelicWindow(1);
    EXPECT_EQ(IFM_GetGuildPage(), 0);
    EXPECT_EQ(IFM_GetGuildPageCount(), 0);
    EXPECT_EQ(IFM_GetAlliancePage(), 0);
    EXPECT_EQ(IFM_GetAlliancePageCount(), 0);
    EXPECT_EQ(IFM_IsInterfaceHidden(), 0);
    EXPECT_EQ(IFM_IsReady(), 0);
    IFM_SetSummaryValue(1, 50);
    IFM_UpdateInterface();
    IFM_DrawInterface();
    // Destroying when nothing was created must also be harmless.
    IFM_Destroy();
}

// Adds short readers for the data store, where many of the flat calls leave their results.
class FlatCallsTest : public DemoInterfaceTest {
protected:
    // Dereferences the lookup directly, so the key must exist in the store and the manager must
    // still be alive.
    float Number(const char* pcKey) { return manager->GetDataStore()->FindNumber(pcKey)->value; }
    // Returns a reference into the store, not a copy. A test that compares a text before and after
    // a call has to copy it first, as the help topic test does.
    const std::string& Text(const char* pcKey) { return manager->GetDataStore()->FindText(pcKey)->text; }
};

// Checks the state the fixture hands to each test before it makes a call of its own.
TEST_F(FlatCallsTest, CreationOpensTheWindowsOfWorldEntry)
{
    EXPECT_EQ(IFM_IsReady(), 1);
    EXPECT_TRUE(manager->IsWindowShown(kWindowSummary));
    EXPECT_TRUE(manager->IsWindowShown(kWindowChat));
    // The bar is checked at two levels, its layer and the quick bar itself. The second bar is
    // built too, but it is not shown.
    EXPECT_TRUE(manager->GetLayer(kWindowQuickbar1)->IsVisible());
    EXPECT_TRUE(manager->GetQuickbar(0)->IsShown()) << "the demo's default layout enables the first bar";
    EXPECT_FALSE(manager->GetQuickbar(1)->IsShown());
    EXPECT_FALSE(manager->IsWindowShown(kWindowMerchant));
    // The same name is the file that the layout saving test later looks for in the installation.
    EXPECT_EQ(manager->GetLayoutFileName(), "Tester-0.ini");
}

// The calls take window kinds while the checks take window indices: kind 27 is index 63 and kind
// 26 is index 61. The second argument is more than an on/off flag, since 2 opens index 61 but
// closes index 63.
TEST_F(FlatCallsTest, ShowWindowByKind)
{
    IFM_ShowWindow(27, 1);
    EXPECT_TRUE(manager->IsWindowShown(63));
    IFM_ShowWindow(27, 2);
    EXPECT_FALSE(manager->IsWindowShown(63)) << "the command window opens only for 1";
    IFM_ShowWindow(26, 2);
    EXPECT_TRUE(manager->IsWindowShown(61));
    // Kind 35 maps to index -1, so there is no window to check; the call just has to return.
    IFM_ShowWindow(35, 1);
}

TEST_F(FlatCallsTest, WindowsByIdHideAndToggle)
{
    // The compass is opened by its kind, 23, and from here on addressed by its window id. The
    // assertion below makes sure the first hide has an open window to act on.
    IFM_ShowWindow(23, 1);
    ASSERT_TRUE(manager->IsWindowIdShown(kWindowCompass));
    IFM_HideWindowsById(kWindowCompass);
    EXPECT_FALSE(manager->IsWindowIdShown(kWindowCompass));
    IFM_HideWindowsById(kWindowCompass);
    EXPECT_FALSE(manager->IsWindowIdShown(kWindowCompass)) << "hiding a hidden window keeps it hidden";
    IFM_ToggleWindowsById(kWindowCompass);
    EXPECT_TRUE(manager->IsWindowIdShown(kWindowCompass));
    IFM_ToggleWindowsById(kWindowCompass);
    EXPECT_FALSE(manager->IsWindowIdShown(kWindowCompass));
    EXPECT_TRUE(manager->IsWindowIdShown(kWindowChat)) << "other windows keep their state";
    // No window has the id -1, and both calls must cope with that.
    IFM_HideWindowsById(-1);
    IFM_ToggleWindowsById(-1);
}

// Goes through the kind table instead of a fixed index, so the test follows the mapping: kind 61
// is index 152.
TEST_F(FlatCallsTest, TheMinoRelicWindowIsKind61)
{
    IFM_ShowMinoRelicWindow(1);
    EXPECT_TRUE(manager->IsWindowShown(IFM_WindowKindToIndex(61)));
    IFM_ShowMinoRelicWindow(0);
    EXPECT_FALSE(manager->IsWindowShown(IFM_WindowKindToIndex(61)));
}

TEST_F(FlatCallsTest, MemberListPagesReadBackFromTheStore)
{
    // The third argument is the page count, so the guild list must report 3 pages and the alliance
    // list 1. The lists get different pages and counts so that a value written under the other
    // list's key would show up.
    IFM_SetGuildMemberCount(45, 2, 3);
    IFM_SetAllianceMemberCount(7, 1, 1);
    // The store holds floats and the getters return ints, hence the casts.
    EXPECT_EQ(IFM_GetGuildPage(), static_cast<int>(Number("guild_members_current_page")));
    EXPECT_EQ(IFM_GetGuildPageCount(), static_cast<int>(Number("guild_members_total_pages")));
    EXPECT_EQ(IFM_GetAlliancePage(), static_cast<int>(Number("alliance_members_current_page")));
    EXPECT_EQ(IFM_GetAlliancePageCount(), static_cast<int>(Number("alliance_members_total_pages")));
    EXPECT_EQ(IFM_GetGuildPageCount(), 3);
    EXPECT_EQ(IFM_GetAlliancePageCount(), 1);
    EXPECT_NE(IFM_GetGuildPage(), IFM_GetAlliancePage()) << "each list keeps its own page";
}

TEST_F(FlatCallsTest, StatusValuesReachTheirNumbers)
{
    // Each row names the status type, the value passed, the key it lands under and the number
    // expected there. Type 5 is the one whose number changes on the way: 250 is stored as 50 under
    // summary_exp_fine.
    const struct {
        int type;
        int value;
        const char* key;
        float stored;
    } kCases[] = {{1, 80, "summary_player_hits", 80.0f}, {2, 70, "summary_player_end", 70.0f},
                  {3, 60, "summary_player_power", 60.0f}, {4, 40, "summary_target_hits", 40.0f},
                  {5, 250, "summary_exp_fine", 50.0f},    {6, 30, "concentration", 30.0f}};
    for (const auto& kCase : kCases) {
        IFM_SetSummaryValue(kCase.type, kCase.value);
        EXPECT_EQ(Number(kCase.key), kCase.stored) << kCase.type;
    }
    // The label belongs to the target's hits, type 4. It reads "Hit" after the value 40, and the
    // value -1 empties it.
    EXPECT_EQ(Text("summary_hit_label"), "Hit");
    IFM_SetSummaryValue(4, -1);
    EXPECT_EQ(Text("summary_hit_label"), "");
    IFM_SetTargetName(0, "a training dummy");
    EXPECT_EQ(Text("summary_target"), "a training dummy");
    // Setting a target name must also mark the colour as changed; the test looks at that flag and
    // not at the colour itself.
    EXPECT_TRUE(manager->GetDataStore()->FindColor("summary_target_color")->changed);
    // A heading above the range is held at its upper end: 500 is stored as 360, not wrapped round
    // to 140.
    IFM_SetCompassHeading(500);
    EXPECT_EQ(Number("compass_heading"), 360.0f);
}

TEST_F(FlatCallsTest, MiniInfoTextsAreBoundedByTheirBuffers)
{
    MiniInfoRecord kRecord;
    kRecord.relation = -1;
    // Fills the whole line and leaves no terminating zero. The reader has to stop at
    // kMiniInfoLineSize, or the text would run on into "second", which is copied into the next
    // line.
    std::memset(kRecord.lines[0], 'x', kMiniInfoLineSize);
    std::strcpy(kRecord.lines[1], "second");
    IFM_SetMiniInfoInline(kRecord, 1234);
    // The call writes to the caller's record: relation -1 is replaced by 5, and that same 5 is
    // stored as the title colour.
    EXPECT_EQ(kRecord.relation, 5);
    EXPECT_EQ(Text("mini_info_string0"), std::string(kMiniInfoLineSize, 'x'));
    EXPECT_EQ(Text("mini_info_string1"), "second");
    EXPECT_EQ(Number("mini_info_title_color"), 5.0f);
    EXPECT_EQ(Number("mini_info_icon"), 1234.0f);
}

TEST_F(FlatCallsTest, TheMiniInfoTitleTakesTheRelationColourOncePerChange)
{
    auto* pkTitle = dynamic_cast<Label*>(manager->GetTemplateWindow(kWindowMiniInfo)->FindControlById(1000));
    ASSERT_NE(pkTitle, nullptr);
    // The stored float is cut down to a whole number, not rounded, so 4.9 selects colour 4 and not
    // 5.
    manager->GetDataStore()->FindNumber("mini_info_title_color")->Set(4.9f);
    manager->Update(0.0f);
    EXPECT_FLOAT_EQ(pkTitle->GetColor().b, 251.0f / 255.0f) << "4.9 is relation colour 4";
    // Black is a marker set behind the store's back. If the next update painted the title again,
    // the blue part would return to 251/255, so a remaining 0 proves that the colour is applied
    // only when its own number changes.
    pkTitle->SetColor(NiRGBA{0.0f, 0.0f, 0.0f, 1.0f});
    manager->GetDataStore()->FindNumber("mini_info_icon")->Set(1233.96f);
    manager->Update(0.0f);
    EXPECT_EQ(pkTitle->GetColor().b, 0.0f) << "a changed icon alone leaves the title";
}

// Covers both ends of the macro table: an empty one, where the new macro takes entry 0 and is
// picked up as a drag of kind 52, and a full one, where creation gives -1 and no drag begins.
TEST_F(FlatCallsTest, MacrosFillTheFirstFreeEntryAndStartADrag)
{
    EXPECT_EQ(IFM_CreateMacro("greet", "/wave", 10, 20), 0);
    EXPECT_TRUE(manager->IsDragging());
    EXPECT_EQ(manager->GetDragIcon()->selection.kind, 52);
    EXPECT_STREQ(IFM_GetMacroText(0), "/wave");
    // With an interface, an index outside the table gives an empty string. Without one the same
    // function gives a null pointer, so callers meet two different empty results.
    EXPECT_STREQ(IFM_GetMacroText(100), "");
    EXPECT_STREQ(IFM_GetMacroText(-1), "");
    // Ends the first macro's drag; otherwise the last check could not tell whether the failed
    // creation had started one.
    IFM_CancelDrag();
    // Entry 0 is already taken by "greet", so filling the entries from 1 upwards leaves none free.
    // A non-empty text is enough to mark an entry as used.
    for (int i = 1; i < InterfaceManager::kMacros; ++i)
        manager->macroTexts[static_cast<size_t>(i)] = "/sit";
    EXPECT_EQ(IFM_CreateMacro("full", "/stand", 10, 20), -1);
    EXPECT_FALSE(manager->IsDragging());
}

TEST_F(FlatCallsTest, TheInterfaceHidesAndShowsAsAWhole)
{
    IFM_ToggleInterfaceHidden();
    EXPECT_EQ(IFM_IsInterfaceHidden(), 1);
    EXPECT_FALSE(manager->GetLayer(kWindowChat)->IsShown());
    // While the interface is hidden, a mouse message must be reported as not handled, so the
    // result is 0.
    EXPECT_EQ(IFM_DispatchMouse(200, 700, 3), 0);
    IFM_ToggleInterfaceHidden();
    EXPECT_TRUE(manager->GetLayer(kWindowChat)->IsShown());
}

TEST_F(FlatCallsTest, HelpTopicsComeFromTheHelpArchive)
{
    // A null text means that the help text must stay as it was, which goes with a topic that is
    // not found.
    const struct {
        const char* topic;
        bool shown;
        const char* text;
    } kCases[] = {{"quickbar", true, "The quick bar holds your abilities.\nDrag an icon from one slot to another to arrange the bar."},
                  {"Unknown", false, nullptr},
                  // The last topic ends with the entry.
                  {"Last", true, "The last topic ends the file."}};
    const UIWindowBase* pkHelp = manager->GetTemplateWindow(kWindowHelp);
    ASSERT_NE(pkHelp, nullptr);
    auto* pkTitle = dynamic_cast<Label*>(pkHelp->FindControlById(1003));
    ASSERT_NE(pkTitle, nullptr) << "the help window's title label";
    for (const auto& kCase : kCases) {
        // Closing the window first ties the shown state below to this pass; otherwise the window
        // opened for the previous topic would still count as shown for "Unknown".
        manager->ShowWindow(kWindowHelp, false);
        // Copies, not references, because the call below may replace both texts. A topic that is
        // not found must leave text and title alone and the window closed.
        const std::string kBefore = Text("help_text");
        const std::string kTitleBefore = pkTitle->GetNarrowText();
        const std::string kTitle = std::string("About ") + kCase.topic;
        EXPECT_EQ(manager->ShowHelpTopic(kCase.topic, kTitle.c_str()), kCase.shown) << kCase.topic;
        EXPECT_EQ(Text("help_text"), kCase.text ? kCase.text : kBefore) << kCase.topic;
        EXPECT_EQ(manager->IsWindowShown(kWindowHelp), kCase.shown) << kCase.topic;
        EXPECT_EQ(pkTitle->GetNarrowText(), kCase.shown ? kTitle : kTitleBefore) << kCase.topic;
    }
}

TEST_F(FlatCallsTest, DestroyWritesTheLayoutOnceSavingIsEnabled)
{
    // The layout is written while the manager is being destroyed, and saving has to be switched on
    // before that.
    IFM_SetLayoutSaveEnabled(1);
    IFM_Destroy();
    EXPECT_EQ(InterfaceManager::Current(), nullptr);
    EXPECT_TRUE(std::ifstream(s_pkInstall->UserFile("Tester-0.ini")).good());
    // The installation is held in a static pointer and outlives this test, so the file would
    // otherwise still lie there for later ones.
    std::remove(s_pkInstall->UserFile("Tester-0.ini").c_str());
}

}  // namespace

TEST_F(FlatCallsTest, QuickBindsLiveInTheManagerAndAreZeroWithoutIt)
{
    // Each row has six values. The checks below show the first as the key, the fourth as the slot,
    // the fifth as the quick bar and the sixth as the disabled flag, so row 15 is key 30, slot 5,
    // disabled.
    QuickBindTable kTable{};
    kTable[15] = {30, 2, 1, 5, 0, 1};
    kTable[319] = {44, 0, 4, 9, 3, 0};
    IFM_SetQuickBinds(kTable.data(), kQuickBindCount);
    EXPECT_EQ(manager->quickBinds[15][0], 30);
    EXPECT_EQ(manager->quickBinds[15][1], 2);
    QuickBindTable kOut{};
    ASSERT_TRUE(IFM_GetQuickBinds(kOut.data(), kQuickBindCount));
    EXPECT_EQ(kOut[15].key, 30);
    EXPECT_EQ(kOut[15].slot, 5);
    EXPECT_EQ(kOut[15].disabled, 1);
    EXPECT_EQ(kOut[319].quickbar, 3);
    // A negative count copies nothing.
    IFM_SetQuickBinds(QuickBindTable{}.data(), -4);
    EXPECT_EQ(manager->quickBinds[15][0], 30);

    // The binds live in the manager and go with it, so a read after this point must fail.
    IFM_Destroy();
    // Puts a stale value into the buffer to show that a failed read also clears it: the key goes
    // from 7 to 0.
    kOut[15].key = 7;
    EXPECT_FALSE(IFM_GetQuickBinds(kOut.data(), kQuickBindCount));
    EXPECT_EQ(kOut[15].key, 0);
}

TEST_F(FlatCallsTest, TheSearchListFillsTheGroupResults)
{
    SearchListEntry akEntries[2];
    // The first flag shows as "grouped" in column 5 of the list, the second as "bgroup"; each
    // entry sets a different one.
    akEntries[0].flags[0] = 1;
    std::snprintf(akEntries[0].name, sizeof akEntries[0].name, "Rowan");
    akEntries[0].value = 12;
    std::snprintf(akEntries[0].code, sizeof akEntries[0].code, "Arm");
    std::snprintf(akEntries[0].zoneName, sizeof akEntries[0].zoneName, "Marchfall");
    akEntries[0].values[0] = 2;  // "2 Hours"
    akEntries[0].values[1] = 3;  // "EXP"
    akEntries[1].flags[1] = 1;
    std::memset(akEntries[1].name, 'W', sizeof akEntries[1].name - 1);  // a full name field
    akEntries[1].value = 50;
    IFM_SetSearchList(akEntries, 2);
    ListModel* pkList = manager->GetDataStore()->FindList("group_results");
    ASSERT_NE(pkList, nullptr);
    ASSERT_EQ(pkList->RowCount(), 2);
    // One expected text per column. The order is not that of the entry's fields: the code comes
    // before the value, and the flag's word stands between the two texts made from values.
    const char* apcFirst[] = {"Rowan", "Arm", "12", "Marchfall", "2 Hours", "grouped", "EXP", ""};
    for (int iColumn = 0; iColumn < 8; ++iColumn) {
        ListCellData kCell;
        ASSERT_TRUE(pkList->GetCell(kCell, 0, iColumn)) << iColumn;
        EXPECT_STREQ(kCell.text, apcFirst[iColumn]) << iColumn;
    }
    ListCellData kCell;
    ASSERT_TRUE(pkList->GetCell(kCell, 1, 0));
    // The name was filled up to its last byte but one, and the cell must return 39 characters
    // without cutting any off or reading past them.
    EXPECT_EQ(std::string(kCell.text), std::string(39, 'W'));
    ASSERT_TRUE(pkList->GetCell(kCell, 1, 5));
    EXPECT_STREQ(kCell.text, "bgroup");
}

TEST_F(FlatCallsTest, TheTradeSkillWindowShowsTheSkillsItIsGivenAndToggles)
{
    // A raw block of 20 records of 92 bytes, 1840 in all. Just the first is filled; the others
    // stay zero.
    std::uint8_t aucRecords[20 * 92] = {};
    std::memcpy(aucRecords, "Weaponcraft", 11);
    const std::int32_t aiValues[] = {120, 0, 0, 0, 0};  // level at 68, icon at 72, ..., skill id at 84
    std::memcpy(aucRecords + 68, &aiValues[0], sizeof aiValues[0]);
    // The five values lie four bytes apart from offset 68, so the one at position 4 lands at 68 +
    // 4 * 4 = 84. They are copied byte by byte because the block is a plain byte array.
    std::memcpy(aucRecords + 84, &aiValues[4], sizeof aiValues[4]);
    IFM_SetTradeSkills(aucRecords);
    auto* pkWindow = dynamic_cast<TradeSkillWindow*>(manager->GetWindowByIndex(kWindowTradeSkill));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->SkillLevel(0), 120);
    UILayer* pkLayer = manager->GetLayer(kWindowTradeSkill);
    ASSERT_NE(pkLayer, nullptr);
    // The first call opens the window on skill 0. The same call again finds that skill already
    // showing and closes the window.
    IFM_ToggleTradeSkillRecipe(0);
    EXPECT_TRUE(pkLayer->IsVisible());
    EXPECT_EQ(pkWindow->GetCurrentSkill(), 0);
    EXPECT_NE(pkWindow->GetTitle().find("(120)"), std::string::npos) << "titled with the player's level";
    IFM_ToggleTradeSkillRecipe(0);
    EXPECT_FALSE(pkLayer->IsVisible()) << "the skill it shows closes it";
}

TEST_F(FlatCallsTest, TheInterfaceListGivesThePlayersTradeSkillsToTheWindowAndTheSkillsPage)
{
    // Trade skill 0 (its id gives no icon), and skill 2 above level 255.
    InterfaceListRow akRows[2];
    std::snprintf(akRows[0].name, sizeof akRows[0].name, "Weaponcraft");
    akRows[0].value = 120;
    std::snprintf(akRows[1].name, sizeof akRows[1].name, "Fletching");
    // Gives level 516, which does not fit in one byte; a copy that kept the low byte alone would
    // show 4.
    akRows[1].value = 2 * 256 + 4;
    akRows[1].shown = 5;
    akRows[1].icon = akRows[1].id = 2;
    IFM_SetInterfaceList(akRows, 2);
    auto* pkWindow = dynamic_cast<TradeSkillWindow*>(manager->GetWindowByIndex(kWindowTradeSkill));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->SkillLevel(0), 120);
    EXPECT_EQ(pkWindow->SkillLevel(2), 516);
    EXPECT_EQ(pkWindow->SkillLevel(1), 0) << "a skill the player lacks";
    ListModel* pkTrades = manager->GetDataStore()->FindList("stats_trades");
    ASSERT_NE(pkTrades, nullptr);
    ASSERT_EQ(pkTrades->RowCount(), 2);
    // The row is the position in the list and the skill is its id. They differ for Fletching,
    // which sits in row 1 as skill 2, so mixing them up would fail here.
    const struct {
        int row;
        const char* name;
        const char* level;
        int skill;
    } kRows[] = {{0, "Weaponcraft", "120", 0}, {1, "Fletching", "516", 2}};
    for (const auto& kRow : kRows) {
        ListCellData kCell;
        ASSERT_TRUE(pkTrades->GetCell(kCell, kRow.row, 0));
        // Column 0 holds the icon cell, whose value is the skill id; columns 1 and 2 hold the name
        // and the level.
        EXPECT_EQ(kCell.value, kRow.skill) << "the row's icon carries the skill a drag takes";
        ASSERT_TRUE(pkTrades->GetCell(kCell, kRow.row, 1));
        EXPECT_STREQ(kCell.text, kRow.name);
        ASSERT_TRUE(pkTrades->GetCell(kCell, kRow.row, 2));
        EXPECT_STREQ(kCell.text, kRow.level);
    }
    // The argument is the skill id, not the row, so 2 opens Fletching with its level of 516 in the
    // title.
    IFM_ToggleTradeSkillRecipe(2);
    EXPECT_NE(pkWindow->GetTitle().find("(516)"), std::string::npos);
}

TEST_F(FlatCallsTest, TheSiegeStoreListsItsGoodsWithTheirPrices)
{
    SiegeStoreLine akLines[2];
    std::snprintf(akLines[0].name, sizeof akLines[0].name, "Ballista");
    akLines[0].model = 41;
    // A price counts 10000 to one "g", so 1250000 / 10000 gives "[125g]" in the list. A price of 0
    // leaves the brackets empty.
    akLines[0].price = 1250000;
    std::snprintf(akLines[1].name, sizeof akLines[1].name, "Boiling Oil");
    akLines[1].price = 0;
    const int aiFlags[3] = {1, 0, 1};
    IFM_SetHookpointStore(akLines, 2, aiFlags);
    EXPECT_EQ(Text("hookpoint_store_title"), "Siege Store");
    ListModel* pkList = manager->GetDataStore()->FindList("hookpoint_store_list");
    ASSERT_NE(pkList, nullptr);
    ASSERT_EQ(pkList->RowCount(), 2);
    ListCellData kCell;
    ASSERT_TRUE(pkList->GetCell(kCell, 0, 1));
    EXPECT_STREQ(kCell.text, "Ballista [125g]");
    ASSERT_TRUE(pkList->GetCell(kCell, 0, 0));
    // The model number of the line becomes the icon in column 0.
    EXPECT_EQ(kCell.iconId, 41);
    ASSERT_TRUE(pkList->GetCell(kCell, 1, 1));
    EXPECT_STREQ(kCell.text, "Boiling Oil []");
}

TEST_F(FlatCallsTest, TheJournalListsItsRowsForTheTreeAndTheWindow)
{
    // The third line gets no name. It is passed in the count of 3 but must not become a row, so
    // both the list and the window end up with two.
    QuestJournalLine kLines[3];
    kLines[0].name = "You have no current task.";
    kLines[1].name = "The Miller's Ring (Level 5)";
    kLines[1].description = "Find the ring by the river.";
    IFM_SetQuestList(kLines, 3, false);
    ListModel* pkList = manager->GetDataStore()->FindList("new_quest_journal_entries");
    ASSERT_NE(pkList, nullptr);
    EXPECT_EQ(pkList->RowCount(), 2);
    auto* pkJournal = dynamic_cast<QuestJournalWindow*>(manager->FindWindowById(kWindowNewQuestJournal));
    ASSERT_NE(pkJournal, nullptr);
    ASSERT_EQ(pkJournal->GetJournalRecords().size(), 2u);
    EXPECT_EQ(pkJournal->GetJournalRecords()[1].text, "Find the ring by the river.");
    // The record's journal index is not its position: the record at position 1 carries 11.
    EXPECT_EQ(pkJournal->GetJournalRecords()[1].journalIndex, 11);
}

TEST_F(FlatCallsTest, ObjectMarkersReachTheMapWindow)
{
    MapWindow* pkMap = MapWindowOfInterface();
    ASSERT_NE(pkMap, nullptr);
    const MapZoneEntry* pkZone = pkMap->GetZones().GetZoneEntry(1);
    ASSERT_NE(pkZone, nullptr) << "the demo's zone";
    pkMap->Update(1, 100, 100, 0);
    // The first argument is the zone and the last the object's id, by which the marker is found
    // and removed again. Zone 1 exists in the demo; zone 999 below does not, so its marker is
    // dropped.
    IFM_AddMapMarker(1, 200, 300, 42);
    EXPECT_NE(pkMap->FindObjectMarker(42), nullptr);
    IFM_RemoveMapMarker(42);
    EXPECT_EQ(pkMap->FindObjectMarker(42), nullptr);
    IFM_AddMapMarker(999, 200, 300, 43);
    EXPECT_EQ(pkMap->FindObjectMarker(43), nullptr) << "no such zone";
}

namespace {

// The flat calls over an installation that holds the recipes (data/ifd.mpk).
class FlatCallsWithRecipesTest : public FlatCallsTest {
protected:
    // gtest runs this once before the suite's first test, so the tests of this suite share one
    // installation that includes the recipes.
    static void SetUpTestSuite() { s_pkInstall = new DemoInstallation("tools/content/areas/recipes.toml"); }
};

}  // namespace

TEST_F(FlatCallsWithRecipesTest, TradeSkillRowsTakeTheirSkillsIconsFromTheRecipes)
{
    // The demo's recipes give Weaponcraft (skill 0) icon 120 and Fletching
    // (skill 2) icon 160; skill 7 has an empty entry, skill 25 none.
    const struct {
        const char* name;
        int id;
        int icon;
    } kRows[] = {{"Weaponcraft", 0, 120}, {"Fletching", 2, 160}, {"Tailoring", 7, 0}, {"Unknown", 25, 25}};
    InterfaceListRow akRows[4];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(akRows[i].name, sizeof akRows[i].name, "%s", kRows[i].name);
        akRows[i].value = 10;
        // The icon starts out equal to the id, so a looked-up icon is easy to tell apart: skill 2
        // must change from 2 to 160. An empty recipe entry turns 7 into 0, while skill 25, with no
        // entry, keeps 25.
        akRows[i].id = akRows[i].icon = kRows[i].id;
    }
    IFM_SetInterfaceList(akRows, 4);
    ListModel* pkTrades = manager->GetDataStore()->FindList("stats_trades");
    ASSERT_NE(pkTrades, nullptr);
    for (int i = 0; i < 4; ++i) {
        ListCellData kCell;
        ASSERT_TRUE(pkTrades->GetCell(kCell, i, 0));
        EXPECT_EQ(kCell.iconId, kRows[i].icon) << kRows[i].name;
    }
}

namespace {

// A slot of this kind holds a skill id, and a slot of the next kind a recipe number.
constexpr int kTradeSkillSlot = 44;
constexpr int kRecipeSlot = 45;

// The demo's trade skills as the service lists them: Weaponcraft (skill 0)
// and Fletching (skill 2).
void ListDemoTradeSkills()
{
    InterfaceListRow akRows[2];
    const int aiSkills[] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        std::snprintf(akRows[i].name, sizeof akRows[i].name, "skill %d", aiSkills[i]);
        akRows[i].value = 10;
        // The icon passed is just the id, so icon 160 on a slot of skill 2 must have come from the
        // recipes.
        akRows[i].id = akRows[i].icon = aiSkills[i];
    }
    IFM_SetInterfaceList(akRows, 2);
}

// A screen point over cell n of a quick bar's shown page.
bool SlotPoint(InterfaceManager& kManager, int iBar, int iCell, int& iX, int& iY)
{
    int32_t iLeft = 0;
    int32_t iTop = 0;
    kManager.GetLayer(kQuickbarIndices[iBar])->GetPosition(iLeft, iTop);
    // Probes a 400 by 400 square from the layer's corner in steps of 4, row by row, and stops at
    // the first point the bar assigns to the cell. This keeps the tests free of fixed slot
    // positions.
    for (iY = iTop; iY < iTop + 400; iY += 4)
        for (iX = iLeft; iX < iLeft + 400; iX += 4)
            if (kManager.GetQuickbar(iBar)->SlotAt(iX, iY) == iCell)
                return true;
    // Here iX and iY have run past the scanned square, so a caller must check the result before
    // using them.
    return false;
}

}  // namespace

TEST_F(FlatCallsWithRecipesTest, TradeSkillAndRecipeSlotsShowTheirOwnIcons)
{
    // The demo's recipes: Weaponcraft's "sword" group holds short sword
    // (icon 120) and long sword (icon 121), Fletching's "arrows" group arrows
    // (icon 160); the skills carry icons 120 and 160. Armorcraft (skill 1)
    // has no group in slot 5.
    ListDemoTradeSkills();
    // An icon of -1 means none: skill 5 is not among the listed skills, and the recipes do not
    // hold number 101003.
    const struct {
        int kind;
        int value;
        int icon;
    } kSlots[] = {{kTradeSkillSlot, 0, 120}, {kTradeSkillSlot, 2, 160}, {kTradeSkillSlot, 5, -1},
                  {kRecipeSlot, 1, 121},     {kRecipeSlot, 200000, 160}, {kRecipeSlot, 101003, -1}};
    auto* pkBar = dynamic_cast<QuickbarWindow*>(manager->GetQuickbar(0));
    ASSERT_NE(pkBar, nullptr);
    for (int i = 0; i < 6; ++i) {
        manager->SetQuickbarSlot(i, 0, kSlots[i].kind, kSlots[i].value, false, nullptr, 0);
        // The slot keeps its kind even where no icon was found.
        EXPECT_EQ(pkBar->GetSlot(i)->kind, kSlots[i].kind);
        EXPECT_EQ(pkBar->GetSlotIcon(i), kSlots[i].icon) << "kind " << kSlots[i].kind << " value " << kSlots[i].value;
    }
}

TEST_F(FlatCallsWithRecipesTest, ATradeSkillSlotBoundBeforeTheSkillsArriveTakesItsIconWithThem)
{
    // As the layout file binds the bars before the service lists the skills.
    auto* pkBar = dynamic_cast<QuickbarWindow*>(manager->GetQuickbar(0));
    ASSERT_NE(pkBar, nullptr);
    // Bound while no skill is known yet, so the slot has no icon at first. The list that arrives
    // afterwards must refresh it to 160 without the slot being set again.
    manager->SetQuickbarSlot(7, 0, kTradeSkillSlot, 2, false, nullptr, 0);
    EXPECT_EQ(pkBar->GetSlotIcon(7), -1);
    ListDemoTradeSkills();
    EXPECT_EQ(pkBar->GetSlotIcon(7), 160);
    EXPECT_EQ(pkBar->GetSlot(7)->index, 2);
}

TEST_F(FlatCallsWithRecipesTest, ARecipeSlotIsUsedWithItsItemsObjectIndex)
{
    // Long sword (recipe number 1) carries object index 2, arrows (200000)
    // 4; a number the recipes do not hold is used as 0. A click and the
    // slot's key use the same index.
    const struct {
        int recipe;
        int used;
    } kUses[] = {{1, 2}, {200000, 4}, {101003, 0}};
    ManagedQuickbar* pkBar = manager->GetQuickbar(0);
    // The slots below are set on page 0, and a click acts on the page being shown, so the two have
    // to match.
    pkBar->SetPage(0);
    int iX = 0;
    int iY = 0;
    ASSERT_TRUE(SlotPoint(*manager, 0, 3, iX, iY));
    for (const auto& kUse : kUses) {
        manager->SetQuickbarSlot(3, 0, kRecipeSlot, kUse.recipe, false, nullptr, 0);
        // Empties the queue first, so that the events counted below come from this click alone.
        DrainedEvents(*GetUIEventQueue());
        manager->OnQuickbarClick(0, iX, iY);
        // Press and release together must produce exactly one event.
        manager->OnQuickbarRelease(0, iX, iY);
        const std::vector<UIEvent> kEvents = DrainedEvents(*GetUIEventQueue());
        ASSERT_EQ(kEvents.size(), 1u) << kUse.recipe;
        EXPECT_EQ(kEvents[0].eventId, UI_EVENT_QUICK_BAR);
        EXPECT_EQ(kEvents[0].param1, kRecipeSlot);
        EXPECT_EQ(kEvents[0].param2, kUse.used) << kUse.recipe;
        EXPECT_EQ(pkBar->GetSlot(3)->index, kUse.recipe) << "the slot keeps the recipe number";
        int iSlotKind = 0;
        // This is the path of the slot's key. It gives the same object index as the click, but
        // reports kind 22, where the click's event carries the slot's own kind 45.
        EXPECT_EQ(IFM_GetQuickbarSlot(&iSlotKind, 0, 3, 0), kUse.used) << kUse.recipe;
        EXPECT_EQ(iSlotKind, 22) << "recipes are used as slot kind 22";
    }
}

TEST_F(FlatCallsWithRecipesTest, DockedTradeSkillsRecipesAndMacrosShowTheirIcons)
{
    ListDemoTradeSkills();
    manager->macroNames[5] = "Heal";
    const struct {
        int kind;
        int value;
        int icon;
        const char* text;
    } kDocked[] = {{kTradeSkillSlot, 2, 160, ""}, {kRecipeSlot, 1, 121, ""}, {kRecipeSlot, 101003, -1, ""},
                   {52, 5, 3, "Heal"},            {52, 100, -1, ""}};
    for (const auto& kCase : kDocked) {
        // Starts with a text so that a lookup without a name has something to clear; even the
        // lookups that give icon -1 must leave an empty string.
        char acText[16] = "x";
        int32_t iTextKind = -1;
        EXPECT_EQ(LookUpDockIcon(sizeof acText, kCase.kind, kCase.value, iTextKind, acText), kCase.icon)
            << kCase.kind << "/" << kCase.value;
        EXPECT_STREQ(acText, kCase.text) << kCase.kind << "/" << kCase.value;
    }
}
