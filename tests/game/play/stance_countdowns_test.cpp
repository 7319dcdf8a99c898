#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/input_records.h"
#include "game/play/player/player_combat.h"
#include "game/play/player/player_control.h"
#include "game/play/player/stance_countdowns.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The summon dismissals and stance resets of a run, one text each, in order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A player whose own object rides its horse; the service and the client
// core record what they are asked; insideHouse forbids summoning a mount.
class RidingAndStanceCountdowns : public ::testing::Test {
protected:
    static inline bool insideHouse = false;

    void SetUp() override {
        savedDialogs_ = Dialogs();
        Calls().clear();
        insideHouse = false;
        InitGameObjectTable();
        state_.ownObjectId = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(state_.ownObjectId);
        Own().ridingHorse = 1;
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        Dialogs().sendTextCommand = [](const char* text) { Calls().push_back(std::string("command ") + text); };
        Dialogs().insideHouse = [] { return insideHouse; };
        SetCombatStanceReset([](int kind) { Calls().push_back("stance " + std::to_string(kind)); });
    }
    void TearDown() override {
        Dialogs() = savedDialogs_;
        SetCombatStanceReset(nullptr);
        FreshPlayerSession();
        Combat() = PlayerCombat{};
        Session().records = PlayerRecords{};
        FreeGameObjectTable();
    }

    GameObject& Own() { return GetGameObject(state_.ownObjectId); }

    // The frames (counted from 1) on which the step made a call.
    std::vector<int> FramesWithCalls(int frames, int frameMs) {
        CommandInput input;
        input.frameDuration = frameMs * 10;
        std::vector<int> called;
        for (int frame = 1; frame <= frames; ++frame) {
            const std::size_t before = Calls().size();
            RunRidingAndStanceCountdowns(&Own(), input);
            if (Calls().size() != before) called.push_back(frame);
        }
        return called;
    }

    DialogHooks savedDialogs_;
    PlayerState state_;
    PlayerMotion motion_;
};

// The repeat is not held at 0: the first dismissal comes on the frame after
// it drops below 0, the next once 1500 ms more have run below 0.
TEST_F(RidingAndStanceCountdowns, ARiderWhoMayNotRideHereDismissesTheSummonEvery1500Ms) {
    insideHouse = true;
    EXPECT_EQ(FramesWithCalls(200, 16), (std::vector<int>{2, 97, 192}));
    EXPECT_EQ(Calls(), std::vector<std::string>(3, "command &summon 0"));
}

TEST_F(RidingAndStanceCountdowns, NothingIsDismissedWhileTheRideIsAllowedOrThePlayerWalks) {
    struct Case {
        const char* name;
        bool riding;
        bool insideHouse;
        bool underWater;
    };
    const Case cases[] = {
        {"riding outdoors", true, false, false},
        {"walking in a house", false, true, false},
        {"swimming on foot", false, false, true},
    };
    for (const Case& c : cases) {
        Calls().clear();
        Session().controlTimers.mountDismiss = -1;
        Own().ridingHorse = c.riding ? 1 : 0;
        insideHouse = c.insideHouse;
        motion_.underWater = c.underWater ? 1 : 0;
        EXPECT_TRUE(FramesWithCalls(100, 16).empty()) << c.name;
        EXPECT_EQ(Session().controlTimers.mountDismiss, -1) << c.name;
    }
    motion_.underWater = 1;
    Own().ridingHorse = 1;
    EXPECT_EQ(FramesWithCalls(1, 16), std::vector<int>{1}) << "riding under water";
    CommandInput input;
    RunRidingAndStanceCountdowns(nullptr, input);
    EXPECT_EQ(Calls().size(), 1u) << "no object of the player";
}

// The sheath delay after combat counts down once; the normal stance comes
// back on the frame it reaches 0, and a delay of 0 asks for nothing.
TEST_F(RidingAndStanceCountdowns, TheStanceReturnsToNormalWhenTheSheathDelayRunsOut) {
    Own().ridingHorse = 0;
    Combat().sheathDelay = 1000;
    EXPECT_EQ(FramesWithCalls(6, 400), std::vector<int>{3});
    EXPECT_EQ(Calls(), std::vector<std::string>{"stance 0"});
    EXPECT_EQ(Combat().sheathDelay, 0);

    Calls().clear();
    Combat().sheathDelay = 5;
    EXPECT_TRUE(FramesWithCalls(3, 0).empty()) << "frames under 1 ms lower nothing";
    EXPECT_EQ(FramesWithCalls(1, 16), std::vector<int>{1});
}

TEST_F(RidingAndStanceCountdowns, TheControlStepRunsThem) {
    PlaceWholeWorldZone();
    insideHouse = true;
    Combat().sheathDelay = 16;
    Session().controlTimers.mountDismiss = -1;
    CommandInput input;
    input.frameDuration = 160;
    input[kCellLookHeading] = -1;
    input[kCellLookPitch] = -1;
    RunPlayerControlStep(state_, input);
    ResetZoneWorld(0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"command &summon 0", "stance 0"}));
}

}  // namespace
