/*
 * Checks what changing an object's action state, combat stance and display bits does to its record
 * and to the animation, plate, emitter and figure calls that follow. The tests add an object of a
 * chosen kind, set the fields that matter by hand, call one setter and read back the record or the
 * recorded calls. The recorders keep a running count and the last arguments, so an expected count
 * includes the calls made earlier in the same test unless the test clears the recorder first.
 */
#include <gtest/gtest.h>

#include "client/state/object_state.h"
#include "game/state/records/game_records.h"
#include "sound/system/sound_system.h"
#include "tests/client/session/object_helpers_fixture.h"
#include "tests/game/figures/support/recorded_figure_calls.h"

namespace {

using ObjectState = ObjectHelpersTest;

// The row the plate tests fill in themselves; an object is tied to it through monsterId.
constexpr int kMonster = 40;
constexpr int kSizeColumn = 14;
// One test leaves this column unset and expects an unmoved plate, so a value written by another
// test must not survive into it.
constexpr int kCombatPlateColumn = 35;

TEST_F(ObjectState, OneShotActionPlaysItsAnimationOnceAndLeavesStateZero) {
    const int object = AddObject(kPlayerFigureKind, 7);
    // A non-zero start shows that the 0 below comes from the call and is not just the value a new
    // object has.
    Object(object).posture = 5;

    // State 23 is not stored as a posture: the posture drops to 0 and action23Flag remembers that
    // the one-shot has run.
    SetObjectActionState(object, 23);
    EXPECT_EQ(Object(object).posture, 0);
    EXPECT_EQ(Object(object).action23Flag, 1);
    // The flag is still set, so the repeat plays nothing and the count stays at 1.
    SetObjectActionState(object, 23);
    EXPECT_EQ(Object(object).posture, 0);
    EXPECT_EQ(RecordedAnimationPlays().count, 1);
    EXPECT_EQ(RecordedAnimationPlays().lastKind, 19);
    EXPECT_EQ(RecordedAnimationPlays().lastObject, object);

    // Any other state ends the one-shot, so the next 23 plays again.
    SetObjectActionState(object, 3);
    EXPECT_EQ(Object(object).action23Flag, 0);
    EXPECT_EQ(Object(object).posture, 3);
    SetObjectActionState(object, 23);
    EXPECT_EQ(RecordedAnimationPlays().count, 2);
}

TEST_F(ObjectState, LeavingARunWhileStandingPlaysTheStopAnimation) {
    struct Case {
        float speed;
        int newState;
        int plays;
    };
    // Only standing still and going to state 0 plays the animation. Staying in state 2 or still
    // moving at 120 plays none.
    const Case cases[] = {{0.0f, 0, 1}, {0.0f, 2, 0}, {120.0f, 0, 0}};
    for (const Case& c : cases) {
        // The count is compared with 0 or 1 in each case, so it must not carry over from the case
        // before.
        RecordedAnimationPlays() = AnimationPlayCalls{};
        const int object = AddObject(kCreatureKind, 9);
        // Posture 2 is the run that the call leaves.
        Object(object).posture = 2;
        Object(object).speed = c.speed;
        SetObjectActionState(object, c.newState);
        EXPECT_EQ(RecordedAnimationPlays().count, c.plays) << "speed " << c.speed << " state " << c.newState;
        if (c.plays == 1) {
            EXPECT_EQ(RecordedAnimationPlays().lastKind, 6);
        }
        EXPECT_EQ(Object(object).posture, c.newState);
    }
}

TEST_F(ObjectState, PlateHeightFollowsTheNewState) {
    const int object = AddObject(kCreatureKind, 8);
    // Cleared after the object is added, so the count of 1 can only come from the state change.
    RecordedPlateHeightCalls() = PlateHeightCalls{};
    SetObjectActionState(object, 5);
    EXPECT_EQ(RecordedPlateHeightCalls().count, 1);
    EXPECT_EQ(RecordedPlateHeightCalls().lastObject, object);
    // The plate height is worked out with the posture being entered, 5, not the one being left.
    EXPECT_EQ(RecordedPlateHeightCalls().lastPosture, 5);
    SetObjectActionState(object, 0);
    EXPECT_EQ(RecordedPlateHeightCalls().lastPosture, 0);
}

TEST_F(ObjectState, TerrainOnlyObjectsDoNotTakeStateOne) {
    const int object = AddObject(kCreatureKind, 9);
    Object(object).terrainOnly = 1;
    SetObjectActionState(object, 1);
    // State 1 is refused while terrainOnly is set; the same request goes through once the flag is
    // cleared.
    EXPECT_EQ(Object(object).posture, 0);
    Object(object).terrainOnly = 0;
    SetObjectActionState(object, 1);
    EXPECT_EQ(Object(object).posture, 1);
}

TEST_F(ObjectState, StatesOtherThanMountedEndTheMountOrTheSeat) {
    const int rider = AddObject(kPlayerFigureKind, 10);
    const int mount = AddObject(kCreatureKind, 11);
    // The link is kept on both sides, mountId on the rider and riderId on the mount, as 16-bit
    // object numbers.
    Object(rider).mountId = static_cast<std::int16_t>(mount);
    Object(rider).vehicleId = 30;
    Object(rider).seatIndex = 2;
    Object(mount).riderId = static_cast<std::int16_t>(rider);

    // State 24 is the one that keeps the mount, so the link must survive this call.
    SetObjectActionState(rider, 24);
    EXPECT_EQ(Object(rider).mountId, mount);
    EXPECT_EQ(Object(rider).posture, 24);

    // The mount goes first; the seat stays until the next state.
    SetObjectActionState(rider, 0);
    EXPECT_EQ(Object(rider).mountId, 0);
    // Both ends are cleared by the one call; otherwise the mount would still name a rider that has
    // left it.
    EXPECT_EQ(Object(mount).riderId, 0);
    EXPECT_EQ(Object(rider).vehicleId, 30);
    // The rider is already in state 0, yet the call is not skipped as unchanged: with the mount
    // gone, it now clears the vehicle and the seat.
    SetObjectActionState(rider, 0);
    EXPECT_EQ(Object(rider).vehicleId, 0);
    EXPECT_EQ(Object(rider).seatIndex, 0);

    // A rider still waiting for its mount (-1) leaves no other object touched.
    Object(rider).mountId = -1;
    SetObjectActionState(rider, 0);
    EXPECT_EQ(Object(rider).mountId, 0);
}

TEST_F(ObjectState, CombatStanceSwitchesOnlyOnChange) {
    const int object = AddObject(kPlayerFigureKind, 12);
    SetObjectCombatStance(object, true);
    EXPECT_EQ(Object(object).combatStance, 1);
    // Entering the stance sets the lowest emitter flag of a player figure.
    EXPECT_EQ(GetEmitterFlags(object) & 1u, 1u);

    // Already in stance: nothing happens, not even the emitter flag.
    ClearEmitterFlags(object, 1);
    SetObjectCombatStance(object, true);
    EXPECT_EQ(GetEmitterFlags(object) & 1u, 0u);

    // The flag was cleared by hand above, so it is set again to give leaving the stance something
    // to clear.
    SetEmitterFlags(object, 1);
    SetObjectCombatStance(object, false);
    EXPECT_EQ(Object(object).combatStance, 0);
    EXPECT_EQ(GetEmitterFlags(object) & 1u, 0u);
    SetObjectCombatStance(object, false);
    EXPECT_EQ(Object(object).combatStance, 0);
}

// The stance picks the column and scalePercent scales it: column 35 in the stance, column 14 out
// of it.
TEST_F(ObjectState, CombatStanceMovesThePlateByTheMonsterRowAndScale) {
    MonsterRecordTable()[kMonster].column[kSizeColumn] = 80;
    MonsterRecordTable()[kMonster].column[kCombatPlateColumn] = 120;
    const int object = AddObject(kCreatureKind, 13);
    Object(object).monsterId = kMonster;
    Object(object).scalePercent = 150;
    Object(object).figureId = 31;
    Object(object).namePlate = 5;

    SetObjectCombatStance(object, true);
    // 120 * 150 / 100 = 180.
    EXPECT_EQ(Object(object).plateHeight, 180);
    EXPECT_EQ(RecordedFigureDisplayCalls().lastOffsetFigure, 31);
    EXPECT_FLOAT_EQ(RecordedFigureDisplayCalls().lastOffsetHeight, 180.0f);

    SetObjectCombatStance(object, false);
    // 80 * 150 / 100 = 120. That this equals the unscaled value of the other column is chance.
    EXPECT_EQ(Object(object).plateHeight, 120);
    EXPECT_FLOAT_EQ(RecordedFigureDisplayCalls().lastOffsetHeight, 120.0f);
    // One offset call for each of the two switches.
    EXPECT_EQ(RecordedFigureDisplayCalls().offsetHeightCalls, 2);
    // A creature's stance never touches an emitter.
    EXPECT_EQ(GetEmitterFlags(object), 0u);
}

TEST_F(ObjectState, PlateHeightIsStoredButNotAppliedWithoutPlateOrFigure) {
    MonsterRecordTable()[kMonster].column[kSizeColumn] = 80;
    MonsterRecordTable()[kMonster].column[kCombatPlateColumn] = 120;
    const int object = AddObject(kCreatureKind, 14);
    Object(object).monsterId = kMonster;
    Object(object).scalePercent = 100;
    // The figure is set but namePlate is not, which is enough to hold back the offset call while
    // the height is still stored.
    Object(object).figureId = 31;

    SetObjectCombatStance(object, true);
    EXPECT_EQ(Object(object).plateHeight, 120);
    EXPECT_EQ(RecordedFigureDisplayCalls().offsetHeightCalls, 0);
}

TEST_F(ObjectState, WithoutACombatPlateHeightThePlateStays) {
    MonsterRecordTable()[kMonster].column[kSizeColumn] = 80;
    const int object = AddObject(kCreatureKind, 15);
    Object(object).monsterId = kMonster;
    Object(object).scalePercent = 100;
    // 66 differs from the 80 in the size column, so a write on leaving the stance would show as
    // well.
    Object(object).plateHeight = 66;

    SetObjectCombatStance(object, true);
    SetObjectCombatStance(object, false);
    EXPECT_EQ(Object(object).plateHeight, 66);
}

TEST_F(ObjectState, DisplayBitsSwitchRenderModesOnChangeOrForce) {
    const int object = AddObject(kPlayerFigureKind, 16);
    Object(object).figureId = 44;
    // A reference to the live recorder, so the counts below run on through the whole test: 1, 1,
    // 3, 5.
    const FigureDisplayCalls& calls = RecordedFigureDisplayCalls();

    SetObjectStateBits(object, 1, 0, false);
    EXPECT_EQ(calls.renderModeCalls, 1);
    EXPECT_EQ(calls.lastRenderFigure, 44);
    // The add value is 1 when a mode is switched on and 0 when it is switched off; the mode number
    // matches the display bit.
    EXPECT_EQ(calls.lastRenderAdd, 1);
    EXPECT_EQ(calls.lastRenderMode, 1);
    EXPECT_EQ(Object(object).displayBit1, 1);

    SetObjectStateBits(object, 1, 0, false);
    EXPECT_EQ(calls.renderModeCalls, 1);

    // Force re-applies both bits, each in its own direction.
    SetObjectStateBits(object, 1, 0, true);
    EXPECT_EQ(calls.renderModeCalls, 3);
    // Bit 1 is applied first and bit 2 last, so the last call seen is mode 2 being switched off.
    EXPECT_EQ(calls.lastRenderAdd, 0);
    EXPECT_EQ(calls.lastRenderMode, 2);

    // Both bits change here, so two calls follow without force and the count goes from 3 to 5.
    SetObjectStateBits(object, 0, 1, false);
    EXPECT_EQ(calls.renderModeCalls, 5);
    EXPECT_EQ(calls.lastRenderAdd, 1);
    EXPECT_EQ(calls.lastRenderMode, 2);
    EXPECT_EQ(Object(object).displayBit1, 0);
    EXPECT_EQ(Object(object).displayBit2, 1);
}

TEST_F(ObjectState, SpecialPoseStoresBitsWithoutTouchingTheFigure) {
    const int object = AddObject(kPlayerFigureKind, 17);
    // With displayState 2 even force makes no render mode call, but the bits are stored all the
    // same.
    Object(object).displayState = 2;
    EXPECT_EQ(SetObjectStateBits(object, 1, 1, true), 1);
    EXPECT_EQ(RecordedFigureDisplayCalls().renderModeCalls, 0);
    EXPECT_EQ(Object(object).displayBit1, 1);
    EXPECT_EQ(Object(object).displayBit2, 1);
}

}  // namespace
