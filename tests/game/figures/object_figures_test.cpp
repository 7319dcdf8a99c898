/*
 * Checks how game objects get, animate and lose their figures. A typical test puts a creature in
 * the object table, gives it a figure by queueing and then building it, changes fields such as
 * speed, held items or seat, and runs UpdateGameObjectAnimations before reading the result. That
 * result is either the object's baseAction or the animation id the figure is playing, and the two
 * are numbered differently. Update times are in ticks, ten to a millisecond. The object table,
 * item records and world node are shared state, so set-up comes before the build or update that
 * reads it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_render_mode.h"
#include "game/figures/objects/horse_figure.h"
#include "game/figures/objects/object_animation.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/placement/seat_pose.h"
#include "game/figures/templates/figure_template.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_records.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_set.h"
#include "platform/runtime/crt_rand.h"
#include "tests/game/figures/objects/animated_objects.h"
#include "tests/support/whole_world_zone.h"

namespace {

class ObjectFigures : public AnimatedObjects {
protected:
    // Enters a creature at distance x along one axis and returns its id. The figure is not built
    // here: a caller that needs one goes on to QueueFigureBuild and BuildQueuedFigure. Fields the
    // build reads, such as opacity, can therefore still be set after this returns.
    std::int32_t Creature(float x, int iModel = kDemoFigure)
    {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        GameObject& kObject = GetGameObject(id);
        kObject.nifModel = iModel;
        kObject.x = x;
        EXPECT_EQ(GameObjectEnterWorld(id), 1);
        return id;
    }
};

TEST_F(ObjectFigures, CreaturesAreBuiltOnePerFrameNearestFirst)
{
    const std::int32_t far = Creature(900.0f);
    const std::int32_t near = Creature(100.0f);
    EXPECT_EQ(GetGameObject(near).figureId, 0) << "creatures wait for the deferred build";
    // The queue holds a single candidate. The far creature takes the empty place, the near one
    // (100 against 900) pushes it out, and the far one is then refused. The loser is not
    // remembered, which is why the second BuildQueuedFigure below finds nothing to do and returns
    // 0.
    EXPECT_EQ(QueueFigureBuild(far), 1);
    EXPECT_EQ(QueueFigureBuild(near), 1);
    EXPECT_EQ(QueueFigureBuild(far), 0) << "only a strictly nearer object takes the place";
    EXPECT_EQ(BuildQueuedFigure(), 1);
    EXPECT_NE(GetGameObject(near).figureId, 0);
    EXPECT_EQ(GetGameObject(far).figureId, 0);
    EXPECT_EQ(BuildQueuedFigure(), 0);
    EXPECT_EQ(GetFigureAnimState(GetGameObject(near).figureId)->iCurrentId, kIdle) << "a standing creature idles";

    RemoveGameObject(near);
    EXPECT_EQ(CountFigures(), 0) << "removing the object frees its figure";
}

TEST_F(ObjectFigures, AFigureThatCannotBeBuiltIsNeverOfferedAgain)
{
    // Figure number 99 cannot be built in this set, so the object enters the world normally and
    // the failure only shows at the build.
    const std::int32_t broken = Creature(10.0f, 99);
    EXPECT_EQ(QueueFigureBuild(broken), 1);
    // The 1 means that a queued object was taken, not that a figure came out of it; figureId stays
    // 0. The refusal afterwards keeps a broken object, which at distance 10 would often be the
    // nearest, from holding the single place again and again.
    EXPECT_EQ(BuildQueuedFigure(), 1);
    EXPECT_EQ(GetGameObject(broken).figureId, 0);
    EXPECT_EQ(QueueFigureBuild(broken), 0);
}

TEST_F(ObjectFigures, MovingCreaturesWalkAndRun)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    ASSERT_NE(kObject.figureId, 0);
    // The state belongs to the figure, so one pointer serves for all the steps as long as the
    // figure is not destroyed.
    FigureAnimState* pkState = GetFigureAnimState(kObject.figureId);
    struct Step {
        float fSpeed;
        int iAnimation;
    };
    // The change from walk to run lies somewhere between 40 and 120. The negative speed shows that
    // moving backwards counts as walking and not as standing.
    for (const Step& kStep : {Step{40.0f, kWalk}, Step{120.0f, kRun}, Step{0.0f, kIdle}, Step{-30.0f, kWalk}}) {
        kObject.speed = kStep.fSpeed;
        UpdateGameObjectAnimations(id, kFrameTicks, 2);
        EXPECT_EQ(pkState->iCurrentId, kStep.iAnimation) << kStep.fSpeed;
    }
    // The first update switches from the walk of the last step to the run, and only the second is
    // measured, so the change of animation does not disturb the difference. The expected advance
    // is the frame's 0.0166 s times speed / 150, which at speed 150 is a factor of 1.
    kObject.speed = 150.0f;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    const float fBefore = pkState->fTime;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_NEAR(pkState->fTime - fBefore, 0.0166f * 150.0f / 150.0f, 1e-4f) << "the run follows the speed";
}

// Standing with weapons drawn plays the combat table's stance of the weapon
// kind in the right active slot, else the left; moving leaves the stance
// flag alone.
TEST_F(ObjectFigures, StandingWithWeaponsDrawnPlaysTheWeaponsStance)
{
    constexpr int kWeaponKindColumn = 15;
    constexpr int kFirstItemRow = 3000;
    // Rows 3000, 3001 and 3002 get the weapon kinds 3, 2 and 9. Held items are given as row
    // numbers, so the stance is found by going from the active slot to the item's row and from
    // there to its kind.
    const int aiKinds[] = {3, 2, 9};
    for (int i = 0; i < 3; ++i)
        ObjectRecordTable()[static_cast<std::size_t>(kFirstItemRow + i)].column[kWeaponKindColumn] = aiKinds[i];
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    kObject.combatStance = 1;
    // The active slots are indices into heldItems: the right hand uses entry 0 and the left hand
    // entry 1, matching the two assignments in the loop.
    kObject.activeSlotA = 0;
    kObject.activeSlotB = 1;
    struct Case {
        int iRight, iLeft, iAction;
    };
    // Empty hands give stance 4. With both hands filled the right one decides, so kind 3 gives 6
    // although the left holds kind 2. With the right hand empty the left one's kind 2 gives 5.
    // Kind 9 has no stance of its own and falls back to 4.
    for (const Case& kCase : {Case{0, 0, 4}, Case{kFirstItemRow, kFirstItemRow + 1, 6}, Case{0, kFirstItemRow + 1, 5},
                              Case{kFirstItemRow + 2, 0, 4}}) {
        kObject.heldItems[0] = kCase.iRight;
        kObject.heldItems[1] = kCase.iLeft;
        // Walking between the cases makes the following stop a change of posture, so the stance is
        // chosen afresh for the items now held.
        kObject.speed = 40.0f;
        UpdateGameObjectAnimations(id, kFrameTicks, 2);
        EXPECT_EQ(GetFigureAnimState(kObject.figureId)->iCurrentId, kWalk);
        EXPECT_EQ(kObject.combatStance, 1) << "walking keeps the weapons drawn";
        kObject.speed = 0.0f;
        UpdateGameObjectAnimations(id, kFrameTicks, 2);
        EXPECT_EQ(kObject.baseAction, kCase.iAction) << kCase.iRight << " " << kCase.iLeft;
        EXPECT_EQ(kObject.baseActionCombat, 1);
    }
    // The last case left baseAction at 4, yet the figure plays its idle: the action number is
    // mapped to whatever animation the demo figure has for it.
    EXPECT_EQ(GetFigureAnimState(kObject.figureId)->iCurrentId, kIdle) << "the demo's unarmed stance";
    kObject.heldItems[0] = kFirstItemRow;
    // Clearing the remembered posture does the job of the walk in the loop. The object keeps
    // standing, and the update still picks a stance for the newly held item.
    kObject.lastPosture = 0;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetFigureAnimState(kObject.figureId)->iCurrentId, 4) << "the demo's attack serves as stance 6";
    kObject.combatStance = 0;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.baseAction, 8) << "sheathed, the figure idles";
    EXPECT_EQ(kObject.baseActionCombat, 0);
    ClearGameRecords();
}

// Each idle period either idles on or plays one of the fidgets 13-15; a
// fidget returns to the idle at its end, and never follows the period right
// after one.
TEST_F(ObjectFigures, IdleFiguresFidgetNowAndThen)
{
    // A fixed seed makes the sequence of idles and fidgets repeatable, so the counts at the end do
    // not vary from run to run.
    CrtSrand(7);
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    FigureAnimState* pkState = GetFigureAnimState(kObject.figureId);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    ASSERT_EQ(kObject.baseAction, 8);
    std::vector<int> periods;
    for (int i = 0; i < 300; ++i) {
        // Length over rate gives the seconds one pass takes, and 10500 instead of 10000 ticks per
        // second overshoots it by 5 percent, so each update crosses the end of the period. It is
        // worked out anew each time because the animation playing may have changed.
        const int iPeriodTicks = static_cast<int>(pkState->fLength / pkState->fRate * 10500.0f);
        UpdateGameObjectAnimations(id, iPeriodTicks, 2);
        periods.push_back(kObject.baseAction);
    }
    int iFidgets = 0;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const int iAction = periods[i];
        ASSERT_TRUE(iAction == 8 || (iAction >= 13 && iAction <= 15)) << iAction;
        if (iAction == 8)
            continue;
        ++iFidgets;
        // The last two periods have no two successors to look at, so they are left out of the
        // spacing check.
        if (i + 2 < periods.size()) {
            EXPECT_EQ(periods[i + 1], 8) << "a fidget returns to the idle at " << i;
            EXPECT_EQ(periods[i + 2], 8) << "no fidget right after one at " << i;
        }
    }
    // With at least two idles after each fidget, 300 periods have room for about 100 fidgets. The
    // lower bound shows that fidgets do happen, and the upper one is a loose limit.
    EXPECT_GT(iFidgets, 30);
    EXPECT_LT(iFidgets, 150);
}

TEST_F(ObjectFigures, FarFiguresAnimateOnFewerFrames)
{
    struct Case {
        int iDistance;
        int iFps;
        int iInterval;
    };
    // The interval is the number of frames per animation update. It grows with distance, from 1 at
    // 100 to 4 at 8000 for 40 frames per second, and a low frame rate raises it for far figures:
    // 3000 gives 2 at 40 but 4 at 8. Near figures stay at 1 even when the rate is low.
    for (const Case& kCase : {Case{100, 40, 1}, Case{3000, 40, 2}, Case{5000, 40, 3}, Case{8000, 40, 4},
                              Case{3000, 8, 4}, Case{100, 8, 1}, Case{10, 2, 1}, Case{600, 15, 2}}) {
        EXPECT_EQ(AnimationFrameInterval(kCase.iDistance, kCase.iFps), kCase.iInterval)
            << kCase.iDistance << " at " << kCase.iFps;
    }
    const std::int32_t id = Creature(3000.0f);
    QueueFigureBuild(id);
    BuildQueuedFigure();
    // Whether a frame is due depends on the frame number together with the object's id, which
    // spreads the work of several figures over different frames. Here the number equal to the id
    // is due and the one after it is skipped.
    SetAnimationFrame(static_cast<std::uint32_t>(id) + 1, 8);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetGameObject(id).animAccumulator, kFrameTicks) << "a skipped frame keeps its time";
    SetAnimationFrame(static_cast<std::uint32_t>(id), 8);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    // The due frame uses up the time saved by the skipped one along with its own, so the animation
    // runs less often but not slower.
    EXPECT_EQ(GetGameObject(id).animAccumulator, 0);
}

TEST_F(ObjectFigures, APlacedFigureHangsUnderTheWorldNodeOfItsPosition)
{
    ObjectRef<NiNode> spWorld = new NiNode;
    // The world node and kind have to be set before the build, since that is when the figure is
    // attached to its parent.
    gspWorld = spWorld;
    WorldKind() = kCityWorld;
    const std::int32_t id = Creature(900.0f);
    QueueFigureBuild(id);
    BuildQueuedFigure();
    const int iFigure = GetGameObject(id).figureId;
    ASSERT_NE(iFigure, 0);
    EXPECT_EQ(GetFigureRoot(iFigure)->GetParent(), spWorld.Get()) << "a placed figure hangs in the world";
    EXPECT_FLOAT_EQ(GetFigureRoot(iFigure)->m_localTranslate.x, 900.0f);
    RemoveGameObject(id);
    EXPECT_EQ(spWorld->GetChildCount(), 0u) << "and leaves it with its object";
    // Both globals are put back so that figures built by later tests do not end up under this
    // node.
    WorldKind() = kNoWorld;
    gspWorld = nullptr;
}

TEST_F(ObjectFigures, OneShotsPlayTheirLengthAndQueuedActionsWaitForTheirDelay)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    ASSERT_NE(kObject.figureId, 0);
    FigureAnimState* pkState = GetFigureAnimState(kObject.figureId);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    ASSERT_EQ(pkState->iCurrentId, kIdle);

    // Action 0 is played for 100 ms under kind 5. The kind is a tag by which
    // GameObjectStopAnimation finds what to stop. The creature stands still, so a walk can only
    // come from this one-shot.
    ASSERT_EQ(GameObjectPlayAnimation(id, 0, 0, 100, 5), 1);
    EXPECT_EQ(pkState->iCurrentId, kWalk);
    UpdateGameObjectAnimations(id, 600, 2);  // 60 ms of the 100 requested
    EXPECT_EQ(pkState->iCurrentId, kWalk) << "the one-shot still plays";
    // This brings the total to 1200 ticks, or 120 ms, past the 100 requested. One further update
    // ends the one-shot and the next lets the posture choose the idle again.
    UpdateGameObjectAnimations(id, 600, 2);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);  // ends the one-shot
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(pkState->iCurrentId, kIdle) << "after its length the posture's action returns";

    // A minute's length rules out that the one-shot simply ran out in the two short updates below.
    ASSERT_EQ(GameObjectPlayAnimation(id, 0, 0, 60000, 7), 1);
    GameObjectStopAnimation(id, 7);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(pkState->iCurrentId, kIdle) << "stopping by kind ends the one-shot at the next update";

    EXPECT_EQ(GameObjectQueueAnimation(id, 0, 2, 0, 1, 0), 0) << "a delay of 0 is refused";
    // These fill the four entries with delays of 1000 to 1003 ms, far longer than the 60 ms that
    // pass below, so none of them can come due and be mistaken for the fifth.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(GameObjectQueueAnimation(id, 1000 + i, 0, 0, 1, 0), 1);
    ASSERT_EQ(GameObjectQueueAnimation(id, 50, 2, 0, 9, 0), 1);
    EXPECT_EQ(kObject.queuedActions[3].kind, 9) << "a fifth action replaces the fourth";
    EXPECT_EQ(kObject.queuedActions[3].delayMs, 50);
    UpdateGameObjectAnimations(id, 400, 2);
    EXPECT_EQ(pkState->iCurrentId, kIdle) << "40 ms of the 50 ms delay";
    UpdateGameObjectAnimations(id, 200, 2);
    EXPECT_EQ(pkState->iCurrentId, kRun) << "the queued action plays once its delay has run";
    // The three long-delayed entries of kind 1 are dropped by this call. The entry of kind 9 has
    // already played, so the whole queue reads 0, the value of a free entry.
    GameObjectStopAnimation(id, 1);
    for (const GameObject::QueuedAction& kEntry : kObject.queuedActions)
        EXPECT_EQ(kEntry.delayMs, 0) << "stopping by kind empties the queue of that kind";

    SetObjectDead(id);
    EXPECT_EQ(GameObjectPlayAnimation(id, 2, 0, 0, 1), 0) << "the dead play nothing";
    EXPECT_EQ(GameObjectQueueAnimation(id, 10, 2, 0, 1, 0), 0);
}

TEST_F(ObjectFigures, ATranslucentCreatureIsDrawnSeeThrough)
{
    const std::int32_t id = Creature(50.0f);
    // The opacity is set before the build, which picks the drawing mode from it. The resulting
    // flags equal those of render mode 0 in the next test.
    GetGameObject(id).opacity = 60;
    QueueFigureBuild(id);
    BuildQueuedFigure();
    const int iFigure = GetGameObject(id).figureId;
    ASSERT_NE(iFigure, 0);
    const auto* pkAlpha = static_cast<const NiAlphaProperty*>(GetFigureRoot(iFigure)->FindProperty(NiProperty::ALPHA));
    ASSERT_NE(pkAlpha, nullptr);
    EXPECT_EQ(pkAlpha->GetFlags(), 0x0061);
}

TEST_F(ObjectFigures, RenderModesPutTheirPropertiesOnTheRoot)
{
    const int iFigure = CreateFigure(kDemoFigure, 1.0f, false, 0, 0);
    ASSERT_NE(iFigure, 0);
    NiNode* pkRoot = GetFigureRoot(iFigure);
    struct Case {
        int iMode;
        std::uint16_t usAlpha;
        std::uint8_t ucReference;
        bool bZBuffer;
    };
    // Modes 4 and 5 are the ones that test alpha against a non-zero reference, 16 and 128, and
    // they put no depth property on the root. Mode 2 alone among these hands out its alpha
    // property through FigureGetRenderModeAlpha.
    for (const Case& kCase : {Case{0, 0x0061, 0, true}, Case{2, 0x0063, 0, true}, Case{3, 0x00ED, 0, true},
                              Case{4, 0x12ED, 16, false}, Case{5, 0x12EC, 128, false}}) {
        // The mode is switched off before the next one goes on, so the properties found afterwards
        // belong to the case at hand.
        FigureSetRenderMode(iFigure, 0, 0);
        FigureSetRenderMode(iFigure, 1, kCase.iMode);
        const auto* pkAlpha = static_cast<const NiAlphaProperty*>(pkRoot->FindProperty(NiProperty::ALPHA));
        ASSERT_NE(pkAlpha, nullptr) << kCase.iMode;
        EXPECT_EQ(pkAlpha->GetFlags(), kCase.usAlpha) << kCase.iMode;
        EXPECT_EQ(pkAlpha->GetTestRef(), kCase.ucReference) << kCase.iMode;
        EXPECT_EQ(pkRoot->FindProperty(NiProperty::ZBUFFER) != nullptr, kCase.bZBuffer) << kCase.iMode;
        EXPECT_EQ(FigureGetRenderModeAlpha(iFigure) != nullptr, kCase.iMode == 2) << kCase.iMode;
    }
    FigureSetRenderMode(iFigure, 0, 5);
    EXPECT_EQ(pkRoot->FindProperty(NiProperty::ALPHA), nullptr);
    // Mode 2 is left on when the figure is destroyed because it is the one whose alpha property
    // can be queried. The next figure gets the same number, so a leftover would show up there.
    FigureSetRenderMode(iFigure, 1, 2);
    DestroyFigure(iFigure);
    const int iNext = CreateFigure(kDemoFigure, 1.0f, false, 0, 0);
    EXPECT_EQ(iNext, iFigure);
    EXPECT_EQ(FigureGetRenderModeAlpha(iNext), nullptr) << "a reused slot starts without the old figure's mode";
    DestroyFigure(iNext);
}

TEST_F(ObjectFigures, TheTimeLeftOfAOneShotCountsDownAndIsZeroOtherwise)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    ASSERT_NE(kObject.figureId, 0);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetRemainingAnimationTime(id), 0) << "the posture's own action is no one-shot";

    ASSERT_EQ(GameObjectPlayAnimation(id, 0, 0, 100, 5), 1);
    EXPECT_EQ(GetRemainingAnimationTime(id), 100);
    UpdateGameObjectAnimations(id, 600, 2);
    // 600 ticks are 60 ms, which leaves 40 of the 100; the tolerance allows for rounding to whole
    // milliseconds.
    EXPECT_NEAR(GetRemainingAnimationTime(id), 40, 1);
    // Only the number on the object changes here. The figure and its running one-shot stay as they
    // are, so putting kDemoFigure back lets the countdown go on.
    kObject.nifModel = 201;
    EXPECT_EQ(GetRemainingAnimationTime(id), 0) << "figure numbers above 200 have no timed one-shots";
    kObject.nifModel = 0;
    EXPECT_EQ(GetRemainingAnimationTime(id), 0);
    kObject.nifModel = kDemoFigure;
    UpdateGameObjectAnimations(id, 600, 2);
    EXPECT_EQ(GetRemainingAnimationTime(id), 0) << "the time has run out";

    ASSERT_EQ(GameObjectPlayAnimation(id, 2, 0, 0, 5), 1);
    const int iTemplateMs = GetRemainingAnimationTime(id);
    EXPECT_GT(iTemplateMs, 0) << "without a requested duration the template's length counts";
    EXPECT_EQ(iTemplateMs, GetActionDurationMs(id, 2));
}

TEST_F(ObjectFigures, ARidersHorseGetsItsFigureAtOnce)
{
    const std::int32_t rider = Creature(50.0f);
    EXPECT_EQ(BuildHorseFigure(rider), 0) << "no horse";
    // The horse is marked in use but never entered into the world or queued, so its figure can
    // only come from BuildHorseFigure itself.
    const std::int32_t horse = CreateGameObject(kCreatureKind);
    MarkGameObjectInUse(horse);
    GetGameObject(horse).nifModel = kDemoFigure;
    GetGameObject(rider).horseId = static_cast<std::uint32_t>(horse);
    const int iFigure = BuildHorseFigure(rider);
    ASSERT_NE(iFigure, 0);
    EXPECT_EQ(GetGameObject(horse).figureId, iFigure);
    EXPECT_EQ(BuildHorseFigure(rider), iFigure) << "a built horse keeps its figure";
    // The rider still carries the old horseId, so the call has to notice that the id no longer
    // refers to an object in use.
    RemoveGameObject(horse);
    EXPECT_EQ(BuildHorseFigure(rider), 0) << "a horse that is gone";
}

TEST_F(ObjectFigures, APassengerPlaysTheActionOfItsSeat)
{
    const std::int32_t id = BuiltCreature(50.0f);
    GameObject& kObject = GetGameObject(id);
    ASSERT_NE(kObject.figureId, 0);
    const std::int32_t vehicle = CreateGameObject(kGroundObjectKind);
    MarkGameObjectInUse(vehicle);
    kObject.vehicleId = static_cast<std::int16_t>(vehicle);
    kObject.seatIndex = 2;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.baseAction, kUncoveredSeatPose) << "a vehicle without seat animations";
    // The seat and vehicle stay the same; the next update looks at the vehicle's flag again and
    // changes the action without the passenger having to move.
    GetGameObject(vehicle).hasSeatAnims = 1;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(kObject.baseAction, kCoveredSeatPose) << "the seat's animation now covers it";
    kObject.vehicleId = 0;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetFigureAnimState(kObject.figureId)->iCurrentId, kIdle) << "off the vehicle it idles again";
}

TEST(SeatPose, SeatsBeyondTheVehiclesSeatAnimationsSitInTheSeatedAction)
{
    // This test has no fixture, so it creates the object table itself and frees it at the end.
    InitGameObjectTable();
    const std::int32_t vehicle = CreateGameObject(kGroundObjectKind);
    const std::int32_t passenger = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(vehicle);
    MarkGameObjectInUse(passenger);
    struct Case {
        std::uint8_t ucSeatAnims;
        std::uint8_t ucFourthSeat;
        std::int16_t sSeat;
        int iPose;
    };
    // Seats 1 to 3 are covered once the vehicle has seat animations, seat 4 needs seatCheck as
    // well, and seat 5 is not covered even with both set.
    for (const Case& kCase : {Case{0, 0, 1, kUncoveredSeatPose}, Case{1, 0, 1, kCoveredSeatPose},
                              Case{1, 0, 3, kCoveredSeatPose}, Case{1, 0, 4, kUncoveredSeatPose},
                              Case{1, 1, 4, kCoveredSeatPose}, Case{1, 1, 5, kUncoveredSeatPose}}) {
        GetGameObject(vehicle).hasSeatAnims = kCase.ucSeatAnims;
        GetGameObject(vehicle).seatCheck = kCase.ucFourthSeat;
        GetGameObject(passenger).vehicleId = static_cast<std::int16_t>(vehicle);
        GetGameObject(passenger).seatIndex = kCase.sSeat;
        // The braces widen the 8-bit flags to int, so a failure prints them as digits and not as
        // characters.
        EXPECT_EQ(GetSeatPose(passenger), kCase.iPose) << int{kCase.ucSeatAnims} << int{kCase.ucFourthSeat} << kCase.sSeat;
    }
    GetGameObject(passenger).vehicleId = 0;
    EXPECT_EQ(GetSeatPose(passenger), kCoveredSeatPose) << "not in a vehicle";
    FreeGameObjectTable();
}

}  // namespace
