/*
 * Runs HandleMerchantCommand and HandleMarketSearchCommand against a fake view and compares
 * everything they do with tables of expected calls. RecordingView supplies fixed slots, amounts
 * and results, and notes what is hidden, cleared or stored. The fixture installs TradeLinks whose
 * lambdas note each outgoing message in the same log. Because both sides write to one list, a case
 * fixes the order of window effects and sends as well as their arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/windows/trade/merchant_commands.h"
#include "ui/windows/trade/trade_links.h"

namespace {

// Global so that the captureless link lambdas and the view can both append to it; it must be
// cleared before each case or entries of the previous one would break the comparison.
std::vector<std::string> g_kLog;

void Note(const std::string& k) { g_kLog.push_back(k); }

class RecordingView : public MerchantWindowsView {
public:
    // The values differ from one another, so a logged number shows which getter it came from: 7 is
    // the count, 12345 the money, 3 and 5 the two slots.
    int32_t slotA = 3, countA = 7, slotB = 5, money = 12345, result = 2;
    int freePlace = 4, page = 0;
    int32_t criteria[14] = {9};
    // Longer than the 63 characters that a search sends, so the logged length proves the cut.
    std::string text = std::string(70, 't');

    int32_t ChosenSlot() const override { return slotA; }
    int32_t ChosenCount() const override { return countA; }
    int32_t TargetSlot() const override { return slotB; }
    int32_t MoneySelectorValue() const override { return money; }
    int FirstFreeInventoryPlace() const override { return freePlace; }
    void HideWindow(int iKind) override { Note("hide " + std::to_string(iKind)); }
    void ClearSelection(int iKind) override { Note("clear " + std::to_string(iKind)); }
    void StoreMerchantValue(int iWhich, int32_t iValue) override
    {
        Note("store " + std::to_string(iWhich) + " " + std::to_string(iValue));
    }
    const SearchCriteriaBlock& SearchCriteria() const override { return criteria; }
    const char* SearchText() const override { return text.c_str(); }
    int SearchPage() const override { return page; }
    // Writes the page back into the view, which lets a case check the page a command leaves
    // behind.
    void SetSearchPage(int iPage) override { page = iPage; }
    int32_t ChosenResult() const override { return result; }
};

class MerchantCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_kLog.clear();
        TradeLinks k;
        k.systemMessage = [](const char* pc) { Note(std::string("say ") + pc); };
        k.sendMoveItem = [](int a, int b, int c) {
            Note("221 " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
        };
        k.sendPrice = [](int a, int32_t b) { Note("26 " + std::to_string(a) + " " + std::to_string(b)); };
        k.sendMerchantRequest = [] { Note("28"); };
        k.sendMerchantClosed = [] { Note("29"); };
        // Logs just the first criterion, the text length and the page, which keeps the expected
        // strings short: "17 9 63 2" is criterion 9, 63 characters, page 2.
        k.sendMarketSearch = [](const int32_t(&c)[14], const char* t, int p) {
            Note("17 " + std::to_string(c[0]) + " " + std::to_string(std::string(t).size()) + " " + std::to_string(p));
        };
        k.sendDescribe = [](int a, int32_t b) { Note("216 " + std::to_string(a) + " " + std::to_string(b)); };
        SetTradeLinks(k);
    }
    // Puts empty links back, so later tests do not write into this log.
    void TearDown() override { SetTradeLinks(TradeLinks{}); }
};

TEST_F(MerchantCommands, ConsignmentCommandsByTheTable)
{
    struct Case {
        int command;
        int freePlace;
        std::vector<std::string> log;
    };
    // Command 1 moves from the bare slot 3, commands 2, 3 and 5 from 150 + 3 = 153. The target is
    // 150 + 5 = 155, or for command 5 the free place 40 + 4 = 44; with no free place (-1) only the
    // message appears.
    const Case akCases[] = {
        {1, 0, {"221 3 155 7", "clear 39", "hide 39", "26 5 12345"}},
        {2, 0, {"221 153 155 7"}},
        {3, 0, {"221 153 155 7"}},
        {4, 0, {"26 3 12345", "clear 39", "hide 39"}},
        {5, 4, {"221 153 44 7"}},
        {5, -1, {"say You inventory is full."}},
        {6, 0, {"28"}},
        {7, 0, {"hide 39"}},
        {8, 0, {"hide 38", "clear 38", "29"}},
        {9, 0, {"store 0 12345", "hide 39"}},
        {10, 0, {"store 1 12345", "hide 39"}},
        {11, 0, {}},
    };
    for (const Case& c : akCases) {
        g_kLog.clear();
        RecordingView kView;
        kView.freePlace = c.freePlace;
        // Commands 1 to 10 return true even when they end in a message; 11 is unknown, returns
        // false and logs nothing.
        EXPECT_EQ(HandleMerchantCommand(c.command, kView), c.command <= 10);
        EXPECT_EQ(g_kLog, c.log) << c.command;
    }
}

TEST_F(MerchantCommands, MarketSearchCommandsByTheTable)
{
    struct Case {
        int command, page, result, freePlace;
        std::vector<std::string> log;
        int pageAfter;
    };
    // Command 1 sends the current page, 3 the one before and 4 the one after, and both of these
    // store the new page. Command 3 on page 0 sends nothing. Command 6 turns result 6 into 1000 +
    // 6 and place 39 into 40 + 39 = 79; without a result it does nothing, yet still counts as
    // handled.
    const Case akCases[] = {
        {1, 2, 0, 0, {"17 9 63 2", "hide 40"}, 2},
        {2, 0, 0, 0, {"hide 40"}, 0},
        {3, 0, 0, 0, {"say Player merchant search results already on page 1!"}, 0},
        {3, 2, 0, 0, {"17 9 63 1"}, 1},
        {4, 2, 0, 0, {"17 9 63 3"}, 3},
        {5, 0, -1, 0, {"say Player merchant search results:  no item selected!"}, 0},
        {5, 0, 6, 0, {"216 10 6"}, 0},
        {6, 0, 6, 39, {"221 1006 79 1", "hide 41"}, 0},
        {6, 0, 6, -1, {"say You inventory is full."}, 0},
        {6, 0, -1, 0, {}, 0},
    };
    for (const Case& c : akCases) {
        g_kLog.clear();
        // A new view for each case, since paging commands change its page.
        RecordingView kView;
        kView.page = c.page;
        kView.result = c.result;
        kView.freePlace = c.freePlace;
        EXPECT_TRUE(HandleMarketSearchCommand(c.command, kView));
        EXPECT_EQ(g_kLog, c.log) << c.command;
        EXPECT_EQ(kView.page, c.pageAfter) << c.command;
    }
    RecordingView kView;
    EXPECT_FALSE(HandleMarketSearchCommand(7, kView));
}

}  // namespace
