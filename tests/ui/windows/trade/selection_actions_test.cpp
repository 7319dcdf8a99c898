#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/windows/trade/selection_actions.h"

namespace {

class RecordingEffects : public SelectionEffects {
public:
    std::vector<std::string> log;
    bool mount = true;
    int32_t dragKind = -1, dragIndex = 0, dragCount = 0;
    void Note(const std::string& k) { log.push_back(k); }
    static std::string N(int32_t i) { return std::to_string(i); }

    void TradeAction(int32_t b) override { Note("trade " + N(b)); }
    void MerchantCommand(int32_t c) override { Note("merchant " + N(c)); }
    void MarketSearchCommand(int32_t c) override { Note("market " + N(c)); }
    void CommunityCommand(int32_t e) override { Note("community " + N(e)); }
    void HouseCommand(int32_t c) override { Note("house " + N(c)); }
    void RunChatCommand(const std::string& k) override { Note("run " + k); }
    void UseItemSlot(int32_t s) override { Note("use " + N(s)); }
    bool MountAllowed() override { return mount; }
    bool DraggedObject(int32_t& k, int32_t& i, int32_t& c) override
    {
        k = dragKind;
        i = dragIndex;
        c = dragCount;
        return dragKind >= 0;
    }
    void MoveItem(int32_t t, int32_t s, int32_t c) override { Note("move " + N(t) + " " + N(s) + " " + N(c)); }
    void PetCommand(int32_t a, int32_t b, int32_t c) override { Note("pet " + N(a) + N(b) + N(c)); }
    void SiegeCommand(int32_t c, int32_t a) override { Note("siege " + N(c) + " " + N(a)); }
    int32_t SelectedAmmunition() override { return 25; }
    void SendSimple(int32_t m, int32_t v) override { Note("msg " + N(m) + " " + N(v)); }
    std::string MacroText(int32_t m) override { return m == 3 ? "/say hit %t and %T!" : ""; }
    std::string TargetName() override { return "Orc"; }
    void SendChatLine(const std::string& k) override { Note("chat " + k); }
    void AnswerConfirmation(int32_t b) override { Note("answer " + N(b)); }
    void ClearSelection(int32_t k) override { Note("clear " + N(k)); }
    void ClearQuickbarSelections() override { Note("clear bars"); }
};

TEST(SelectionActions, ActsByKindAndClearsTheWindow)
{
    struct Case {
        SelectionReport report;
        int32_t dragKind, dragIndex;
        bool mount;
        std::vector<std::string> log;
    };
    const Case akCases[] = {
        {{2003, 5, true, false}, -1, 0, true, {"run &use2 5 3", "clear 5", "clear bars"}},
        {{1003, 5, true, false}, -1, 0, true, {"run &use 5 3", "clear 5", "clear bars"}},
        {{2, 5, true, false}, -1, 0, true, {"use 12", "clear 5", "clear bars"}},
        {{8, 5, true, false}, -1, 0, false, {"clear 5", "clear bars"}},
        {{8, 5, true, false}, -1, 0, true, {"use 8", "clear 5", "clear bars"}},
        {{1022, 5, false, true}, 5, 45, true, {"move 600 45 7", "clear 5"}},
        {{12, 5, false, true}, 5, 27, true, {"move 23 38 0", "clear 5"}},
        {{50, 5, false, true}, 42, 171, true, {"move 50 171 0", "clear 5"}},
        {{80, 5, false, true}, 5, 45, true, {"clear 5"}},
        {{1040, 20, false, false}, -1, 0, true, {"trade 1040", "clear 20"}},
        {{411, 39, false, false}, -1, 0, true, {"community 411", "clear 39"}},
        {{9, 39, false, false}, -1, 0, true, {"merchant 9", "clear 39"}},
        {{3, 41, false, false}, -1, 0, true, {"market 3", "clear 41"}},
        {{1, 33, false, false}, -1, 0, true, {"house 1", "clear 33"}},
        {{1043, 25, false, false}, -1, 0, true, {"siege 1 0", "clear 25"}},
        {{12, 25, false, false}, -1, 0, true, {"clear 25"}},
        {{6, 15, false, false}, -1, 0, true, {"pet 020", "clear 15"}},
        {{1024, 15, false, false}, -1, 0, true, {"pet 002", "clear 15"}},
        {{3, 24, false, false}, -1, 0, true, {"chat /say hit Orc and Orc!", "clear 24"}},
        {{4, 24, false, false}, -1, 0, true, {"clear 24"}},
        {{1034, 26, false, false}, -1, 0, true, {"msg 202 0", "clear 26"}},
        {{5, 21, true, false}, -1, 0, true, {"clear bars"}},
        {{5, 30, false, false}, -1, 0, true, {"clear 30"}},
    };
    for (const Case& c : akCases) {
        RecordingEffects kEffects;
        kEffects.dragKind = c.dragKind;
        kEffects.dragIndex = c.dragIndex;
        kEffects.dragCount = 7;
        kEffects.mount = c.mount;
        LastSelection kLast;
        ActOnSelection(c.report, kEffects, kLast);
        EXPECT_EQ(kEffects.log, c.log) << c.report.slotKind << "/" << c.report.index;
        EXPECT_EQ(kLast.kind, c.report.slotKind);
        EXPECT_EQ(kLast.index, c.report.index);
    }
}

TEST(SelectionActions, MerchantAndTrainerSelectionsAreClearedWhenAnotherKindFollows)
{
    RecordingEffects kEffects;
    LastSelection kLast{6, 12};
    ActOnSelection(SelectionReport{1, 20, false, false}, kEffects, kLast);
    EXPECT_EQ(kEffects.log, (std::vector<std::string>{"trade 1", "clear 20", "clear 6"}));
    kEffects.log.clear();
    kLast = LastSelection{7, 3};
    ActOnSelection(SelectionReport{-1, 0, false, false}, kEffects, kLast);
    EXPECT_TRUE(kEffects.log.empty());
    EXPECT_EQ(kLast.kind, 7) << "kind 0 leaves the last selection";
}

TEST(SelectionActions, MacrosAreCutTo255Characters)
{
    EXPECT_EQ(ExpandMacro(std::string(300, 'a'), "x").size(), 255u);
    EXPECT_EQ(ExpandMacro("%t%", "Troll"), "Troll%");
    EXPECT_EQ(ExpandMacro(std::string(250, 'a') + "%t", "Trollkin"), std::string(250, 'a') + "Troll");
    EXPECT_EQ(ExpandMacro("%%t", "x"), "%x");
}

}  // namespace
