#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "game/state/player/player_session.h"

namespace {

// Every byte of a part set to a value no fresh session has.
template <typename Part>
void Scribble(Part& part) {
    std::memset(static_cast<void*>(&part), 0x5A, sizeof part);
}

class PlayerSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlayerSession(); }
    void TearDown() override {
        ResetPlayerSession();
        FreePlayerRecords();
        FreePlayerStats();
        Session().tuning = MovementTuning{};
        Session().viewChoices = PlayerViewChoices{};
    }
};

// Each part a world session writes: scribbled over as a session in play
// would leave it, it must be back to a fresh session's values after the
// world's end.
TEST_F(PlayerSessionTest, TheWorldsEndLeavesEveryPartOfTheSessionFresh) {
    struct Part {
        std::string name;
        std::function<void(PlayerSession&)> scribble;
        std::function<bool(const PlayerSession&)> fresh;
    };
    const Part parts[] = {
        {"selection", [](PlayerSession& s) { Scribble(s.selection); },
         [](const PlayerSession& s) { return s.selection == PlayerSelection{}; }},
        {"control step", [](PlayerSession& s) { Scribble(s.controlStep); },
         [](const PlayerSession& s) { return s.controlStep == ControlStepState{}; }},
        {"control timers", [](PlayerSession& s) { Scribble(s.controlTimers); },
         [](const PlayerSession& s) { return s.controlTimers == PlayerControlTimers{}; }},
        {"ground target", [](PlayerSession& s) { Scribble(s.groundTarget); },
         [](const PlayerSession& s) { return s.groundTarget == GroundTargetState{}; }},
    };
    for (const Part& part : parts) {
        part.scribble(Session());
        ASSERT_FALSE(part.fresh(Session())) << part.name;
        ResetPlayerSession();
        EXPECT_TRUE(part.fresh(Session())) << part.name;
    }
}

// A zone change ends one world session and starts the next: the compass,
// the meter, the side panel and the chat recall stay as the player left them.
TEST_F(PlayerSessionTest, ThePlayersViewChoicesOutliveTheWorldsEnd) {
    PlayerViewChoices& choices = Session().viewChoices;
    choices = {.frameTimeCap = 33, .sidePanel = 3, .compassMode = 2, .performanceMeterMode = 1, .historyEntry = 4,
               .replyEntry = 2};
    const PlayerViewChoices kChosen = choices;
    Session().controlStep.autoForward = 1;
    ResetPlayerSession();
    EXPECT_EQ(choices, kChosen);
    EXPECT_EQ(Session().controlStep, ControlStepState{});
}

TEST_F(PlayerSessionTest, TheMotionRecordLivesForOneWorldSession) {
    StartPlayerWorldSession();
    ASSERT_NE(Session().records.motion, nullptr);
    EXPECT_EQ(Session().records.motion->maxSpeed, 85) << "a new motion record starts with its defaults";
    Session().records.motion->x = 100.0f;
    ResetPlayerSession();
    EXPECT_EQ(Session().records.motion, nullptr);
    StartPlayerWorldSession();
    ASSERT_NE(Session().records.motion, nullptr);
    EXPECT_EQ(Session().records.motion->x, 0.0f) << "the next session's record is a new one";
}

// The character's records and the movement constants belong to the run:
// they come through a world's end as they were.
TEST_F(PlayerSessionTest, TheRunsRecordsOutliveTheWorldsEnd) {
    CreatePlayerRecords();
    const PlayerRecords made = Session().records;
    ASSERT_NE(made.state, nullptr);
    ASSERT_NE(made.control, nullptr);
    ASSERT_NE(made.name, nullptr);
    ASSERT_NE(made.stats, nullptr);
    made.state->ownObjectId = 12;
    made.control->torch = 1;
    std::strcpy(made.name->name, "Hero");
    SetPlayerStat(kOwnServerIdStat, 4321);
    Session().tuning.gravity = 250;
    StartPlayerWorldSession();

    ResetPlayerSession();

    const PlayerRecords& kept = Session().records;
    EXPECT_EQ(kept.state, made.state);
    EXPECT_EQ(kept.control, made.control);
    EXPECT_EQ(kept.name, made.name);
    EXPECT_EQ(kept.stats, made.stats);
    EXPECT_EQ(kept.state->ownObjectId, 12);
    EXPECT_EQ(kept.control->torch, 1);
    EXPECT_STREQ(kept.name->name, "Hero");
    EXPECT_EQ(GetPlayerStat(kOwnServerIdStat), 4321);
    EXPECT_EQ(Session().tuning.gravity, 250);
}

}  // namespace
