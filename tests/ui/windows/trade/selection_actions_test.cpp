/*
 * Checks how selections, quick bar objects, dragged objects and macro texts are turned into calls
 * on the game. RecordingEffects takes the game's place: its queries give fixed or preset answers,
 * and its actions each append a line to a log. Comparing the whole log therefore checks which
 * calls were made, their arguments and their order, and that no further action was asked for.
 * ActOnSelection and ActOnQuickbarObject also update a LastSelection passed to them, so the tests
 * of click sequences keep one across calls while the tables start afresh for each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/windows/trade/dragged_object_move.h"
#include "ui/windows/trade/selection_actions.h"

namespace {

// The public members are the answers a test can change before the call. The other queries return
// constants, and some of these reappear in the expected lines, such as "Orc" in the macro text.
class RecordingEffects : public SelectionEffects {
public:
    std::vector<std::string> log;
    bool mount = true;
    // A kind of -1 means nothing is being dragged; DraggedObject then returns false, though it
    // still writes both outputs.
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
    bool DraggedObject(int32_t& k, int32_t& i) override
    {
        k = dragKind;
        i = dragIndex;
        return dragKind >= 0;
    }
    int32_t DraggedCount() override { return dragCount; }
    // Consignment entry e holds e + 100 items.
    int32_t ConsignmentItemValue(int32_t e) override { return e + 100; }
    void MoveItem(int32_t t, int32_t s, int32_t c) override { Note("move " + N(t) + " " + N(s) + " " + N(c)); }
    // The three numbers are written without spaces, so "pet 020" stands for 0, 2 and 0.
    void PetCommand(int32_t a, int32_t b, int32_t c) override { Note("pet " + N(a) + N(b) + N(c)); }
    void SiegeCommand(int32_t c, int32_t a) override { Note("siege " + N(c) + " " + N(a)); }
    int32_t SelectedAmmunition() override { return 25; }
    // Macro 3 holds both spellings of the target mark; other macros are empty, and the table
    // expects no chat line for macro 4.
    std::string MacroText(int32_t m) override { return m == 3 ? "/say hit %t and %T!" : ""; }
    std::string TargetName() override { return "Orc"; }
    void SendChatLine(const std::string& k) override { Note("chat " + k); }
    void AnswerConfirmation(int32_t b) override { Note("answer " + N(b)); }
    void ClearSelection(int32_t k) override { Note("clear " + N(k)); }
    void ClearQuickbarSelections() override { Note("clear bars"); }
    void Say(const std::string& k) override { Note("say " + k); }
    // A zero b is left out of the line: "msg 29 0" has a = 0 and b = 0, while "msg 216 9 62" has
    // both values.
    void Send(int32_t m, int32_t a, int32_t b) override { Note("msg " + N(m) + " " + N(a) + (b ? " " + N(b) : "")); }
    void PostEvent(int32_t w, int32_t e, int32_t p1, int32_t p2) override
    {
        Note("event " + N(w) + " " + N(e) + " " + N(p1) + " " + N(p2));
    }
    void ShowWindow(int32_t k, bool b) override { Note((b ? "show " : "hide ") + N(k)); }
    // Spell line 2 holds "Bolt" at place 3 and an ability at place 4.
    bool FindSpell(int32_t i, std::string& k) override
    {
        // The name stays untouched on failure, so a caller may read it only after true.
        if (i != 203)
            return false;
        k = "Bolt";
        return true;
    }
    bool IsAbilityIcon(int32_t i) override { return i == 204; }
    // Entry 7 is found in whichever list is asked, 204 just in list 3. That is why index 8 of kind
    // 13 produces no use in the table below.
    bool FindListEntry(int32_t k, int32_t i) override { return i == 7 || (k == 3 && i == 204); }
    void SendSpellUse() override { Note("spell use"); }
    void SendAbilityUse() override { Note("ability use"); }
    int32_t cooldown = 0;
    int32_t InteractionCooldown() override { return cooldown; }
    // Logs the new value but leaves the cooldown member alone, so a test that makes several calls
    // has to set that member itself.
    void SetInteractionCooldown(int32_t ms) override { Note("cooldown " + N(ms)); }
    void RefreshWindow(int32_t k) override { Note("refresh " + N(k)); }
    int32_t ToggleGroupQuery() override { return 1; }
    int32_t ChatChannel() override { return 3; }
    void SetChatTarget(int32_t c) override { Note("chat target " + N(c)); }
    void SelectChatTab(int32_t t) override { Note("chat tab " + N(t)); }
    void EmblemChoice(int32_t (&v)[4]) override { v[0] = 1, v[1] = 2, v[2] = 3, v[3] = 4; }
    // The first three values run together and the fourth follows a space, so 1, 2, 3 and 45 read
    // as "123 45".
    void UseEmblem(const int32_t (&v)[4], bool b) override
    {
        Note((b ? "send emblem " : "show emblem ") + N(v[0]) + N(v[1]) + N(v[2]) + " " + N(v[3]));
    }
    int32_t PlayerRealm() override { return 2; }
    // Storage index i stands for slot 1000 + i, and 79 is the last index on the page.
    void StoragePage(int32_t& f, int32_t& c) override { f = 1000, c = 80; }
    int32_t described = 5;
    int32_t DescribedKind() override { return described; }
    void ToggleTradeSkill(int32_t s) override { Note("trade skill " + N(s)); }
};

// The end of each expected log shows the cleanup: the window of the reported kind is cleared after
// the action, and a quick bar use clears the bars last. Kinds 21 and 30 are worth comparing, since
// the quick bar row for 21 clears the bars alone.
TEST(SelectionActions, ActsByKindAndClearsTheWindow)
{
    struct Case {
        SelectionReport report;
        int32_t dragKind, dragIndex;
        bool mount;
        std::vector<std::string> log;
    };
    // The reports hold index, slot kind, a flag for use from a quick bar and a flag for a drop.
    // Indexes of kind 5 are shifted before they go out: using index 2 sends slot 12, and dropping
    // 27 on 12 sends "move 23 38 0", 11 added to each. A drop without a valid slot on either end,
    // such as target 80, still clears the window but moves nothing.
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
        // Spell, ability and style lists: used only from a quick bar.
        {{7, 2, true, false}, -1, 0, true, {"ability use", "clear 2", "clear bars"}},
        {{7, 2, false, false}, -1, 0, true, {"clear 2"}},
        {{8, 13, true, false}, -1, 0, true, {"clear 13", "clear bars"}},
        {{7, 14, true, false}, -1, 0, true, {"ability use", "clear 14", "clear bars"}},
        // Readied spells: readied by a click, cast from a quick bar.
        {{203, 3, false, false}, -1, 0, true, {"say You ready the Bolt spell.", "clear 3"}},
        {{203, 3, true, false}, -1, 0, true, {"spell use", "clear 3", "clear bars"}},
        {{205, 3, false, false}, -1, 0, true, {"say You have no spell readied.", "clear 3"}},
        {{204, 3, true, false}, -1, 0, true, {"ability use", "clear 3", "clear bars"}},
        // Merchant: the dragged item bought through the buy event, the
        // dragged inventory item interacted with.
        {{1000, 6, false, false}, 6, 12, true, {"event 0 137 1 12", "clear 6"}},
        {{1052, 6, false, false}, 6, 12, true, {"event 0 137 7 12", "clear 6"}},
        {{1001, 6, false, false}, 5, 41, true, {"event 0 138 0 41", "clear 6"}},
        {{1041, 6, false, false}, 5, 41, true, {"event 0 139 0 41", "clear 6"}},
        // Group window buttons and members.
        {{1003, 8, false, false}, -1, 0, true, {"msg 135 0", "refresh 8", "clear 8"}},
        {{1032, 8, false, false}, -1, 0, true, {"msg 133 1", "refresh 8", "clear 8"}},
        {{22, 8, false, false}, -1, 0, true, {"msg 132 12", "refresh 8", "clear 8"}},
        {{5, 9, false, false}, -1, 0, true, {"event 0 127 0 0", "clear 9"}},
        {{1, 1, false, false}, -1, 0, true, {"chat target 3", "clear 1"}},
        {{1, 23, false, false}, -1, 0, true, {"show emblem 123 45", "clear 23"}},
        {{1008, 23, false, false}, -1, 0, true, {"send emblem 123 45", "clear 23"}},
        // Storage: the close button, and drops from the backpack and the
        // storage page itself.
        {{16000, 27, false, false}, -1, 0, true, {"msg 29 0", "hide 21", "clear 27"}},
        {{4, 27, false, true}, 5, 12, true, {"move 1004 23 0", "clear 27"}},
        {{4, 27, false, true}, 27, 9, true, {"move 1004 1009 7", "clear 27"}},
        {{4, 27, false, true}, 5, 8, true, {"clear 27"}},
        {{80, 27, false, true}, 5, 12, true, {"clear 27"}},
        // Inventory drops: a backpack stack's and a storage stack's part
        // move with the dragged count; a storage index past the page moves
        // nothing.
        {{44, 5, false, true}, 5, 42, true, {"move 44 42 7", "clear 5"}},
        {{44, 5, false, true}, 27, 9, true, {"move 44 1009 7", "clear 5"}},
        {{44, 5, false, true}, 27, 80, true, {"clear 5"}},
        {{1048, 29, false, false}, -1, 0, true, {"event 8 130 0 0", "hide 25", "clear 29"}},
        {{1049, 29, false, false}, -1, 0, true, {"clear 29"}},
        {{5, 21, true, false}, -1, 0, true, {"clear bars"}},
        {{5, 30, false, false}, -1, 0, true, {"clear 30"}},
    };
    for (const Case& c : akCases) {
        RecordingEffects kEffects;
        kEffects.dragKind = c.dragKind;
        kEffects.dragIndex = c.dragIndex;
        // A distinctive count, so a 7 at the end of a move line shows that the dragged count was
        // passed on, and a 0 that the source does not carry one.
        kEffects.dragCount = 7;
        kEffects.mount = c.mount;
        LastSelection kLast;
        ActOnSelection(c.report, kEffects, kLast);
        EXPECT_EQ(kEffects.log, c.log) << c.report.slotKind << "/" << c.report.index;
        // The report is remembered even where it led to no action. This includes button 1000 of
        // kind 6 while a merchant item is dragged; without a drag it is not stored, as a later
        // test shows.
        EXPECT_EQ(kLast.kind, c.report.slotKind);
        EXPECT_EQ(kLast.index, c.report.index);
    }
}

// The slot a dragged object moves from, by the drag's slot kind and index,
// and what goes with it: the dragged count (7) for backpack and storage
// stacks, the entry's value for a consignment entry; nothing is sent without
// a source or a target. The storage page starts at slot 1000 with 80 slots.
TEST(SelectionActions, DraggedObjectsMoveFromTheirSourceSlots)
{
    // The rule decides which sources a target accepts. Index 26 of kind 5 moves nothing under the
    // window rule but comes from slot 37 under the inventory rule.
    constexpr DropRule kWindow = DropRule::kWindowSlot;
    constexpr DropRule kInventory = DropRule::kInventorySlot;
    constexpr DropRule kStorage = DropRule::kStorageSlot;
    struct Case {
        DropRule rule;
        int32_t target, dragKind, dragIndex;
        int32_t source, third;  // source -1: nothing sent
    };
    // The rows sit on the edges of the ranges. For kind 5, index 3 gives slot 13 and 4 gives none,
    // 25 gives 36 and 26 none, 109 gives itself and 110 none. The storage rule ends sooner, taking
    // 79 but not 80. Consignment index 99 gives slot 249, and its third value of 199 is what
    // ConsignmentItemValue returns for 99.
    const Case akCases[] = {
        // Inventory items: equipment, mount, held and backpack slots.
        {kWindow, 9, 5, 0, 10, 0},
        {kWindow, 9, 5, 3, 13, 0},
        {kWindow, 9, 5, 4, -1, 0},
        {kWindow, 9, 5, 7, 7, 0},
        {kWindow, 9, 5, 9, 9, 0},
        {kWindow, 9, 5, 10, 21, 0},
        {kWindow, 9, 5, 25, 36, 0},
        {kWindow, 9, 5, 26, -1, 0},
        {kWindow, 9, 5, 39, -1, 0},
        {kWindow, 9, 5, 40, 40, 7},
        {kWindow, 9, 5, 109, 109, 7},
        {kWindow, 9, 5, 110, -1, 0},
        {kWindow, 9, 5, -1, -1, 0},
        // Storage items of the page, consignment entries, quiver items.
        {kWindow, 9, 27, 0, 1000, 7},
        {kWindow, 9, 27, 79, 1079, 7},
        {kWindow, 9, 27, 80, -1, 0},
        {kWindow, 9, 38, 0, 150, 100},
        {kWindow, 9, 38, 99, 249, 199},
        {kWindow, 9, 38, 100, -1, 0},
        {kWindow, 9, 42, 171, 171, 0},
        // Merchant items and commands have no item slot.
        {kWindow, 9, 6, 3, -1, 0},
        {kWindow, 9, 30, 1003, -1, 0},
        // Without a target nothing moves.
        {kWindow, -1, 5, 40, -1, 0},
        // An inventory slot also takes interface slots 26 and 27.
        {kInventory, 44, 5, 26, 37, 0},
        {kInventory, 44, 5, 27, 38, 0},
        {kInventory, 44, 5, 28, -1, 0},
        {kInventory, 44, 38, 5, 155, 105},
        // A storage slot takes backpack and equipment items and storage
        // items only.
        {kStorage, 1004, 5, 12, 23, 0},
        {kStorage, 1004, 5, 79, 79, 7},
        {kStorage, 1004, 5, 80, -1, 0},
        {kStorage, 1004, 5, 7, -1, 0},
        {kStorage, 1004, 5, 27, -1, 0},
        {kStorage, 1004, 27, 9, 1009, 7},
        {kStorage, 1004, 38, 5, -1, 0},
        {kStorage, 1004, 42, 171, -1, 0},
    };
    for (const Case& c : akCases) {
        RecordingEffects kEffects;
        // The drag members stay unset because kind and index are passed as arguments; only the
        // count is asked of the effects.
        kEffects.dragCount = 7;
        MoveDraggedObjectToSlot(c.target, c.dragKind, c.dragIndex, c.rule, kEffects);
        // Stays empty when the source is -1, so a move sent with an invalid slot would fail the
        // comparison.
        std::vector<std::string> kExpected;
        if (c.source >= 0)
            kExpected.push_back("move " + std::to_string(c.target) + " " + std::to_string(c.source) + " " +
                                std::to_string(c.third));
        EXPECT_EQ(kEffects.log, kExpected) << static_cast<int>(c.rule) << ": kind " << c.dragKind << ", index "
                                           << c.dragIndex;
    }
}

TEST(SelectionActions, MerchantAndTrainerSelectionsAreClearedWhenAnotherKindFollows)
{
    RecordingEffects kEffects;
    LastSelection kLast{6, 12};
    ActOnSelection(SelectionReport{1, 20, false, false}, kEffects, kLast);
    // The old merchant selection goes last, after the new kind has acted and cleared its own
    // window.
    EXPECT_EQ(kEffects.log, (std::vector<std::string>{"trade 1", "clear 20", "clear 6"}));
    kEffects.log.clear();
    kLast = LastSelection{7, 3};
    // Kind 0 is not a selection, so it must not count as another kind and clear the trainer's.
    ActOnSelection(SelectionReport{-1, 0, false, false}, kEffects, kLast);
    EXPECT_TRUE(kEffects.log.empty());
    EXPECT_EQ(kLast.kind, 7) << "kind 0 leaves the last selection";
}

TEST(SelectionActions, TrainerButtonsActOnTheLastTrainerRow)
{
    struct Case {
        LastSelection last;
        int32_t button, cooldown;
        std::vector<std::string> log;
    };
    // Row 12 trains as 12. Row 62 is realm skill 62 - 50 = 12 and is sent as 12 + 100 = 112,
    // without a refresh of the window. A running cooldown refuses the training before anything is
    // sent, and a training that goes through starts one of 1000. Row 100 fits neither range and
    // sends nothing. If the last selection was a merchant row, the button has no trainer row to
    // act on and that old selection is cleared.
    const Case akCases[] = {
        {{7, 12}, 1002, 0, {"say Training in Skill#12", "msg 124 12", "refresh 7", "cooldown 1000", "clear 7"}},
        {{7, 62}, 1002, 0, {"say Training in RealmSkill#12", "msg 124 112", "cooldown 1000", "clear 7"}},
        {{7, 12}, 1002, 300, {"say You must wait one more second to interact again!", "clear 7"}},
        {{7, 62}, 1053, 0, {"msg 216 9 62", "clear 7"}},
        {{7, 100}, 1002, 0, {"clear 7"}},
        {{6, 12}, 1002, 0, {"clear 7", "clear 6"}},
    };
    for (const Case& c : akCases) {
        RecordingEffects kEffects;
        kEffects.cooldown = c.cooldown;
        // A copy, because ActOnSelection writes to the last selection and the table is constant.
        LastSelection kLast = c.last;
        ActOnSelection(SelectionReport{c.button, 7, false, false}, kEffects, kLast);
        EXPECT_EQ(kEffects.log, c.log) << c.last.index << "/" << c.button;
    }
}

// A second click on the spell just readied does nothing; buying with no
// merchant item dragged takes the last merchant row, which stays the last
// selection.
TEST(SelectionActions, RepeatedClicksAndTheLastMerchantRow)
{
    // Both objects serve the whole test: each step depends on the last selection that the step
    // before it left.
    RecordingEffects kEffects;
    LastSelection kLast;
    ActOnSelection(SelectionReport{203, 3, false, false}, kEffects, kLast);
    ActOnSelection(SelectionReport{203, 3, false, false}, kEffects, kLast);
    EXPECT_EQ(kEffects.log, (std::vector<std::string>{"say You ready the Bolt spell.", "clear 3", "clear 3"}));

    // The log is emptied but the readied spell stays the last selection. The next click has kind 6
    // and the log gains no "clear 3", so a spell is not cleared the way merchant and trainer rows
    // are.
    kEffects.log.clear();
    // Makes row 14 the last merchant row. Nothing is dragged, so the buy button after it has to
    // take its index from here.
    ActOnSelection(SelectionReport{14, 6, false, false}, kEffects, kLast);
    ActOnSelection(SelectionReport{1000, 6, false, false}, kEffects, kLast);
    EXPECT_EQ(kEffects.log, (std::vector<std::string>{"clear 6", "event 0 137 1 14", "clear 6"}));
    EXPECT_EQ(kLast.kind, 6);
    // Had the button's own index 1000 been stored, a further press would no longer find the row to
    // buy.
    EXPECT_EQ(kLast.index, 14);
}

// A quick bar's own rules: chat tabs, spells cast without the ready step,
// trade skills, the self-craft menu kept open, command buttons, the quiver.
TEST(SelectionActions, QuickbarObjects)
{
    struct Case {
        int32_t index, kind;
        bool mount;
        int32_t described;
        std::vector<std::string> log;
    };
    // Unlike the same objects in ActOnSelection, these rows expect no "clear" line for the
    // object's own kind, just "clear bars". Several pairs differ in one condition: index 8 needs
    // the mount to be allowed, 1050 needs the described kind to be 5, and quiver slot 172 posts an
    // event where 174 does not.
    const Case akCases[] = {
        {2003, 5, true, 5, {"run &use2 5 3", "clear bars"}},
        {1003, 5, true, 5, {"run &use 5 3", "clear bars"}},
        {8, 5, false, 5, {"clear bars"}},
        {8, 5, true, 5, {"use 8", "clear bars"}},
        {30, 5, true, 5, {"clear bars"}},
        {3, 1, true, 5, {"chat tab 3", "clear bars"}},
        {5, 1, true, 5, {"clear bars"}},
        {203, 3, true, 5, {"spell use", "clear bars"}},
        {205, 3, true, 5, {"clear bars"}},
        {7, 12, true, 5, {"ability use", "clear bars"}},
        {4, 21, true, 5, {"trade skill 4", "clear bars"}},
        {1050, 29, true, 5, {"event 8 132 0 0", "clear bars"}},
        {1050, 29, true, 6, {"clear bars"}},
        {1015, 30, true, 5, {"event 0 120 0 0", "clear bars"}},
        {1022, 30, true, 5, {"event 0 222 0 0", "clear bars"}},
        {172, 42, true, 5, {"event 29 172 0 0", "clear bars"}},
        {174, 42, true, 5, {"clear bars"}},
    };
    for (const Case& c : akCases) {
        RecordingEffects kEffects;
        kEffects.mount = c.mount;
        kEffects.described = c.described;
        LastSelection kLast;
        // A new LastSelection each time, so a spell cast here cannot depend on having been readied
        // by an earlier row.
        ActOnQuickbarObject(c.index, c.kind, kEffects, kLast);
        EXPECT_EQ(kEffects.log, c.log) << c.kind << "/" << c.index;
        // The kind is remembered even for objects that did nothing.
        EXPECT_EQ(kLast.kind, c.kind);
    }
}

TEST(SelectionActions, MacrosAreCutTo255Characters)
{
    EXPECT_EQ(ExpandMacro(std::string(300, 'a'), "x").size(), 255u);
    // A percent sign at the end has no letter after it and is kept.
    EXPECT_EQ(ExpandMacro("%t%", "Troll"), "Troll%");
    // The limit applies after the name is put in: 250 letters and the 8 of "Trollkin" make 258, so
    // the last 3 are cut.
    EXPECT_EQ(ExpandMacro(std::string(250, 'a') + "%t", "Trollkin"), std::string(250, 'a') + "Troll");
    // A doubled percent sign is no escape: the first is copied and the second still starts a
    // target mark.
    EXPECT_EQ(ExpandMacro("%%t", "x"), "%x");
}

}  // namespace
