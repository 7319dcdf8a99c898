/*
 * Tests the market search window from single clicks up to the whole interface. Clicks change a
 * Query, a redraw turns it into row texts, and a search packs it into fourteen criteria, a keyword
 * and a page. The send cell passes that straight to the sendMarketSearch link, while the search
 * button stores it and posts a selection for the market commands to act on. Prices come from the
 * money selector, and the keyword comes from an edit field that borrows the keyboard focus.
 * RecordSearches must install its link before a test sends, and the fixtures remove it afterwards.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_layout.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/text_input_line.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/money_text.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/interface_selection_effects.h"
#include "ui/windows/trade/market_search_values.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_search_window.h"
#include "ui/windows/trade/trade_links.h"

namespace {

using Window = PlayerMarketSearchWindow;

ObjectRef<UIImageElement> SearchSkin() { return new UIImageElement(NiPixelLayout::LAYOUT_RGB, 320, 380); }

// The searches the window and the commands send.
struct SentSearch {
    // Held as a vector so that a whole record can be compared in one check.
    std::vector<int32_t> criteria;
    std::string text;
    int page;
};

// A function-local static, since the captureless link lambda has no other way to reach the list.
std::vector<SentSearch>& Sent()
{
    static std::vector<SentSearch> kSent;
    return kSent;
}

// Also empties the list, so the counts a test checks include its own searches alone.
void RecordSearches()
{
    Sent().clear();
    TradeLinks kLinks;
    kLinks.sendMarketSearch = [](const int32_t (&aiCriteria)[14], const char* pcText, int iPage) {
        Sent().push_back({std::vector<int32_t>(std::begin(aiCriteria), std::end(aiCriteria)), pcText, iPage});
    };
    SetTradeLinks(kLinks);
}

// A mask with the bits 1, 2 and 4 set, one for each realm, so no skill is ruled out; NoRealm rules
// out all of them.
int32_t AllRealms() { return 7; }
int32_t NoRealm() { return 0; }

class MarketSearchTest : public ::testing::Test {
protected:
    MarketSearchTest() { RecordSearches(); }
    ~MarketSearchTest() override { SetTradeLinks(TradeLinks{}); }

    // Clicks the cells in order, then shows the values.
    void Click(std::initializer_list<int32_t> kCells)
    {
        for (int32_t iCell : kCells)
            window.OnClick(iCell, 0, 0);
        // ValueText and PriceText show what the last redraw wrote; without this call they would
        // lag behind the clicks.
        window.OnRedraw();
    }

    // Must stay declared before the window, whose initializer uses it.
    ObjectRef<UIImageElement> skin = SearchSkin();
    Window window{skin, nullptr, nullptr, AllRealms};
};

// The minus cells and the plus cells each form a run in row order, so the row index is the offset
// into either run.
constexpr int32_t Minus(int32_t iRow) { return Window::kFirstMinus + iRow; }
constexpr int32_t Plus(int32_t iRow) { return Window::kFirstPlus + iRow; }

TEST_F(MarketSearchTest, RowsStepAndWrapWithinTheirRanges)
{
    struct Case {
        std::vector<int32_t> cells;
        int32_t row;
        const char* shown;
    };
    // Each row wraps at both ends. Hits go in fives, so minus from 0 gives 205 and plus from there
    // returns to "Don't Care". The lowest quality goes from "Don't Care" to 85% or back round to
    // 100%; the highest starts at 100, so plus wraps it to "Don't Care". Levels run from 0 to 52,
    // with 52 shown as "52+".
    const Case kCases[] = {
        {{}, Window::kRowSlot, "Don't Care"},
        {{Minus(Window::kRowSlot)}, Window::kRowSlot, "Inventory"},
        {{Minus(Window::kRowSlot), Plus(Window::kRowSlot)}, Window::kRowSlot, "Don't Care"},
        {{Plus(Window::kRowSlot)}, Window::kRowSlot, "Hands"},
        {{Plus(Window::kRowBonus)}, Window::kRowBonus, "Strength"},
        {{Minus(Window::kRowBonus)}, Window::kRowBonus, "Any Skellmoor Bonus"},
        {{Minus(Window::kRowResist)}, Window::kRowResist, "Slash"},
        {{}, Window::kRowHits, "Don't Care"},
        {{Plus(Window::kRowHits)}, Window::kRowHits, "5"},
        {{Minus(Window::kRowHits)}, Window::kRowHits, "205"},
        {{Minus(Window::kRowHits), Plus(Window::kRowHits)}, Window::kRowHits, "Don't Care"},
        {{Minus(Window::kRowPower)}, Window::kRowPower, "26"},
        {{}, Window::kRowProc, "Don't Care"},
        {{Plus(Window::kRowProc)}, Window::kRowProc, "Direct Damage"},
        {{Minus(Window::kRowProc)}, Window::kRowProc, "Debuff"},
        {{}, Window::kRowLowestQuality, "Don't Care"},
        {{Minus(Window::kRowLowestQuality)}, Window::kRowLowestQuality, "100%"},
        {{Plus(Window::kRowLowestQuality)}, Window::kRowLowestQuality, "85%"},
        {{Plus(Window::kRowHighestQuality)}, Window::kRowHighestQuality, "Don't Care"},
        {{}, Window::kRowLowestLevel, "0"},
        {{Minus(Window::kRowLowestLevel)}, Window::kRowLowestLevel, "52+"},
        {{}, Window::kRowHighestLevel, "52+"},
        {{Plus(Window::kRowHighestLevel)}, Window::kRowHighestLevel, "0"},
        {{Minus(Window::kRowHighestLevel)}, Window::kRowHighestLevel, "51"},
    };
    for (const Case& kCase : kCases) {
        // The cases share one window, so each must start from the reset query.
        window.ResetQuery();
        for (int32_t iCell : kCase.cells)
            window.OnClick(iCell, 0, 0);
        window.OnRedraw();
        EXPECT_EQ(window.ValueText(kCase.row), kCase.shown) << "row " << kCase.row << ", " << kCase.cells.size();
    }
}

TEST_F(MarketSearchTest, ValuesStartAsNoneAndTheQueryAtItsStartValues)
{
    // This window has not been redrawn, so its rows still show the initial "none" instead of the
    // start values of the query.
    Window kFresh{skin, nullptr, nullptr, AllRealms};
    for (int32_t iRow = 0; iRow < Window::kSteppedRows; ++iRow)
        EXPECT_EQ(kFresh.ValueText(iRow), "none") << iRow;
    // Moves several fields off their start values; otherwise the checks after ResetQuery would
    // pass even if it did nothing.
    Click({Minus(Window::kRowSlot), Plus(Window::kRowHits), Window::kVisualEffects});
    window.TakeMoney(Window::kFieldHighestPrice, 500);
    window.ResetQuery();
    const Window::Query& q = window.GetQuery();
    // Slot -1 is the "Don't Care" step just before slot 0. The highest quality and level start at
    // the top of their ranges, 100 and 52, so they exclude nothing.
    EXPECT_EQ(q.slot, -1);
    EXPECT_EQ(q.hits, 0);
    EXPECT_EQ(q.visualEffects, 0);
    EXPECT_EQ(q.lowestPrice, 1);
    EXPECT_EQ(q.highestPrice, -1);
    EXPECT_EQ(q.highestQuality, 100);
    EXPECT_EQ(q.highestLevel, 52);
}

TEST_F(MarketSearchTest, TheSkillRowWalksTheSkillsTheRealmMayUseEndingAtNone)
{
    // The row is a ring with -1, no skill, between the last entry and the first: plus gives
    // "Slash", minus from -1 gives "Mauler Staff", and plus from there is -1 again.
    Click({Plus(Window::kRowSkill)});
    EXPECT_EQ(window.ValueText(Window::kRowSkill), "Slash");
    Click({Minus(Window::kRowSkill)});
    EXPECT_EQ(window.ValueText(Window::kRowSkill), "Don't Care");
    Click({Minus(Window::kRowSkill)});
    EXPECT_EQ(window.ValueText(Window::kRowSkill), "Mauler Staff");
    Click({Plus(Window::kRowSkill)});
    EXPECT_EQ(window.GetQuery().skill, -1);

    // Before the player has a realm on a realm-against-realm service no
    // skill can be chosen.
    Window kNoRealm{skin, nullptr, nullptr, NoRealm};
    // With an empty mask no entry qualifies, so both directions must end at -1 instead of
    // searching on for an allowed skill.
    kNoRealm.OnClick(Plus(Window::kRowSkill), 0, 0);
    kNoRealm.OnClick(Minus(Window::kRowSkill), 0, 0);
    EXPECT_EQ(kNoRealm.GetQuery().skill, -1);
}

TEST(MarketSearchValues, RealmMasksSkillCodesAndNames)
{
    struct MaskCase {
        int ruleSet, realm, mask;
    };
    // Rule sets 1 and 3 open all realms whatever the player's own is. The others here give one
    // bit, 1 << (realm - 1), so realm 3 gives 4; realms outside 1 to 3 give 0.
    for (const MaskCase& k : {MaskCase{1, 2, 7}, MaskCase{3, 1, 7}, MaskCase{0, 1, 1}, MaskCase{2, 2, 2},
                              MaskCase{5, 3, 4}, MaskCase{0, 0, 0}, MaskCase{0, 4, 0}})
        EXPECT_EQ(MarketRealmMask(k.ruleSet, k.realm), k.mask) << k.ruleSet << " " << k.realm;
    // An entry is a position in the list, a code is the number sent in a search, and the two drift
    // apart: entry 0 has code 1, entry 72 has code 50. Positions outside the list give -1.
    EXPECT_EQ(MarketSkillCode(0), 1);
    EXPECT_EQ(MarketSkillCode(72), 50);
    EXPECT_EQ(MarketSkillCode(kMarketSkills - 1), 148);
    EXPECT_EQ(MarketSkillCode(-1), -1);
    EXPECT_EQ(MarketSkillCode(kMarketSkills), -1);
    // The way back from code to entry; code 3 has no entry and gives -1.
    EXPECT_EQ(MarketSkillEntry(300), 83);
    EXPECT_EQ(MarketSkillEntry(3), -1);
    EXPECT_STREQ(MarketSkillName(MarketSkillEntry(303)), "All Spell Lines");
    // kMarketSkills is one past the last entry, so this checks the upper bound; the names that
    // follow check the bounds of the other lists.
    EXPECT_STREQ(MarketSkillName(kMarketSkills), "ERROR");
    EXPECT_STREQ(MarketSlotName(19), "ERROR");
    EXPECT_STREQ(MarketBonusName(-1), "ERROR");
    EXPECT_STREQ(MarketBonusName(9), "Any Sundrift Bonus");
    EXPECT_STREQ(MarketResistName(9), "ERROR");
    EXPECT_STREQ(MarketProcName(0), "Don't Care");
    EXPECT_STREQ(MarketProcName(8), "ERROR");
}

TEST_F(MarketSearchTest, TheSearchRecordCarriesTheCriteriaInOrderAndTheCutKeyword)
{
    window.SetKeyword(std::string(80, 'k').c_str());
    // Gives the criteria distinguishable values where it can: two skill steps from -1 reach entry
    // 1, which is code 2, and minus on the highest quality and level gives 99 and 51. The clicks
    // take bonus before resist, while the record has resist first, so the check also proves that
    // the record's order does not follow the clicks.
    Click({Plus(Window::kRowSlot), Plus(Window::kRowSkill), Plus(Window::kRowSkill), Plus(Window::kRowBonus),
           Plus(Window::kRowResist), Plus(Window::kRowResist), Plus(Window::kRowHits), Plus(Window::kRowPower),
           Plus(Window::kRowProc), Plus(Window::kRowLowestQuality), Minus(Window::kRowHighestQuality),
           Plus(Window::kRowLowestLevel), Minus(Window::kRowHighestLevel), Window::kVisualEffects});
    window.TakeMoney(Window::kFieldLowestPrice, 100);
    window.TakeMoney(Window::kFieldHighestPrice, 25000);
    window.OnClick(Window::kSendSearch, 0, 0);
    ASSERT_EQ(Sent().size(), 1u);
    // slot, skill code, resist, bonus, proc, hits, power, quality, level,
    // price, visual effects
    EXPECT_EQ(Sent()[0].criteria, (std::vector<int32_t>{0, 2, 1, 0, 1, 5, 1, 85, 99, 1, 51, 100, 25000, 1}));
    EXPECT_EQ(Sent()[0].text, std::string(63, 'k'));
    EXPECT_EQ(Sent()[0].page, 0);
    window.OnRedraw();
    char acMoney[64] = {};
    // The expected text comes from the shared money formatter, so the test does not depend on how
    // amounts are written.
    FormatMoneyText(acMoney, sizeof(acMoney), 25000);
    EXPECT_EQ(window.PriceText(1), acMoney);
    // Both 0 and -1 stand for no price limit on screen.
    window.TakeMoney(Window::kFieldHighestPrice, 0);
    window.TakeMoney(Window::kFieldLowestPrice, -1);
    window.OnRedraw();
    EXPECT_EQ(window.PriceText(1), "Don't Care");
    EXPECT_EQ(window.PriceText(0), "Don't Care");
}

TEST_F(MarketSearchTest, SearchButtonsPostTheirStateAndReleaseAfterTheCountdown)
{
    // A page left over from an earlier search; pressing the button must start again at page 0.
    window.SearchState().page = 4;
    window.OnClick(Window::kSearchButton, 0, 0);
    EXPECT_EQ(window.selection.kind, Window::kWindowIndex);
    EXPECT_EQ(window.selection.index, 1);
    EXPECT_EQ(window.SearchState().page, 0);
    // Place 11 is the lowest price, which starts at 1, so the criteria are already stored although
    // nothing has been sent.
    EXPECT_EQ(window.SearchState().criteria[11], 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(window.GetPressedButton(), Window::kSearchButton);
    // One update short of the countdown; the next one releases the button.
    for (int i = 0; i < Window::kPressFrames - 1; ++i)
        window.OnUpdate();
    EXPECT_EQ(window.GetPressedButton(), Window::kSearchButton);
    window.OnUpdate();
    EXPECT_EQ(window.GetPressedButton(), 0);

    window.OnClick(Window::kSecondButton, 0, 0);
    EXPECT_EQ(window.selection.index, 2);
    // Cells that name no row change nothing.
    const Window::Query kBefore = window.GetQuery();
    // kSteppedRows is one past the last row, so these two cells, cell 50 and row -1 must all be
    // rejected before they index a query field.
    window.OnClick(Minus(Window::kSteppedRows), 0, 0);
    window.OnClick(Plus(Window::kSteppedRows), 0, 0);
    window.OnClick(50, 0, 0);
    window.Step(-1, 1);
    EXPECT_EQ(window.GetQuery().slot, kBefore.slot);
    EXPECT_EQ(window.GetQuery().highestLevel, kBefore.highestLevel);
}

// A click on the keyword's edit field takes the keyboard: typed characters
// become the keyword that the search sends (cut to 63), Enter gives the
// keyboard back, and a closed or destroyed window never keeps it.
TEST_F(MarketSearchTest, TypedCharactersFillTheKeywordThatTheSearchSends)
{
    const auto Type = [](const std::string& kText) {
        // The cast keeps characters above 127 from turning into negative codes where char is
        // signed.
        for (char c : kText)
            RouteTypedChar(static_cast<unsigned char>(c));
    };
    Type("lost");
    // The update copies the edit field into the query, so the keyword has to be checked after it,
    // not right after typing.
    window.OnUpdate();
    EXPECT_EQ(window.GetQuery().keyword, "") << "nothing reaches the field before it is clicked";

    window.OnClick(Window::kKeywordField, 0, 0);
    ASSERT_TRUE(window.IsTypingKeyword());
    Type("swordd");
    // Code 8 is Backspace, which takes the second d off "swordd".
    RouteTypedChar(8);
    window.OnUpdate();
    EXPECT_EQ(window.GetQuery().keyword, "sword");
    // Code 13 is Enter; it ends the typing but leaves the text for the search.
    RouteTypedChar(13);
    window.OnUpdate();
    EXPECT_FALSE(window.IsTypingKeyword()) << "Enter gives the keyboard back";
    EXPECT_EQ(&FocusedLine(), &ChatEntryLine());
    window.OnClick(Window::kSendSearch, 0, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].text, "sword");

    // Clicking again keeps the old text, so the typing continues after "sword".
    window.OnClick(Window::kKeywordField, 0, 0);
    Type(std::string(300, 'x'));
    window.OnUpdate();
    // Of the 300 characters 250 fit after the 5 already there; the rest are dropped.
    EXPECT_EQ(window.KeywordField().Text(), "sword" + std::string(250, 'x')) << "the field holds 255 characters";
    window.OnClick(Window::kSendSearch, 0, 0);
    // The sent text is cut separately, to 63 characters: "sword" and 58 more.
    EXPECT_EQ(Sent().back().text, "sword" + std::string(58, 'x'));
    window.OnClose();
    EXPECT_FALSE(window.IsTypingKeyword()) << "closing the window gives the keyboard back";

    {
        // Leaves the block while still typing, so the destructor has to return the focus;
        // otherwise the global focus would point into a destroyed window.
        Window kOther{skin, nullptr, nullptr, AllRealms};
        kOther.OnClick(Window::kKeywordField, 0, 0);
        ASSERT_TRUE(kOther.IsTypingKeyword());
    }
    EXPECT_EQ(&FocusedLine(), &ChatEntryLine()) << "a destroyed window gives the keyboard back";
    // Goes to the chat line now, so the keyword must still end in x.
    Type("z");
    window.OnUpdate();
    EXPECT_EQ(window.GetQuery().keyword.back(), 'x');
    // The chat line is global state and holds what was typed without the field's focus; it is
    // reset for the tests that follow.
    SetChatEntryMode(0);
    ChatEntryLine().SetText("");
}

// The money selector answers a price into the window that asked for it; a
// selector opened for another window afterwards answers nothing here.
TEST(MarketSearchSelector, TheFirstButtonAnswersTheAmountOnce)
{
    ObjectRef<UIImageElement> spSkin = SearchSkin();
    Window kWindow{spSkin, nullptr, nullptr, AllRealms};
    MoneySelectorWindow kSelector{new UIImageElement(NiPixelLayout::LAYOUT_RGB, 128, 128), nullptr};
    kSelector.SetButtonAction(MoneySelectorWindow::kFirstButton, 39, Window::kSelectorMode);
    // Names the window and the price field that receive the amount; this follows SetButtonAction,
    // in the order an opener uses.
    kSelector.SetAnswer(&kWindow, Window::kFieldHighestPrice);
    kSelector.SetValue(12345);
    // The second button does not deliver the amount, and the answer stays in place for the first
    // button.
    kSelector.Press(MoneySelectorWindow::kSecondButton, false);
    EXPECT_EQ(kWindow.GetQuery().highestPrice, -1);
    kSelector.Press(MoneySelectorWindow::kFirstButton, false);
    EXPECT_EQ(kWindow.GetQuery().highestPrice, 12345);
    EXPECT_EQ(kSelector.selection.index, Window::kSelectorMode);
    // Sets the selector up as another window would, without SetAnswer. The 7 must not reach this
    // window, whose price stays 12345.
    kSelector.SetButtonAction(MoneySelectorWindow::kFirstButton, 39, 4);
    kSelector.SetValue(7);
    kSelector.Press(MoneySelectorWindow::kFirstButton, false);
    EXPECT_EQ(kWindow.GetQuery().highestPrice, 12345);
}

class DemoMarketSearch : public DemoManagerTest {
protected:
    void SetUp() override
    {
        DemoManagerTest::SetUp();
        // Runs after the base set-up, so the recording link is the one in force when the test
        // starts.
        RecordSearches();
    }
    void TearDown() override { SetTradeLinks(TradeLinks{}); }
};

// The interface builds the window hidden; its price boxes open the money
// selector kept on screen, whose first button sets the price; the search
// button hands the search to the market commands, which send it, close
// the window and page through the results with the same criteria.
TEST_F(DemoMarketSearch, PricesComeFromTheSelectorAndTheSearchGoesThroughTheCommands)
{
    // The IFM_ calls below are not given a manager, so the fixture's one has to be the current
    // one.
    ASSERT_EQ(InterfaceManager::Current(), manager.get());
    auto* pkSearch = dynamic_cast<Window*>(manager->GetWindowByIndex(kWindowMarketSearch));
    ASSERT_NE(pkSearch, nullptr);
    EXPECT_FALSE(manager->IsWindowShown(kWindowMarketSearch));
    manager->ShowWindow(kWindowMarketSearch, true);

    // The click point lies so far right and down that the selector would not fit there; its
    // position is held to the screen size less kSelectorFit on both axes.
    pkSearch->OnClick(Window::kLowestPriceButton, 1000, 700);
    ASSERT_TRUE(manager->IsWindowShown(kWindowMoneySelector));
    int32_t iX = 0;
    int32_t iY = 0;
    manager->GetLayer(kWindowMoneySelector)->GetPosition(iX, iY);
    EXPECT_EQ(iX, manager->GetScreenWidth() - Window::kSelectorFit);
    EXPECT_EQ(iY, manager->GetScreenHeight() - Window::kSelectorFit);
    auto* pkSelector = dynamic_cast<MoneySelectorWindow*>(manager->GetWindowByIndex(kWindowMoneySelector));
    ASSERT_NE(pkSelector, nullptr);
    pkSelector->SetValue(300);
    pkSelector->Press(MoneySelectorWindow::kFirstButton, false);
    EXPECT_EQ(pkSearch->GetQuery().lowestPrice, 300);
    int iSlotKind = 0;
    // The first button has also posted its selection: the call returns the index and writes the
    // kind through the pointer.
    EXPECT_EQ(IFM_GetSelectionInfo(&iSlotKind, nullptr, nullptr), Window::kSelectorMode);
    InterfaceSelectionEffects kEffects;
    // The answer has already set the price; this command is what takes the selector off the
    // screen.
    kEffects.MerchantCommand(Window::kSelectorMode);
    EXPECT_FALSE(manager->IsWindowShown(kWindowMoneySelector));
    // Drops the selector's selection, so the next query can see only what the search button posts.
    IFM_ClearScreenSelection();

    pkSearch->SetKeyword("sword");
    // Minus from "Don't Care" wraps to the last slot, 18, which is the first criterion checked
    // below.
    pkSearch->OnClick(Minus(Window::kRowSlot), 0, 0);
    pkSearch->OnClick(Window::kSearchButton, 0, 0);
    EXPECT_EQ(IFM_GetSelectionInfo(&iSlotKind, nullptr, nullptr), 1);
    EXPECT_EQ(iSlotKind, 40);
    // Command 1 sends page 0 and hides the window; command 4 then sends page 1 from the stored
    // criteria, so paging works with the search window closed.
    kEffects.MarketSearchCommand(1);
    kEffects.MarketSearchCommand(4);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].text, "sword");
    EXPECT_EQ(Sent()[0].criteria[0], 18);
    EXPECT_EQ(Sent()[0].criteria[11], 300);
    EXPECT_EQ(Sent()[0].page, 0);
    EXPECT_EQ(Sent()[1].criteria, Sent()[0].criteria);
    EXPECT_EQ(Sent()[1].page, 1);
    EXPECT_FALSE(manager->IsWindowShown(kWindowMarketSearch));
}

}  // namespace
