#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "game/play/input/input_records.h"
#include "game/play/motion/player_movement.h"
#include "game/play/motion/vertical_motion.h"
#include "game/play/player/player_control.h"
#include "game/play/setup/play_start.h"
#include "game/render/lights/world_lights.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/whole_world_zone.h"
#include "util/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& SystemLines() {
    static std::vector<std::string> lines;
    return lines;
}

// A player on flat ground at 100 % speed, with no own object.
class PlayerMoves : public ::testing::Test {
protected:
    void SetUp() override {
        FreshPlayerSession();
        Session().records.motion = &motion_;
        PlaceWholeWorldZone();
    }
    void TearDown() override {
        ResetZoneWorld(0);
        Session().records.motion = nullptr;
        FreshPlayerSession();
    }

    CommandInput Frame(int duration) {
        CommandInput input;
        input.frameDuration = duration;
        input[kCellLookHeading] = -1;
        input[kCellLookPitch] = -1;
        return input;
    }
    // Runs frames of the duration with the cells held for their whole length.
    void Run(int frames, int duration, std::initializer_list<int> held) {
        for (int i = 0; i < frames; ++i) {
            CommandInput input = Frame(duration);
            for (int cell : held) input[cell] = duration;
            RunPlayerControlStep(state_, input);
        }
    }

    PlayerState state_;
    PlayerMotion motion_;
};

TEST_F(PlayerMoves, ForwardAcceleratesToTheRunningLimitAndBrakesTwiceAsFast) {
    Run(1, 160, {kCellForward});
    EXPECT_FLOAT_EQ(motion_.speed1, 4.0f);  // 250 x 160 x 0.0001
    EXPECT_EQ(motion_.maxSpeed, 191);
    Run(46, 160, {kCellForward});  // 0.75 s in all
    EXPECT_NEAR(motion_.speed1, 188.0f, 0.01f);
    Run(1, 160, {kCellForward});
    EXPECT_FLOAT_EQ(motion_.speed1, 191.0f);
    const float moved = motion_.y;
    EXPECT_GT(moved, 60.0f);  // heading 0 walks along +y
    EXPECT_NEAR(motion_.x, 0.0f, 1e-3f);

    int frames = 0;
    while (motion_.speed1 > 0.0f && frames < 100) {
        Run(1, 160, {});
        ++frames;
    }
    EXPECT_EQ(frames, 24);  // 191 / (500 x 0.016) = 23.9 frames, about 0.38 s
}

TEST_F(PlayerMoves, BackwardsIsLimitedToThreeQuartersOfWalking) {
    Run(30, 160, {kCellBack});
    EXPECT_EQ(motion_.maxSpeed, 85);  // Back held: walking
    EXPECT_FLOAT_EQ(motion_.speed1, -63.0f);
    EXPECT_LT(motion_.y, 0.0f);
}

TEST_F(PlayerMoves, ALongFrameMovesAsHalfASecondAndABadSpeedMovesNothing) {
    motion_.speed1 = 100.0f;
    motion_.maxSpeed = 191;
    CommandInput input = Frame(20000);
    MoveForward(state_, motion_, input);
    EXPECT_NEAR(motion_.y, 50.0f, 1e-3f);  // 100 units/s x 0.5 s

    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        motion_.x = motion_.y = 0.0f;
        motion_.speed1 = bad;
        MoveForward(state_, motion_, input);
        EXPECT_EQ(motion_.y, 0.0f);
    }
    // A huge finite speed ends the frame after a bounded number of 8-unit steps.
    motion_.speed1 = 1.0e30f;
    MoveForward(state_, motion_, input);
    EXPECT_LE(motion_.y, 1024.0f * 8.0f + 1.0f);
    EXPECT_GT(motion_.y, 0.0f);
}

TEST_F(PlayerMoves, TurningKeepsTheHeadingInRangeAndALockHoldsIt) {
    motion_.heading = 10;
    Run(10, 160, {kCellTurnLeft});
    EXPECT_GE(motion_.heading, 0);
    EXPECT_LT(motion_.heading, 4096);
    EXPECT_GT(motion_.heading, 3000);  // turned left past 0
    const int before = motion_.heading;
    motion_.turningLocked = 1;
    Run(5, 160, {kCellTurnLeft});
    EXPECT_EQ(motion_.heading, before);
    EXPECT_NE(motion_.turnRate, 0);
}

TEST_F(PlayerMoves, AJumpRisesForAboutPointFourSecondsAndLandsAfterPointEight) {
    CommandInput input = Frame(160);
    input[kCellJump] = 160;
    RunPlayerControlStep(state_, input);
    EXPECT_EQ(state_.movementMode, kModeJumping);
    int frames = 1;
    float highest = motion_.z;
    while (state_.movementMode == kModeJumping && frames < 100) {
        Run(1, 160, {});
        highest = std::max(highest, motion_.z);
        ++frames;
    }
    EXPECT_EQ(state_.movementMode, kModeNormal);
    EXPECT_NEAR(frames * 160, 8000, 320);  // 0.8 s
    EXPECT_NEAR(highest, 40.0f, 2.0f);     // 200^2 / (2 x 500)
    EXPECT_GT(Session().controlTimers.jump, 0);  // still blocks a new jump for a moment
    Run(1, 160, {kCellJump});
    EXPECT_EQ(state_.movementMode, kModeNormal);
}

TEST_F(PlayerMoves, ASlowPlayerCannotJumpButTheCountdownStarts) {
    motion_.speedPercent = 5;
    Run(1, 100, {kCellJump});
    EXPECT_EQ(state_.movementMode, kModeNormal);
    EXPECT_EQ(Session().controlTimers.jump, 990);
}

TEST_F(PlayerMoves, ALongFallStopsAtTerminalSpeed) {
    motion_.z = 100000.0f;
    Run(200, 500, {});
    EXPECT_FLOAT_EQ(motion_.speed3, kTerminalFallSpeed);
    EXPECT_LT(motion_.heightAboveGround, -1.0f);
}

TEST_F(PlayerMoves, ZeroSpeedPercentStopsWalkingStrafingAndJumps) {
    motion_.speedPercent = 0;
    Run(10, 160, {kCellForward, kCellSlideLeft, kCellJump});
    EXPECT_EQ(motion_.x, 0.0f);
    EXPECT_EQ(motion_.y, 0.0f);
    EXPECT_EQ(motion_.z, 0.0f);
}

TEST_F(PlayerMoves, BothSlideKeysKeepTheFirstLatch) {
    Run(3, 160, {kCellSlideLeft});
    EXPECT_EQ(Session().controlStep.strafeLatch, 0x11u);
    EXPECT_GT(motion_.speed2, 0.0f);
    const float before = motion_.speed2;
    Run(1, 160, {kCellSlideLeft, kCellSlideRight});
    EXPECT_EQ(Session().controlStep.strafeLatch, 0x11u);
    EXPECT_GE(motion_.speed2, before);
    // Heading 1024 faces -x and turning right raises the heading: left of +y is +x.
    EXPECT_GT(motion_.x, 0.0f);
}

// The key also lights and puts out the world's torch light the player's
// figure carries, which lights the ground, grass and trees around it.
TEST_F(PlayerMoves, TheTorchKeySwitchesTheTorchOnAndOff) {
    PlayerControlRecord control;
    Session().records.control = &control;
    gspWorld = new NiNode;
    gspObjects = new NiNode;
    CreateWorldLights();
    InitGameObjectTable();
    const std::int32_t player = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(player);
    GetGameObject(player).figureId = 7;
    state_.ownObjectId = player;
    Session().records.state = &state_;
    const NiPointLight* torch = GetWorldLights().carriedA;
    for (const int expected : {1, 0, 1, 0}) {
        CommandInput input = Frame(100);
        input[kCellTorch] = 1;
        RunPlayerControlStep(state_, input);
        EXPECT_EQ(control.torch, expected);
        EXPECT_EQ(torch->GetSwitch(), expected == 1) << "torch state " << expected;
    }
    CommandInput quiet = Frame(100);
    RunPlayerControlStep(state_, quiet);
    EXPECT_EQ(control.torch, 0) << "without the key the torch stays as it is";
    EXPECT_FALSE(torch->GetSwitch());
    ReleaseWorldLights();
    FreeGameObjectTable();
    gspWorld = gspObjects = nullptr;
    Session().records.state = nullptr;
    Session().records.control = nullptr;
}


}  // namespace

TEST_F(PlayerMoves, ClimbingEndsWhenNoClimbSurfaceLiesAhead) {
    SetSystemLineSink([](const char* text) { SystemLines().emplace_back(text); });
    SystemLines().clear();
    state_.movementMode = kModeClimbing;
    Run(1, 100, {});
    EXPECT_EQ(state_.movementMode, kModeNormal);
    ASSERT_FALSE(SystemLines().empty());
    EXPECT_EQ(SystemLines().front(), "You are no longer climbing.");
    SetSystemLineSink(nullptr);
}

TEST(TurnInPlace, OnlyTurnsOfMoreThan511UnitsPlayAndTheSideFollowsTheShorterWay) {
    struct Case {
        int from;
        int to;
        int action;
    } cases[] = {
        {0, 511, 0},                    // 511 units: no animation
        {0, 512, kTurnRightAction},     // 512: a right turn (headings grow to the right)
        {1000, 400, kTurnLeftAction},   // back by 600
        {100, 3600, kTurnLeftAction},   // left across heading 0
        {3600, 200, kTurnRightAction},  // right across heading 0
        {3900, 300, 0},                 // 492 across heading 0
        {2048, 2048, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnInPlaceAction(c.from, c.to), c.action) << c.from << " -> " << c.to;
    }
}

// One step, axis by axis, with a ground object of radius 10 standing 30
// units ahead on +x.
class PlayerSteps : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        PlaceWholeWorldZone();
        InitTimer();
        post_ = CreateGameObject(kGroundObjectKind);
        GameObject& post = GetGameObject(post_);
        post.x = 30.0f;
        post.radius = 10;
        post.size = 50;
        MarkGameObjectInUse(post_);
    }
    void TearDown() override {
        ResetZoneWorld(0);
        FreeGameObjectTable();
    }

    PlayerState state_;
    PlayerMotion motion_;
    std::int32_t post_ = 0;
};

TEST_F(PlayerSteps, AnObjectInTheWayRefusesOnlyItsAxisAndRemembersTheBump) {
    // The probe at x' + 8 = 12 lies within radius + 24 of the post.
    TryMoveX(state_, motion_, 4.0f, 4.0f);
    EXPECT_EQ(motion_.x, 0.0f);
    const std::uint32_t bumped = GetGameObject(post_).lastBumpClock;
    EXPECT_NE(bumped, 0u);
    TryMoveX(state_, motion_, 4.0f, 4.0f);
    EXPECT_EQ(GetGameObject(post_).lastBumpClock, bumped);  // within a second: not stamped again
    TryMoveY(state_, motion_, 4.0f, 4.0f);  // sideways past it, still within its reach in x
    EXPECT_EQ(motion_.y, 0.0f);
    TryMoveX(state_, motion_, -4.0f, -4.0f);  // away from it
    EXPECT_EQ(motion_.x, -4.0f);
    TryMoveY(state_, motion_, 4.0f, 4.0f);  // 34 units off: exactly radius + 24 is clear
    EXPECT_EQ(motion_.y, 4.0f);
}

TEST_F(PlayerSteps, AStepEndingInABlockedCellGoesBackToItsStart) {
    motion_.x = 50.0f;
    motion_.y = 60.0f;
    RevertIfBlocked(motion_, 10.0f, 20.0f);  // a free cell keeps the step
    EXPECT_EQ(motion_.x, 50.0f);
    motion_.z = -100.0f;  // the ground rises more than 38 above the feet
    RevertIfBlocked(motion_, 10.0f, 20.0f);
    EXPECT_EQ(motion_.x, 10.0f);
    EXPECT_EQ(motion_.y, 20.0f);
    ResetZoneWorld(0);  // outside every loaded zone
    motion_.z = 0.0f;
    motion_.x = 70.0f;
    RevertIfBlocked(motion_, 10.0f, 20.0f);
    EXPECT_EQ(motion_.x, 10.0f);
}
