/*
 * Drives the player's move collision in two ways: straight through CollidePlayerMove, as if a
 * frame had carried the player from (1000, 1000) to a chosen point, and through whole control
 * steps with the forward key held. Walls come from the sweep fixture and are told apart by their
 * names, which decide whether a hit slides, climbs or asks for a jump point. Results are read from
 * the motion and state records, and from a static record that the hooks fill with system lines and
 * jump requests. The hooks are process-wide, so the fixture installs them for each test and resets
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/input_records.h"
#include "game/play/player/player_control.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object.h"
#include "game/world/collision/player_move_collision.h"
#include "game/world/picking/world_picks.h"
#include "player_sweep_fixture.h"
#include "tests/support/fresh_player_session.h"
#include "util/time/clock.h"

namespace {

struct Heard {
    std::vector<std::string> lines;
    std::vector<int> jumps;
};

// Holds what the hooks heard in a function static, because the hooks are captureless lambdas that
// cannot reach the fixture object. It outlives each test, so the constructor clears it.
Heard& Record() {
    static Heard heard;
    return heard;
}

// The control step's collision of one frame: the player stands at
// (1000, 1000) and the frame's move has taken it to the given point.
class PlayerMoveCollision : public PlayerSweep {
protected:
    PlayerMoveCollision() {
        ConnectPlayHooks();
        InitTimer();
        Record() = Heard{};
        FreshPlayerSession();
        SetSystemLineSink([](const char* text) { Record().lines.emplace_back(text); });
        Service().requestJumpPoint = [](int jump) { Record().jumps.push_back(jump); };
    }
    // Puts the global hooks back to their defaults, so a climbing answer or jump recorder set by
    // one test does not act in the next.
    ~PlayerMoveCollision() override {
        SetSystemLineSink(nullptr);
        Service() = ServiceHooks{};
        Dialogs() = DialogHooks{};
    }

    // Each call is a frame of its own: the start is passed as (1000, 1000) whatever the last call
    // left in motion, and both speeds are set to 50 again. A later 0 or 50 therefore tells what
    // this one collision did to them.
    void MoveTo(float x, float y) {
        motion.x = x;
        motion.y = y;
        motion.speed1 = 50.0f;
        motion.leadingMotion = 50.0f;
        CollidePlayerMove(state, motion, &object, 1000.0f, 1000.0f);
    }

    // One run of the control step with the forward key held, the player
    // standing at height z (scene z = -z).
    void StepForward(float z) {
        motion.z = z;
        player->SetTranslation(motion.x, motion.y, -z);
        CommandInput input;
        input.frameDuration = 1000;
        input[kCellForward] = 1000;
        input[kCellLookHeading] = -1;
        input[kCellLookPitch] = -1;
        RunPlayerControlStep(state, input);
    }

    NiTriShape* AcrossX(const char* name) { return Wall(name, {1030.0f, 1100.0f, 0.0f}, {1030.0f, 900.0f, 0.0f}); }
    NiTriShape* AcrossY(const char* name) { return Wall(name, {900.0f, 1030.0f, 0.0f}, {1100.0f, 1030.0f, 0.0f}); }

    PlayerState state;
    PlayerMotion motion;
    GameObject object;
};

TEST_F(PlayerMoveCollision, AMoveIntoAWallSlidesAlongItAndStopsTheReportedSpeed) {
    AddWall(AcrossX("wall"));
    MoveTo(1040.0f, 1040.0f);
    // The wall blocks the 40 units in x and pushes back 2 percent of them: 1000 - 0.02 * 40 =
    // 999.2. Only leadingMotion is zeroed by the hit; speed1 keeps its 50.
    EXPECT_NEAR(motion.x, 1000.0f - 0.02f * 40.0f, 1e-3f);
    EXPECT_NEAR(motion.y, 1040.0f, 1e-3f) << "the move along the wall is kept";
    EXPECT_EQ(motion.leadingMotion, 0.0f);
    EXPECT_EQ(motion.speed1, 50.0f);
    EXPECT_EQ(state.movementMode, kModeNormal);
    EXPECT_TRUE(Record().lines.empty());
}

TEST_F(PlayerMoveCollision, AFreeMoveIsKeptAndTheGroundFlagsAreLeftToTheLanding) {
    AddWall(AcrossX("wall"));
    object.onGround = 1;
    object.nearGround = 1;
    MoveTo(960.0f, 1000.0f);
    EXPECT_EQ(motion.x, 960.0f);
    EXPECT_EQ(motion.y, 1000.0f);
    EXPECT_EQ(motion.leadingMotion, 50.0f);
    EXPECT_EQ(object.onGround, 0);
    EXPECT_EQ(object.nearGround, 0);
}

// The slide along either wall would run into the other one, so there is no way left and the start
// point comes back exactly, without the small push of a single wall.
TEST_F(PlayerMoveCollision, ACornerKeepsThePlayerWhereTheFrameStarted) {
    AddWall(AcrossX("wall"));
    AddWall(AcrossY("wall"));
    MoveTo(1040.0f, 1040.0f);
    EXPECT_EQ(motion.x, 1000.0f);
    EXPECT_EQ(motion.y, 1000.0f);
    EXPECT_EQ(motion.leadingMotion, 0.0f);
}

TEST_F(PlayerMoveCollision, ASlideThatRunsIntoABoundaryWallIsTakenBack) {
    // The figure's box reaches to x 986; a wall ahead pushes the move back
    // by 0.8, into a wall half a unit behind the player.
    AddWall(AcrossX("wall"));
    NiTriShape* behind = Wall("boundary", {985.5f, 900.0f, 0.0f}, {985.5f, 1100.0f, 0.0f});
    AddWall(behind);
    MoveTo(1040.0f, 1000.0f);
    EXPECT_EQ(motion.x, 1000.0f);
    EXPECT_EQ(motion.y, 1000.0f);

    // The wall is renamed in place and not registered again, so the different outcome comes from
    // the name alone: at 999.2 the box reaches to 985.2, past the wall at 985.5, and still the
    // slide stands.
    behind->SetName("fence");
    MoveTo(1040.0f, 1000.0f);
    EXPECT_NEAR(motion.x, 999.2f, 1e-3f) << "any other wall lets the slide stand";
}

TEST_F(PlayerMoveCollision, ClimbsStartOnceAndOnlyOnFoot) {
    // A null line marks a case that must not climb. A rope needs no ability but is refused to a
    // rider; a wall named sclimb also needs the climbing effect.
    const struct Case {
        const char* name;
        bool canClimbWalls;
        bool riding;
        const char* line;
    } cases[] = {
        {"rope climb", false, false, "You start climbing."},
        {"sclimb", true, false, "You start climbing the wall."},
        {"sclimb", false, false, nullptr},
        {"rope climb", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.canClimbWalls ? " able" : "") + (c.riding ? " riding" : ""));
        Record() = Heard{};
        state.movementMode = kModeNormal;
        object.ridingHorse = c.riding ? 1 : 0;
        // The unary plus turns each lambda into a plain function pointer; without it the two
        // branches would have unrelated closure types and the conditional would not compile.
        Dialogs().climbingEffect = c.canClimbWalls ? +[] { return true; } : +[] { return false; };
        NiTriShape* wall = AcrossX(c.name);
        AddWall(wall);
        MoveTo(1040.0f, 1000.0f);
        if (c.line != nullptr) {
            EXPECT_EQ(state.movementMode, kModeClimbing);
            EXPECT_EQ(motion.speed1, 0.0f);
            EXPECT_EQ(Record().lines, std::vector<std::string>{c.line});
            MoveTo(1040.0f, 1000.0f);
            EXPECT_EQ(Record().lines.size(), 1u) << "a climber is not told again";
        } else {
            EXPECT_EQ(state.movementMode, kModeNormal);
            EXPECT_EQ(motion.speed1, 50.0f);
            EXPECT_TRUE(Record().lines.empty());
        }
        // The case's wall leaves both the fixture registration and the scene, so the next case
        // meets its own wall and not this one's name.
        RemoveFixtureNode(wall);
        fixtures->RemoveChild(wall);
    }
}

TEST_F(PlayerMoveCollision, AJumpQuadAsksForItsJumpPointAtMostOnceInTenSeconds) {
    AddWall(AcrossX("jump012"));
    MoveTo(1040.0f, 1000.0f);
    MoveTo(1040.0f, 1000.0f);
    EXPECT_EQ(Record().jumps, std::vector<int>{12});
    // Moving the stored request time back ends the wait without sleeping. The second move above
    // fell inside it and added nothing, so the list grows from one 12 to two.
    Session().controlTimers.lastJumpPointRequest = GetTime() - 100000;
    MoveTo(1040.0f, 1000.0f);
    EXPECT_EQ(Record().jumps, (std::vector<int>{12, 12}));
}

TEST_F(PlayerMoveCollision, WalkingForwardTheControlStepStopsAtAWall) {
    // High above the zone's hills, where nothing but the wall is in the way.
    constexpr float kHeight = 5000.0f;
    // Scene z points down, so the wall's foot at -4800 is 200 below the player's feet and its top
    // at -5400 is 400 above them.
    AddWall(Wall("wall", {900.0f, 1030.0f, 0.0f}, {1100.0f, 1030.0f, 0.0f}, -kHeight + 200.0f, -kHeight - 400.0f));
    FreshPlayerSession();
    motion.x = 1000.0f;
    motion.y = 1000.0f;
    // The session borrows a pointer to the fixture's own motion, which dies with the test, so it
    // must be set back to null before the test ends.
    Session().records.motion = &motion;
    float furthest = motion.y;
    for (int frame = 0; frame < 20; ++frame) {
        motion.speed3 = 0.0f;
        StepForward(kHeight);
        furthest = std::max(furthest, motion.y);
    }
    Session().records.motion = nullptr;
    FreshPlayerSession();
    // The box reaches 14 ahead of the player; pressing on, each frame's move
    // is turned into a small step back out of the wall.
    EXPECT_GT(furthest, 1014.0f) << "the player walked up to the wall";
    EXPECT_LE(furthest, 1016.0f) << "the figure's box stays out of the wall";
    EXPECT_LT(motion.y, furthest);
    EXPECT_EQ(motion.leadingMotion, 0.0f);
    EXPECT_NEAR(motion.x, 1000.0f, 1e-3f);
}

TEST_F(PlayerMoveCollision, ALowCeilingTakesTheStepBackAndTheFixtureAboveIsKept) {
    // High above the zone's hills, under a roof facing down.
    constexpr float kHeight = 5000.0f;
    const struct Case {
        float roofAboveFeet;
        bool moved;
    } cases[] = {{75.0f, false}, {200.0f, true}};
    CreatePickers();
    for (const Case& c : cases) {
        // The triangle covers (1000, 1000), since 1000 + 1000 is below 4000. Its height is the
        // feet's plus 75 or 200, negated for the scene.
        const std::vector<NiVec3> corners = {{0.0f, 0.0f, -kHeight - c.roofAboveFeet},
                                             {4000.0f, 0.0f, -kHeight - c.roofAboveFeet},
                                             {0.0f, 4000.0f, -kHeight - c.roofAboveFeet}};
        const std::uint16_t triangle[] = {0, 1, 2};
        ObjectRef<NiTriShape> roof = CreateTriShape(3, corners.data(), nullptr, nullptr, nullptr, 1, triangle);
        roof->SetName("Fixture00001 00007");
        fixtures->AddChild(roof);
        Rendering().scene->RunUpdate(0.0f, false);
        FreshPlayerSession();
        motion = PlayerMotion{};
        motion.x = 1000.0f;
        motion.y = 1000.0f;
        Session().records.motion = &motion;
        StepForward(kHeight);
        Session().records.motion = nullptr;
        FreshPlayerSession();
        fixtures->RemoveChild(roof);
        // The 7 comes from the second number in the roof's name and is kept even when the step is
        // taken back.
        EXPECT_EQ(motion.fixtureUnderPlayer, 7) << c.roofAboveFeet;
        EXPECT_EQ(motion.y != 1000.0f, c.moved) << c.roofAboveFeet;
        if (!c.moved) {
            EXPECT_EQ(motion.heightAboveGround, 0.0f);
        }
    }
    DestroyPickers();
}

// Two digits after "jump" are not enough; the three of "jump012" above give point 12.
TEST_F(PlayerMoveCollision, AQuadWithAShortJumpNameAsksForNothing) {
    AddWall(AcrossX("jump12"));
    MoveTo(1040.0f, 1000.0f);
    EXPECT_TRUE(Record().jumps.empty());
}

}  // namespace
