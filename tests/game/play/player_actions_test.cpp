/*
 * Checks what the player's commands ask of the service and when they refuse. SetUp points the
 * session at the fixture's own player state and swaps the service hooks and the line sink for
 * recorders; a test then calls an action and compares the record. No service answers here, so what
 * an answer would change, such as the combat flag, is set by the test itself. TearDown resets the
 * shared records, since they outlast each test.
 */
#include "game/play/mounts/player_mount.h"
#include "game/play/player/player_actions.h"
#include "game/play/player/player_combat.h"
#include "game/play/player/player_pet.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/support/fresh_player_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the actions asked of the service and said to the player.
struct Told {
    std::vector<int> sits;
    std::vector<int> attackModes;
    std::vector<std::pair<int, int>> targets;
    std::vector<std::string> lines;
};
// The recorders are lambdas without captures, so they write to this one record, which SetUp
// empties for each test.
Told& Seen() {
    static Told told;
    return told;
}

class PlayerActions : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        Seen() = Told{};
        // The session holds a pointer into the fixture, so TearDown must clear the records before
        // state_ goes away.
        Session().records.state = &state_;
        state_.ownObjectId = Add(kPlayerFigureKind);
        Service().sendSit = [](int sit) { Seen().sits.push_back(sit); };
        Service().requestAttackMode = [](int on) { Seen().attackModes.push_back(on); };
        Service().sendTarget = [](int slot, int value) { Seen().targets.emplace_back(slot, value); };
        SetSystemLineSink([](const char* text) { Seen().lines.emplace_back(text); });
    }
    void TearDown() override {
        SetSystemLineSink(nullptr);
        Service() = ServiceHooks{};
        Session().records = PlayerRecords{};
        FreshPlayerSession();
        Combat() = PlayerCombat{};
        PlayerMount() = PlayerMountLink{};
        PlayerPet() = PlayerPetRecord{};
        FreeGameObjectTable();
    }
    static std::int32_t Add(std::int16_t kind) {
        const std::int32_t id = CreateGameObject(kind);
        MarkGameObjectInUse(id);
        return id;
    }
    PlayerState state_;
};

TEST_F(PlayerActions, SittingAsksForTheOppositeOfThePlayersPosture) {
    ToggleSitting();
    GetGameObject(state_.ownObjectId).action23Flag = 1;  // the sitting action has played
    ToggleSitting();
    Session().records.state = nullptr;
    ToggleSitting();
    EXPECT_EQ(Seen().sits, (std::vector<int>{1, 0})) << "no request without a player";
}

TEST_F(PlayerActions, AttackModeIsRefusedWhileDeadWaitingOrMounted) {
    struct Case {
        const char* name;
        bool dead;
        int countdown;
        bool mounted;
        const char* line;
    };
    // The order of the checks matters: the second case meets three grounds for refusal at once,
    // and only the line about death is told.
    const Case cases[] = {
        {"dead", true, 0, false, "You can't enter combat mode while dead!"},
        {"dead outranks the wait", true, 300, true, "You can't enter combat mode while dead!"},
        {"within half a second", false, 1, false, "You must wait one second to toggle your attack mode!"},
        {"mounted", false, 0, true, "You can't enter combat mode while on a horse or boat!"},
    };
    const std::int32_t horse = Add(kCreatureKind);
    for (const Case& c : cases) {
        Seen().lines.clear();
        state_.dead = c.dead ? 1 : 0;
        // A single millisecond left is enough to refuse, and a refusal leaves the countdown as it
        // was instead of starting it anew.
        Session().controlTimers.combatToggle = c.countdown;
        PlayerMount() = c.mounted ? PlayerMountLink{horse, 0} : PlayerMountLink{};
        ToggleAttackMode();
        EXPECT_EQ(Seen().lines, std::vector<std::string>{c.line}) << c.name;
        EXPECT_EQ(Session().controlTimers.combatToggle, c.countdown) << c.name;
    }
    EXPECT_TRUE(Seen().attackModes.empty());
}

TEST_F(PlayerActions, AttackModeAsksForTheOppositeAndStartsTheGuard) {
    ToggleAttackMode();
    EXPECT_EQ(Session().controlTimers.combatToggle, 500);
    // Stands for the half second going by; with 500 still on the countdown the second call would
    // be refused.
    Session().controlTimers.combatToggle = 0;
    Combat().inCombat = 1;
    ToggleAttackMode();
    EXPECT_EQ(Seen().attackModes, (std::vector<int>{1, 0}));
    EXPECT_EQ(Combat().inCombat, 1) << "the mode changes when the service answers";
    EXPECT_TRUE(Seen().lines.empty());
}

TEST_F(PlayerActions, CompassModeStepsThroughItsThreeModes) {
    std::vector<int> modes;
    // The modes run 0, 1, 2 and round again; the fourth step shows that the round goes on after 0.
    for (int step = 0; step < 4; ++step) modes.push_back(StepCompassMode());
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(PlayerActions, TargetingTakesOnlyAnObject) {
    TargetObject(0, 3);
    TargetPet();
    EXPECT_TRUE(Seen().targets.empty()) << "no group member and no pet: nothing";
    const std::int32_t member = Add(kPlayerFigureKind);
    TargetObject(member, 3);
    EXPECT_EQ(Session().selection.currentTarget, member);
    const std::int32_t pet = Add(kCreatureKind);
    PlayerPet() = PlayerPetRecord{pet, 90};
    TargetPet();
    EXPECT_EQ(Session().selection.currentTarget, pet);
    // Each pair is an object id and the value passed along: 3 from TargetObject, 0 from TargetPet.
    // The pet's 90 is not sent.
    EXPECT_EQ(Seen().targets, (std::vector<std::pair<int, int>>{{member, 3}, {pet, 0}}));
}

}  // namespace
