/*
 * Checks how movement turns into a posture, an action and a playback rate. The first test calls
 * the resolver directly with made-up input; the others build creatures, change the fields of their
 * objects or of the player's records, run the animation update and read back the object and its
 * figure's animation state. Updates take their time in tenths of a millisecond, and a last
 * argument of 2 stands for a figure in view. Requests for an action state go to a recorder instead
 * of the real setter, so they can be compared as a list.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_animation.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/figures/objects/object_posture.h"
#include "game/state/table/game_object_table.h"
#include "tests/game/figures/objects/animated_objects.h"

namespace {

TEST(ResolvePosture, MovementPicksThePostureAndItsAction)
{
    struct Case {
        const char* pcWhat;
        MovementInput kInput;
        Posture ePosture;
        int iAction;
        bool bCombat;
    };
    auto Moving = [](float fSpeed) {
        MovementInput kInput;
        kInput.fSpeed = fSpeed;
        return kInput;
    };
    // The input comes in by value, so setting the flag changes a copy and rows of the table cannot
    // affect one another.
    auto With = [](MovementInput kInput, bool MovementInput::*pbFlag) {
        kInput.*pbFlag = true;
        return kInput;
    };
    auto InMode = [](int iMode, float fSpeed) {
        MovementInput kInput;
        kInput.iMode = iMode;
        kInput.fSpeed = fSpeed;
        return kInput;
    };
    // The speed stays at its default here, so the walk expected of this input can come only from
    // the 500 ms countdown.
    MovementInput kCountdown;
    kCountdown.iCountdownMs = 500;
    // Rows differ from a neighbour in one input where a rule is at stake: 300 without the flag
    // stays a run with action 2, while 251 with it becomes the fast run with action 126. The mode
    // outranks the speed, as the seated row shows: at speed 90, which would be a run in mode 0, it
    // still gives action 8.
    const Case kCases[] = {
        {"walk", Moving(40.0f), kWalkPosture, 0, false},
        {"run from 86", Moving(86.0f), kRunPosture, 2, false},
        {"fast run needs the alternate model", Moving(300.0f), kRunPosture, 2, false},
        {"fast run", With(Moving(251.0f), &MovementInput::bFastRunAllowed), kFastRunPosture, 126, false},
        {"backward", Moving(-30.0f), kBackwardPosture, 1, false},
        {"a running countdown walks", kCountdown, kWalkPosture, 0, false},
        {"a deep creature swims", With(Moving(40.0f), &MovementInput::bSubmergedCreature), kSwimPosture, 28, false},
        {"turning left", With(Moving(0.0f), &MovementInput::bTurnLeft), kTurnLeftPosture, 11, false},
        {"turning right", With(Moving(0.0f), &MovementInput::bTurnRight), kTurnRightPosture, 12, false},
        {"special stand", With(Moving(0.0f), &MovementInput::bSpecialStand), kSpecialStandPosture, 20, false},
        {"a deep creature floats", With(Moving(0.0f), &MovementInput::bSubmergedCreature), kSwimPosture, 28, false},
        {"idle", Moving(0.0f), kIdlePosture, 8, false},
        {"unarmed stance", With(Moving(0.0f), &MovementInput::bWeaponsDrawn), kCombatPosture, 4, true},
        {"seated", InMode(kSeatedMode, 90.0f), kSeatedPosture, 8, false},
        {"swim mode", InMode(1, 0.0f), kSwimPosture, 28, false},
        {"jump mode", InMode(2, 40.0f), kJumpPosture, 5, false},
        {"climb mode", InMode(7, 10.0f), kClimbPosture, 10, false},
        {"free height", InMode(kFreeHeightMode, 0.0f), kAirPosture, 2, false},
        {"dead mode", InMode(11, 0.0f), kDeadPosture, 9, false},
        {"mode 6 moves like mode 0", InMode(6, 100.0f), kRunPosture, 2, false},
    };
    // A default object carries no weapon, which is why the drawn-weapons row expects action 4 and
    // why that row alone sets bCombat.
    const GameObject kUnarmed;
    for (const Case& kCase : kCases) {
        const PostureStep kStep = ResolvePosture(kCase.kInput, kUnarmed);
        EXPECT_EQ(kStep.ePosture, kCase.ePosture) << kCase.pcWhat;
        EXPECT_EQ(kStep.iAction, kCase.iAction) << kCase.pcWhat;
        EXPECT_EQ(kStep.bCombat, kCase.bCombat) << kCase.pcWhat;
    }
}

// The action states the figure update asks of the client's setter.
std::vector<std::pair<int, int>>& AskedActionStates()
{
    // The list lives in a function because the recorder is a plain function and cannot hold a
    // reference to the fixture. It outlasts a single test, so the fixture has to empty it before
    // use.
    static std::vector<std::pair<int, int>> kAsked;
    return kAsked;
}

// Notes the request and reports 1 without touching the object, so the object does not really enter
// the state it was asked to take.
int RecordActionState(int object, int state)
{
    AskedActionStates().emplace_back(object, state);
    return 1;
}

class FigurePostures : public AnimatedObjects {
protected:
    void SetUp() override
    {
        AnimatedObjects::SetUp();
        AskedActionStates().clear();
        // Installed after the base setup and the clearing, so the list starts with what the test
        // itself causes.
        SetActionStateSetter(RecordActionState);
    }
    void TearDown() override
    {
        // The setter is global, so it is taken out before the objects go; otherwise later tests
        // would go on filling this list.
        SetActionStateSetter(nullptr);
        AnimatedObjects::TearDown();
    }
    // Looks the state up again on each call and dereferences it unchecked, so the object must
    // already have a built figure.
    FigureAnimState& State(std::int32_t id) { return *GetFigureAnimState(GetGameObject(id).figureId); }
};

TEST_F(FigurePostures, TurningInPlacePlaysTheTurnsAtTheirFixedPace)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    // A turn needs a rate as well as a heading to reach; the end of this test sets the rate to 0
    // to show it.
    kObject.turnRate = 400;
    struct Case {
        int iHeading, iTarget;
        Posture ePosture;
        int iAction;
    };
    // The turn goes the shorter way round. From 100 to 4000 is 3900 upwards but much less down
    // through 0, so it is a left turn; from 4000 to 50 the short way passes the wrap upwards, so
    // it is a right turn although the number falls.
    for (const Case& kCase : {Case{0, 300, kTurnRightPosture, 12}, Case{100, 4000, kTurnLeftPosture, 11},
                              Case{4000, 50, kTurnRightPosture, 12}}) {
        kObject.heading = static_cast<std::int16_t>(kCase.iHeading);
        kObject.targetHeading = static_cast<std::int16_t>(kCase.iTarget);
        UpdateGameObjectAnimations(id, kFrameTicks, 2);
        EXPECT_EQ(kObject.lastPosture, kCase.ePosture) << kCase.iHeading << " to " << kCase.iTarget;
        EXPECT_EQ(kObject.baseAction, kCase.iAction);
        EXPECT_EQ(State(id).eRateMode, AnimRateMode::Speed);
        // Equal lower and upper limits leave one possible value, which is what fixes the pace of
        // the turn.
        EXPECT_EQ(State(id).iMinV, 80);
        EXPECT_EQ(State(id).iMaxV, 80);
        EXPECT_EQ(State(id).iReferenceR, 75) << "the model row's turn percentage is not read";
    }
    // The last case left the heading at 4000 and the target at 50, so the two still differ; the
    // missing rate alone brings back the idle posture.
    kObject.turnRate = 0;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kIdlePosture);
}

// The player's own figure follows the player's movement mode and motion
// record rather than its object's words.
TEST_F(FigurePostures, ThePlayersFigureClimbsAndSwimsByItsMovementMode)
{
    const std::int32_t id = BuiltCreature(0.0f);
    // From here on the creature counts as the player's own figure, and the update reads player_
    // and motion_ for it.
    player_.ownObjectId = id;
    GameObject& kObject = GetGameObject(id);
    kObject.speed = 200.0f;  // ignored for the player's own figure
    player_.movementMode = kModeClimbing;
    motion_.speed1 = 20.0f;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kClimbPosture);
    EXPECT_EQ(kObject.baseAction, 10);
    EXPECT_EQ(State(id).eRateMode, AnimRateMode::SecondSpeed);
    // The 20 is the value of speed1 in the motion record; the object's own 200 would show here if
    // it were used.
    EXPECT_EQ(State(id).iSpeedW, 20);

    player_.movementMode = kModeSwimming;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kSwimPosture);
    EXPECT_EQ(kObject.baseAction, 28);
    EXPECT_EQ(State(id).eRateMode, AnimRateMode::Swim);
    EXPECT_EQ(State(id).iMinV, 50);
    EXPECT_EQ(State(id).iMaxV, 300);

    player_.movementMode = kModeNormal;
    motion_.speed1 = -40.0f;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kBackwardPosture);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    // The speed of -40 is slower than the backward limit and is raised in size to -50. It is read
    // after a second update, when the backward posture is already in place.
    EXPECT_EQ(State(id).iSpeedV, -50) << "backing up is held to its limits";
}

TEST_F(FigurePostures, TheAlternateModelRunsFastAboveTwoHundredAndFifty)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    // The fast run takes both the alternate model and a speed above 250; 260 passes, and 250 is
    // also the reference and the lower limit of its rate.
    kObject.specialModel = 1;
    kObject.speed = 260.0f;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kFastRunPosture);
    EXPECT_EQ(kObject.baseAction, 126);
    EXPECT_EQ(State(id).iReferenceR, 250);
    EXPECT_EQ(State(id).iMinV, 250);
    // Speed and model stay as they were, so the drop to the ordinary run is the work of this flag.
    kObject.swimming = 1;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kRunPosture) << "not while under water";
}

TEST_F(FigurePostures, ACountdownKeepsAJustMovedObjectWalkingUntilItRunsOut)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    kObject.snapDelay = 500;
    // The countdown is in milliseconds and the update in tenths of them: 2000 / 10 = 200, and 500
    // - 200 leaves 300.
    UpdateGameObjectAnimations(id, 2000, 2);  // 200 ms
    EXPECT_EQ(kObject.lastPosture, kWalkPosture);
    EXPECT_EQ(kObject.snapDelay, 300);
    // This takes off 400 ms with 300 left, so the plain difference would be -100.
    UpdateGameObjectAnimations(id, 4000, 2);
    EXPECT_EQ(kObject.snapDelay, 0) << "floored at 0";
    // The idle posture is checked one update later, when the countdown is already 0 at the start
    // of the update.
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.lastPosture, kIdlePosture);
}

// A rider sits in the mounted action state and plays the riding action at
// its mount's pace; the mount plays it too.
TEST_F(FigurePostures, ARiderRidesAtItsMountsPace)
{
    const std::int32_t mount = BuiltCreature(60.0f);
    const std::int32_t rider = BuiltCreature(50.0f);
    // Gives the mount a known idle animation first. It gets no update of its own after this, so
    // its later walk must come from the update of the rider.
    UpdateGameObjectAnimations(mount, kFrameTicks, 2);
    ASSERT_EQ(State(mount).iCurrentId, kIdle);
    GameObject& kRider = GetGameObject(rider);
    kRider.mountId = static_cast<std::int16_t>(mount);
    GetGameObject(mount).speed = 400.0f;
    UpdateGameObjectAnimations(rider, kFrameTicks, 2);
    EXPECT_EQ(kRider.lastPosture, kSeatedPosture);
    const std::vector<std::pair<int, int>> kMounted = {{rider, 24}};
    // Comparing the whole list shows both that the rider asked once and that no state was asked
    // for the mount.
    EXPECT_EQ(AskedActionStates(), kMounted) << "the rider enters the mounted action state once";
    EXPECT_EQ(kRider.baseAction, GetRidingAction(rider));
    EXPECT_EQ(GetRidingAction(rider), 71);
    EXPECT_EQ(State(rider).eRateMode, AnimRateMode::MountSpeed);
    EXPECT_FLOAT_EQ(State(rider).fSpeedS, 400.0f);
    EXPECT_TRUE(State(rider).bVariantB);
    EXPECT_EQ(State(mount).iCurrentId, kWalk) << "the mount plays the rider's action (the demo's action 0)";

    // Starts a one-shot on the rider, then gives the rider itself a speed of 60, above the limit
    // of 50. The cut shows as a time of 1000 in the animation state, and after one more update
    // lastPosture is no longer -1.
    ASSERT_EQ(GameObjectPlayAnimation(rider, 4, 0, 0, 1), 1);
    kRider.speed = 60.0f;
    UpdateGameObjectAnimations(rider, kFrameTicks, 2);
    EXPECT_FLOAT_EQ(State(rider).fTime, 1000.0f) << "moving faster than 50 cuts a rider's one-shot";
    UpdateGameObjectAnimations(rider, kFrameTicks, 2);
    EXPECT_NE(kRider.lastPosture, -1);
}

TEST_F(FigurePostures, GoingUnderWaterRestartsTheBaseActionOrEndsAOneShot)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    kObject.speed = 40.0f;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    // Runs the walk on by 300 ms so that a restart can be seen: one frame after it the time is
    // about 0.0166 s, below the 0.05 checked further down.
    UpdateGameObjectAnimations(id, 3000, 2);
    ASSERT_GT(State(id).fTime, 0.0f);
    kObject.swimming = 1;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_TRUE(State(id).bVariantA);
    EXPECT_EQ(kObject.baseAction, 0) << "the walk starts again";
    EXPECT_LT(State(id).fTime, 0.05f);

    ASSERT_EQ(GameObjectPlayAnimation(id, 4, 0, 5000, 1), 1);
    // This time the object comes out of the water, so a change of the flag in either direction
    // interrupts what is playing.
    kObject.swimming = 0;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.baseAction, 13) << "a one-shot gives way to action 13";
    EXPECT_EQ(kObject.lastPosture, -2) << "and ends at once";
}

TEST_F(FigurePostures, FiguresInViewArePosedOnEveryPathAndFarVisibleOnesAnimateEveryFrame)
{
    const std::int32_t id = BuiltCreature(3000.0f);
    // With a frame number one past the object's id and a cycle of 8, this far object is not due,
    // so its ticks go into the accumulator instead of the animation.
    SetAnimationFrame(static_cast<std::uint32_t>(id) + 1, 8);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetGameObject(id).animAccumulator, kFrameTicks) << "skipped";
    EXPECT_EQ(FiguresPosedThisFrame(), 1) << "a skipped figure in view is still posed";
    // The argument 1 means out of view; the count of posed figures stays at the 1 from the call
    // before.
    UpdateGameObjectAnimations(id, kFrameTicks, 1);
    EXPECT_EQ(FiguresPosedThisFrame(), 1) << "out of view it is not";

    // The frame number is unchanged, so the object is still not due; the flag alone makes it
    // animate and use up its stored ticks.
    GetGameObject(id).largeObject = 1;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetGameObject(id).animAccumulator, 0) << "far-visible figures animate every frame";
    // Cleared again so that the next result rests on freeVertical by itself.
    GetGameObject(id).largeObject = 0;
    GetGameObject(id).freeVertical = 1;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetGameObject(id).animAccumulator, 0) << "so do figures moving in height";
}

TEST_F(FigurePostures, AnObjectOnTheGroundOrOnAStructureCountsAsOnTheGround)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    struct Case {
        float fHeight;
        std::int16_t iStructure;
        bool bOnGround;
    };
    // A height of 8.0 still counts as ground and 8.5 does not; below the floor counts too. On a
    // structure the height no longer matters, as the 40.0 shows.
    for (const Case& kCase : {Case{8.0f, 0, true}, Case{-3.0f, 0, true}, Case{8.5f, 0, false}, Case{40.0f, 1, true}}) {
        kObject.heightAboveFloor = kCase.fHeight;
        kObject.onWaterStructure = kCase.iStructure;
        EXPECT_EQ(IsOnGroundForAnimation(id), kCase.bOnGround) << kCase.fHeight;
        // The update must copy the same answer into the figure's state, so both places are
        // compared for each height.
        UpdateGameObjectAnimations(id, kFrameTicks, 2);
        EXPECT_EQ(State(id).bOnGround, kCase.bOnGround) << kCase.fHeight;
    }
}

}  // namespace
