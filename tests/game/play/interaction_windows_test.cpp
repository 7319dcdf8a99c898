/*
 * Drives the closing of interaction windows and checks which close, which drags are cleared and
 * which hooks are told. Recording hooks replace the interface, interaction and dialog services and
 * write into one shared ClosingCalls, which also supplies the answers the code asks for. Closing
 * is reached in three ways: through a player control step, through a direct
 * CloseInteractionWindows call, and through a change of target. The session holds pointers to the
 * fixture's own player state and motion, so these are set before any step runs and taken back in
 * the teardown.
 */
#include "game/play/player/interaction_windows.h"

#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/input/input_records.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/player/interaction_hooks.h"
#include "game/play/player/player_control.h"
#include "game/play/player/targeting.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

namespace {

// What the windows' closing did, as the hooks saw it.
struct ClosingCalls {
    // Window kinds now open; the show hook adds and removes them, so a test reads the outcome from
    // here.
    std::set<int> shown;
    // Cleared drag kinds in the order of the calls, repeats included.
    std::vector<int> drags;
    int tradeNotices = 0;
    // The object id given to the stand-up hook rather than a count. Object ids start at 1, so 0
    // means it was not called.
    int stoodUp = 0;
    int housesApplied = 0;
    int lastAppliedHouse = 0;
    int restored = 0;
    // The last answer sent, as kind, three values and the answer. A later answer replaces it.
    std::vector<int> answers;
    // This field, nearHouse and interactionState are inputs: tests set them and the hooks return
    // them to the code under test.
    int house = 0;
    bool nearHouse = false;
    int interactionState = 0;
};
// Global because the hook lambdas capture nothing and have no other way to reach the record.
ClosingCalls gClosing;

constexpr int kMerchantKind = 38;
constexpr int kVaultKind = 21;
constexpr int kTradeKind = 5;
constexpr int kTextMenuKind = 12;
// The two distances lie on either side of the 256 up to which a target counts as near.
constexpr int kFarTarget = 1000;
constexpr int kNearTarget = 100;

class InteractionWindows : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        FreshPlayerSession();
        PlaceWholeWorldZone();
        gClosing = ClosingCalls{};
        // The table must be initialised before this, since the player's own object takes a slot in
        // it.
        state_.ownObjectId = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(state_.ownObjectId);
        // The session borrows these two members by address. They live as long as the fixture, so
        // the teardown has to reset the records before they go.
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        InterfaceHooks& ui = Interface();
        ui.isWindowShown = [](int kind) { return gClosing.shown.contains(kind); };
        ui.showWindow = [](int kind, bool show) {
            if (show)
                gClosing.shown.insert(kind);
            else
                gClosing.shown.erase(kind);
        };
        InteractionHooks& hooks = Interaction();
        hooks.clearDragKind = [](int kind) { gClosing.drags.push_back(kind); };
        hooks.interactionState = [] { return gClosing.interactionState; };
        hooks.currentHouse = [] { return gClosing.house; };
        // The house asked about is ignored; one flag answers for every house.
        hooks.nearHouse = [](int) { return gClosing.nearHouse; };
        hooks.applyHouseAppearanceAndClose = [](int house) {
            ++gClosing.housesApplied;
            gClosing.lastAppliedHouse = house;
        };
        hooks.restoreCurrentHouseAppearance = [] { ++gClosing.restored; };
        hooks.tradeWindowClosed = [] { ++gClosing.tradeNotices; };
        hooks.standUp = [](int object) { gClosing.stoodUp = object; };
        ::Dialogs().sendAnswer = [](int kind, int value1, int value2, int value3, int answer) {
            gClosing.answers = {kind, value1, value2, value3, answer};
        };
    }
    void TearDown() override {
        Interface() = InterfaceHooks{};
        Interaction() = InteractionHooks{};
        ::Dialogs() = DialogHooks{};
        ClearConfirmation();
        SetTextMenuSpeaker(0);
        Session().records = PlayerRecords{};
        ResetZoneWorld(0);
        FreeGameObjectTable();
        FreshPlayerSession();
    }
    // A target object at the distance north of the player, already targeted.
    int TargetAt(int distance) {
        // Each call makes a further object and leaves earlier targets in the table. The selection
        // is written directly, so SetPlayerTarget and its window closing do not run.
        const int target = CreateGameObject(kGroundObjectKind);
        MarkGameObjectInUse(target);
        GetGameObject(target).y = motion_.y + static_cast<float>(distance);
        Session().selection.currentTarget = target;
        return target;
    }
    void Show(std::initializer_list<int> kinds) { gClosing.shown.insert(kinds); }
    void Frame(int cell) {
        CommandInput input;
        input.frameDuration = 160;
        input[kCellLookHeading] = -1;
        input[kCellLookPitch] = -1;
        // The cell gets the same 160 as the frame's duration, as for an input held through the
        // whole frame.
        input[cell] = 160;
        RunPlayerControlStep(state_, input);
    }
    GameObject& Player() { return GetGameObject(state_.ownObjectId); }

    PlayerState state_;
    PlayerMotion motion_;
};

TEST_F(InteractionWindows, WalkingAwayClosesTheMerchantVaultAndTextMenuStandsUpAndPutsHeldEffectsAway) {
    SetTextMenuSpeaker(4711);  // the target's text is in the text menu
    for (const int cell : {kCellForward, kCellSlideLeft, kCellJump}) {
        gClosing.shown.clear();
        gClosing.tradeNotices = 0;
        gClosing.stoodUp = 0;
        TargetAt(kFarTarget);
        Show({kMerchantKind, kVaultKind, kTextMenuKind});
        // The flag from the previous round would hide a missing stand-up, so it is cleared like
        // the recorded calls above.
        Session().controlStep.stoodUp = 0;
        Player().action23Flag = 1;  // sitting
        Player().heldEffectsOn = 1;
        Frame(cell);
        EXPECT_TRUE(gClosing.shown.empty()) << cell;
        // The merchant and the vault each send one notice; the text menu sends none.
        EXPECT_EQ(gClosing.tradeNotices, 2) << cell;
        EXPECT_EQ(gClosing.stoodUp, state_.ownObjectId) << cell;
        EXPECT_EQ(Session().controlStep.stoodUp, 1) << cell;
        EXPECT_EQ(Player().heldEffectsOn, 0) << cell;
    }
    // Drags are not cleared between rounds, so the three rounds add up. Each gives 19 for the text
    // menu, 27 for the vault and 38 for the merchant, which also fixes the closing order.
    EXPECT_EQ(gClosing.drags, (std::vector<int>{19, 27, 38, 19, 27, 38, 19, 27, 38}));
}

TEST_F(InteractionWindows, StandingStillKeepsTheWindowsAndAStandingPlayerIsLeftAlone) {
    TargetAt(kFarTarget);
    Show({kMerchantKind});
    Player().heldEffectsOn = 1;
    // Turning changes the heading and not the place, so it does not count as walking away even
    // with the target 1000 off.
    Frame(kCellTurnLeft);
    EXPECT_TRUE(gClosing.shown.contains(kMerchantKind));
    EXPECT_EQ(Player().heldEffectsOn, 1);
    // The sitting flag is not set, so neither the hook nor the session's flag may be touched.
    StandUpIfSitting();
    EXPECT_EQ(gClosing.stoodUp, 0);
    EXPECT_EQ(Session().controlStep.stoodUp, 0);
}

TEST_F(InteractionWindows, AStepTowardsANearTargetKeepsTheWindowsButStandsUp) {
    TargetAt(kNearTarget);
    Show({kMerchantKind});
    Player().action23Flag = 1;  // sitting
    Frame(kCellForward);
    // The step really moves the player, so the window stays because the target is near and the
    // speed still low, not because nothing happened. Standing up does not depend on either.
    EXPECT_GT(motion_.speed1, 0.0f);
    EXPECT_TRUE(gClosing.shown.contains(kMerchantKind));
    EXPECT_EQ(gClosing.stoodUp, state_.ownObjectId);
}

TEST_F(InteractionWindows, ANearTargetAtWalkingSpeedKeepsTheWindowsUnlessForced) {
    struct Case {
        int distance;
        float speed;
        bool force;
        bool closed;
    };
    // Both limits are inclusive: distance 256 and speed 85 keep the window, while 257 or 86 alone
    // closes it. Force closes it even at distance 100 and speed 0.
    for (const Case c : {Case{kNearTarget, 85.0f, false, false}, Case{256, 50.0f, false, false},
                         Case{257, 50.0f, false, true}, Case{kNearTarget, 86.0f, false, true},
                         Case{kNearTarget, 0.0f, true, true}}) {
        gClosing.shown = {kMerchantKind};
        TargetAt(c.distance);
        motion_.speed1 = c.speed;
        CloseInteractionWindows(c.force);
        EXPECT_EQ(!gClosing.shown.contains(kMerchantKind), c.closed) << c.distance << " " << c.speed;
    }
    Session().selection.currentTarget = 0;  // without a target nothing is near
    motion_.speed1 = 0.0f;
    gClosing.shown = {kMerchantKind};
    CloseInteractionWindows(false);
    EXPECT_TRUE(gClosing.shown.empty());
}

TEST_F(InteractionWindows, EachWindowKindClearsItsOwnDrags) {
    struct Case {
        int kind;
        std::vector<int> drags;
        int tradeNotices;
    };
    // Each row is a window kind, the drags its closing clears in order, and its trade notices.
    // Kinds 5 and 42 clear two drags, 41 and 57 none, and only 21 and 38 send a notice.
    const Case cases[] = {
        {40, {7}, 0}, {41, {}, 0}, {5, {6, 7}, 0}, {42, {6, 7}, 0}, {57, {}, 0},
        {12, {19}, 0}, {21, {27}, 1}, {38, {38}, 1}, {47, {47}, 0},
    };
    constexpr int kSpeaker = 4711;
    SetTextMenuSpeaker(kSpeaker);
    for (const Case& c : cases) {
        // A fresh record with a single open window ties every drag and notice to that kind. The
        // house is back to 0 as well.
        gClosing = ClosingCalls{.shown = {c.kind}};
        CloseInteractionWindows(true);
        EXPECT_TRUE(gClosing.shown.empty()) << c.kind;
        EXPECT_EQ(gClosing.drags, c.drags) << c.kind;
        EXPECT_EQ(gClosing.tradeNotices, c.tradeNotices) << c.kind;
    }
    // The appeal menus in the text menu belong to no target.
    SetTextMenuSpeaker(-1);
    // With -1 as the speaker even a forced closing leaves the text menu open and its drag alone.
    gClosing = ClosingCalls{.shown = {12}};
    CloseInteractionWindows(true);
    EXPECT_TRUE(gClosing.shown.contains(12));
    EXPECT_TRUE(gClosing.drags.empty());
}

TEST_F(InteractionWindows, HouseWindowsStayWhileThePlayerIsInsideNearTheHouse) {
    constexpr int kHouse = 7;
    gClosing.house = kHouse;
    gClosing.nearHouse = true;
    Show({31, 29, 30});
    // Being near house 7 protects 31 and 29, but 30 closes and has the current house's look
    // restored, even under force.
    CloseInteractionWindows(true);
    EXPECT_EQ(gClosing.shown, (std::set<int>{31, 29}));
    EXPECT_EQ(gClosing.restored, 1);
    EXPECT_EQ(gClosing.housesApplied, 0);
    // Far from it the editor windows close and the house looks as stored.
    gClosing.nearHouse = false;
    CloseInteractionWindows(true);
    EXPECT_TRUE(gClosing.shown.empty());
    // Two windows close here, yet the house's look is applied once.
    EXPECT_EQ(gClosing.housesApplied, 1);
    EXPECT_EQ(gClosing.lastAppliedHouse, kHouse);
    // Outside any house the interior window is not touched.
    gClosing.house = 0;
    Show({30});
    CloseInteractionWindows(true);
    EXPECT_TRUE(gClosing.shown.contains(30));
}

TEST_F(InteractionWindows, APendingYesNoQuestionIsDeclined) {
    StoreConfirmationContext(kYesNoAnswerKind, 11, 12, 13);
    Show({kConfirmationWindow});
    CloseInteractionWindows(true);
    // The stored values 11, 12 and 13 go back with the answer 0, which is the refusal. The context
    // is then emptied so that the same question cannot be answered twice.
    EXPECT_EQ(gClosing.answers, (std::vector<int>{kYesNoAnswerKind, 11, 12, 13, 0}));
    EXPECT_FALSE(gClosing.shown.contains(kConfirmationWindow));
    EXPECT_EQ(PendingConfirmationContext().requestKind, 0);
    // The client's own questions are not the service's to answer.
    StoreConfirmationContext(kDestroyItemQuestion, 1, 2, 3);
    gClosing.answers.clear();
    Show({kConfirmationWindow});
    CloseInteractionWindows(true);
    EXPECT_TRUE(gClosing.answers.empty());
    EXPECT_TRUE(gClosing.shown.contains(kConfirmationWindow));
}

TEST_F(InteractionWindows, ANewTargetClosesTheWindowsEvenWhenNearAndStill) {
    // The target is near and the player still, so a plain closing would keep the window. Its
    // closing below comes from the change of target alone.
    const int old = TargetAt(kNearTarget);
    const int next = CreateGameObject(kGroundObjectKind);
    MarkGameObjectInUse(next);
    Show({kMerchantKind});
    SetPlayerTarget(old);  // the same target: nothing closes
    EXPECT_TRUE(gClosing.shown.contains(kMerchantKind));
    SetPlayerTarget(next);
    EXPECT_FALSE(gClosing.shown.contains(kMerchantKind));
}

TEST_F(InteractionWindows, WindowsOfTheOldTargetCloseInItsInteractionStates) {
    gClosing.house = 3;
    gClosing.nearHouse = true;  // the force closing leaves the house windows open
    for (const int state : {0, 5, 6}) {
        gClosing.shown = {31, 29};
        gClosing.restored = 0;
        gClosing.interactionState = state;
        Session().selection.currentTarget = 0;
        const int next = CreateGameObject(kGroundObjectKind);
        MarkGameObjectInUse(next);
        SetPlayerTarget(next);
        // State 0 leaves both house windows open. States 5 and 6 close them and restore the
        // house's look once.
        EXPECT_EQ(gClosing.shown.empty(), state != 0) << state;
        EXPECT_EQ(gClosing.restored, state != 0 ? 1 : 0) << state;
    }
    // The trade window closes with its drag.
    gClosing.drags.clear();
    gClosing.shown = {kTradeKind};
    // This path clears drag 7 alone, whereas CloseInteractionWindows clears 6 and 7 for the same
    // window. The interaction state is still 6 from the last round.
    CloseWindowsOnTargetChange();
    EXPECT_TRUE(gClosing.shown.empty());
    EXPECT_EQ(gClosing.drags, (std::vector<int>{7}));
}

}  // namespace
