/*
 * Drives the confirmation, text menu, information request and player helper functions with the
 * interface and the service replaced by hooks that only record. The fixture fills the global hook
 * tables with lambdas that append to one file-level record, and the tests compare that record with
 * the calls they expect. Hooks, session and record are shared by the whole process, so SetUp must
 * fill them before a test body runs and TearDown must put defaults back. The record grows in call
 * order, which is why some tests clear it between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/dialogs/text_menus.h"
#include "game/play/helpers/delving.h"
#include "game/play/helpers/player_helpers.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/support/fresh_player_session.h"

namespace {

// What the dialogs handed the interface and the service.
struct Seen {
    std::vector<std::string> lines;  // text menu, questions and system lines
    // The first number tells which hook wrote the entry: 130 for an answer, -1 for a list answer,
    // 216 for an information request. The hook's arguments follow, so {216, 1, 10} is kind 1,
    // index 10.
    std::vector<std::vector<int>> sent;
    std::vector<std::pair<int, bool>> windows;
    int clears = 0;
};
Seen seen;

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        seen = Seen{};
        // The leading :: is needed: inside the fixture plain Dialogs names the class, while the
        // qualified name reaches the global function that returns the hooks.
        DialogHooks& hooks = ::Dialogs();
        hooks.showHelpText = [](const char* text, int kind) {
            seen.lines.push_back(std::to_string(kind) + ":" + text);
        };
        hooks.clearTextMenu = [] { ++seen.clears; };
        hooks.appendTextMenu = [](const char* line) { seen.lines.emplace_back(line); };
        hooks.sendAnswer = [](int a, int b, int c, int d, int e) { seen.sent.push_back({130, a, b, c, d, e}); };
        hooks.sendListAnswer = [](int a, int b, int c, int d) { seen.sent.push_back({-1, a, b, c, d}); };
        hooks.sendDelveRequest = [](int kind, int index) { seen.sent.push_back({216, kind, index}); };
        hooks.sendTextCommand = [](const char* text) { seen.lines.emplace_back(text); };
        Interface().showWindow = [](int kind, bool show) { seen.windows.emplace_back(kind, show); };
        SetSystemLineSink([](const char* text) { seen.lines.emplace_back(text); });
        FreshPlayerSession();
    }
    // Resets what the tests change globally, so that no later test runs into these lambdas. The
    // session records matter too, because PlayerHelpers leaves pointers to its own locals in them.
    void TearDown() override {
        ::Dialogs() = DialogHooks{};
        DelveSourceHooks() = DelveSources{};
        Interface() = InterfaceHooks{};
        SetSystemLineSink(nullptr);
        FreshPlayerSession();
        ClearConfirmation();
        SetTextMenuSpeaker(0);
        Session().records = PlayerRecords{};
    }
};

TEST_F(Dialogs, AQuestionIsAskedAnsweredWithItsContextAndCleared) {
    AskConfirmation(100, "Join the guild?", 1, 77, 5, 6, 9);
    AnswerConfirmation(1);
    // A null text makes the question use its built-in wording for this kind. The fifth argument,
    // 40, ends up as value1 of the pending context.
    AskConfirmation(kBuyUnusableItemQuestion, nullptr, 1, 0, 40, 0, 0);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1:Join the guild?",
                                                    "1:You cannot use this item.\nDo you really wish to buy it?"}));
    EXPECT_EQ(PendingConfirmationContext().requestKind, kBuyUnusableItemQuestion);
    EXPECT_EQ(PendingConfirmationContext().value1, 40);

    // Storing a context prepares an answer without asking anything. The list answer then carries 4
    // and 5 from it, but not the 3.
    StoreConfirmationContext(100, 3, 4, 5);
    AnswerConfirmationWithList(2, 0);
    // Clearing zeroes the stored values but leaves the request kind, so the next answer still goes
    // out with 100 followed by zeros.
    ClearConfirmation();
    AnswerConfirmation(0);
    const std::vector<std::vector<int>> sent = {{130, 100, 77, 5, 6, 1}, {-1, 2, 4, 5, 0}, {130, 100, 0, 0, 0, 0}};
    EXPECT_EQ(seen.sent, sent);
    EXPECT_EQ(seen.windows, (std::vector<std::pair<int, bool>>{{9, false}, {37, false}}));
}

TEST_F(Dialogs, TextMenusHaveNoSpeakerAndKeepThePendingText) {
    SetTextMenuSpeaker(1234);
    ShowAppealMenu("help me");
    EXPECT_EQ(TextMenuSpeaker(), -1);
    EXPECT_EQ(PendingMenuText(), "help me");
    EXPECT_EQ(seen.clears, 1);
    // Stops the test on a wrong count, since the indexing below would otherwise read past the end
    // of the vector.
    ASSERT_EQ(seen.lines.size(), 5u);
    EXPECT_EQ(seen.lines[1], "  ");
    EXPECT_EQ(seen.lines[2].rfind("[ADVICE] - ", 0), 0u);
    EXPECT_EQ(seen.lines[4].rfind("[EMERGENCY APPEAL] - ", 0), 0u);
    EXPECT_EQ(seen.windows, (std::vector<std::pair<int, bool>>{{kTextMenuWindow, true}}));

    seen.lines.clear();
    ShowBugReportMenu(nullptr);
    EXPECT_EQ(PendingMenuText(), "help me") << "no text given: the earlier one stays";
    EXPECT_EQ(seen.lines[2].rfind("[QUEST BUG] - ", 0), 0u);
    seen.lines.clear();
    // An empty string, unlike null, counts as a text and replaces the earlier one.
    ShowConductReportMenu("");
    EXPECT_EQ(PendingMenuText(), "");
    EXPECT_EQ(seen.lines[4].rfind("[CONDUCT REPORT] - ", 0), 0u);
}

TEST_F(Dialogs, InformationRequestsByEverySource) {
    DelveSources& ui = DelveSourceHooks();
    ui.hasInterfaceEntry = [](int slot) { return slot == 4; };
    ui.quickbarSpell = [](int slot, int& line, int& level) {
        line = 7;
        level = 12;
        return slot == 1;
    };
    ui.interfaceListIndex = [](int entry) { return entry == 2 ? 55 : -1; };
    ui.rewardDialogValue = [] { return 2; };
    ui.listBase = [] { return 100; };
    ui.listCount = [] { return 3; };
    ui.selectedListEntry = [] { return 6; };
    struct Case {
        int source, slot;
        std::vector<int> request;  // {kind, index}; empty when nothing goes out
    };
    const Case cases[] = {
        {kDelveInventory, 0, {1, 10}},   {kDelveInventory, 3, {1, 13}},    {kDelveInventory, 5, {}},
        {kDelveInventory, 7, {1, 7}},    {kDelveInventory, 12, {1, 23}},   {kDelveInventory, 26, {1, 37}},
        {kDelveInventory, 27, {}},       {kDelveInventory, 40, {1, 40}},   {kDelveInventory, 109, {1, 109}},
        {kDelveInventory, 110, {}},      {kDelveInventory, -1, {}},        {kDelveQuickbar, 1, {2, 712}},
        {kDelveQuickbar, 2, {3, 2}},     {kDelveAbility, 9, {3, 9}},       {kDelveInterfaceEntry, 4, {8, 4}},
        {kDelveInterfaceEntry, 5, {}},   {kDelveStyle, 8, {4, 8}},         {kDelveInterfaceList, 2, {5, 55}},
        {kDelveInterfaceList, 3, {}},    {kDelveMainWindowEntry, 1, {}},   {kDelveReward, 3, {19, 35}},
        {kDelveChatLink, 42, {7, 42}},   {kDelveListPage, 2, {1, 102}},    {kDelveListPage, 3, {}},
        {kDelveSelectedListEntry, 0, {1, 156}}, {kDelveMainWindowValue, 0, {}}, {99, 1, {}},
    };
    for (const Case& c : cases) {
        seen.sent.clear();
        // The previous row left the cool-down running, and without this reset the next request
        // would be refused.
        Session().controlTimers.delve = 0;
        DelveInfo(c.source, c.slot);
        std::vector<int> request;
        if (!seen.sent.empty()) request = {seen.sent[0][1], seen.sent[0][2]};
        EXPECT_EQ(request, c.request) << "source " << c.source << " slot " << c.slot;
        EXPECT_EQ(Session().controlTimers.delve, kDelveCooldownMs) << "every call restarts the cool-down";
    }
    // The lines pile up over all rows, so the text is searched for; 42 occurs only in the chat
    // link row.
    EXPECT_NE(std::find(seen.lines.begin(), seen.lines.end(), "Delving 42"), seen.lines.end());
}

TEST_F(Dialogs, ASecondRequestWithinTheCoolDownIsRefused) {
    DelveInfo(kDelveInventory, 40);
    // Sets the timer by hand to the smallest remainder, showing that any time left is enough to
    // refuse.
    Session().controlTimers.delve = 1;
    DelveInfo(kDelveInventory, 41);
    EXPECT_EQ(seen.sent.size(), 1u);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"You must wait one more second to get Information."}));
    EXPECT_EQ(Session().controlTimers.delve, 1) << "a refusal does not restart it";
}

TEST_F(Dialogs, PlayerHelpers) {
    EXPECT_FALSE(GetPlayerMotionFlag());
    EXPECT_EQ(GetPlayerFigure(), 0);
    EXPECT_TRUE(CanSummonMount());
    PlayerState state;
    PlayerMotion motion;
    // Until here the helpers ran without records and had to fall back to false, 0 and true. The
    // session now holds pointers to these two locals.
    Session().records.state = &state;
    Session().records.motion = &motion;
    // The table must exist before an object is created in it. The figure is then found through
    // ownObjectId, giving 42.
    InitGameObjectTable();
    state.ownObjectId = CreateGameObject(kPlayerFigureKind);
    GetGameObject(state.ownObjectId).figureId = 42;
    EXPECT_EQ(GetPlayerFigure(), 42);

    motion.underWater = 1;
    EXPECT_TRUE(GetPlayerMotionFlag());
    EXPECT_FALSE(CanSummonMount());
    // Each obstacle is removed before the next is tried, so every refusal has a single cause:
    // diving, climbing, then being inside a house.
    motion.underWater = 0;
    state.movementMode = kModeClimbing;
    EXPECT_FALSE(CanSummonMount());
    state.movementMode = kModeNormal;
    ::Dialogs().insideHouse = [] { return true; };
    EXPECT_FALSE(CanSummonMount());
    ::Dialogs().insideHouse = [] { return false; };
    EXPECT_TRUE(CanSummonMount());

    // Either source suffices: the ability named "Climb Walls", or the climbing effect when the
    // ability check says no.
    EXPECT_FALSE(CanClimbWalls());
    ::Dialogs().hasAbilityContaining = [](const char* text) { return std::string(text) == "Climb Walls"; };
    EXPECT_TRUE(CanClimbWalls());
    ::Dialogs().hasAbilityContaining = [](const char*) { return false; };
    ::Dialogs().climbingEffect = [] { return true; };
    EXPECT_TRUE(CanClimbWalls());

    DismissSummon();
    EXPECT_EQ(seen.lines.back(), "&summon 0");
    FreeGameObjectTable();
}

}  // namespace
