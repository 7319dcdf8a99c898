/*
 * Runs the animation update of ground objects on a model node with a single bone. One group of
 * tests gives the node numbered actions and checks which one plays at rest, in motion and on
 * request, and how fast; the other leaves them out and checks the simpler one-shot timer. The
 * object refers to its node by handle, and the results are read from the record attached to the
 * node's model or from the object's own fields.
 */
#include "game/figures/objects/ground_object_animation.h"

#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_node_animation.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

// Demo templates; only the attack moves the node's one bone.
constexpr int kDemoIdle = 1;
constexpr int kDemoWalk = 2;
constexpr int kDemoAttack = 4;
constexpr int kFrameTicks = 166;
// The same frame in seconds: 166 ticks at 10000 to the second are 0.0166.
constexpr float kFrameSeconds = 0.0166f;

// A ground object whose node has one bone of the demo skeleton and plays
// idle, walk, and the attack as its actions 2 and 3.
class GroundObjectAnimation : public DemoFigureSet {
protected:
    void SetUp() override
    {
        DemoFigureSet::SetUp();
        InitGameObjectTable();
        ObjectRef<NiNode> spModel = new NiNode;
        ObjectRef<NiNode> spArm = new NiNode;
        // The name must match a bone of the demo skeleton for the attack to have something to
        // move.
        spArm->SetName("Bip01 R UpperArm");
        spModel->AddChild(spArm);
        node_ = CreateItemNodeFromModel(spModel, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
        ASSERT_NE(node_, 0);
        id_ = CreateGameObject(kGroundObjectKind);
        MarkGameObjectInUse(id_);
        Object().modelHandle = static_cast<std::int16_t>(node_);
    }
    void TearDown() override
    {
        ObjectNodeRemove(node_);
        FreeGameObjectTable();
        DemoFigureSet::TearDown();
    }
    GameObject& Object() { return GetGameObject(id_); }
    // Kept out of the setup because one test needs a node without actions. The record is attached
    // first, since the actions are set on it and Record() dereferences it unchecked.
    void Animate()
    {
        ASSERT_EQ(ObjectNodeAttachExtraData(node_), 1);
        // Actions 2 and 3 share the attack, so they have the same length; the travel time test
        // uses one fLength for both.
        for (const auto& [iAction, iAnimation] : {std::pair{0, kDemoIdle}, std::pair{1, kDemoWalk},
                                                  std::pair{2, kDemoAttack}, std::pair{3, kDemoAttack}})
            ObjectNodeSetActionAnimation(node_, iAction, iAnimation);
        Object().groundAnimated = 1;
    }
    const NiObjectExtraData& Record() { return *GetObjectExtraData(GetObjectNodeModel(node_)); }

    int node_ = 0;
    std::int32_t id_ = 0;
};

TEST_F(GroundObjectAnimation, AnAnimatedObjectRestsMovesAndPlaysRequestedActionsToTheirEnd)
{
    Animate();
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 0) << "at rest";
    Object().speed = 30.0f;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 1) << "moving";
    Object().groundFourthAction = 1;
    const float fBefore = Record().fTime;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    // The frame advances the move by 0.0166 * 0.15, about 0.0025 s, instead of the full 0.0166.
    EXPECT_NEAR(Record().fTime - fBefore, kFrameSeconds * 0.15f, 1e-5f) << "a fourth action slows the move";
    Object().speed = 0.0f;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 0);

    Object().groundRequestedAction = 3;
    // Set together with the request, because the travel time decides how long action 2 is
    // stretched after action 3.
    Object().groundTravelSeconds = 10.0f;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 3);
    EXPECT_EQ(Object().groundRequestedAction, 0) << "the request is taken";
    const float fLength = Record().fLength;
    ASSERT_GT(fLength, 0.0f);
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 3) << "still playing";
    // The length converted to ticks plus 10, or 1 ms, is sure to pass the end of the action. The
    // change to action 2 is checked after the following update.
    UpdateGroundObjectAnimation(id_, static_cast<int>(fLength * 10000.0f) + 10);
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 2) << "a finished action 3 turns into 2";
    // Of the 10 seconds, action 3 takes its own length and the first frame of action 2 takes
    // 0.0166.
    const float fTravel = 10.0f - fLength - kFrameSeconds;
    EXPECT_NEAR(Object().groundTravelSeconds, fTravel, 1e-3f) << "action 3's length comes off the travel time";
    // The divisor adds that frame back, giving the travel time as it stood when action 2 began.
    // With a length of 1 s, say, 9 s would be left and a frame would advance the action by 0.0166
    // / 9, about 0.0018 s.
    EXPECT_NEAR(Record().fTime, kFrameSeconds * fLength / (fTravel + kFrameSeconds), 1e-4f)
        << "action 2 stretches over the travel time left";
}

TEST_F(GroundObjectAnimation, AnActionTwoWithoutTravelTimeEndsAtItsOwnPaceAndTheObjectRestsAgain)
{
    Animate();
    Object().groundRequestedAction = 2;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    ASSERT_EQ(Record().iCurrentAction, 2);
    // Without travel time there is nothing to stretch over, so a frame counts in full.
    EXPECT_NEAR(Record().fTime, kFrameSeconds, 1e-5f);
    UpdateGroundObjectAnimation(id_, static_cast<int>(Record().fLength * 10000.0f) + 10);
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Record().iCurrentAction, 0);
}

TEST_F(GroundObjectAnimation, ANodeWithoutActionsPlaysItsOneShotOnlyWhileItRuns)
{
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Object().groundOneShotTime, 0.0f) << "nothing started";
    Object().oneShotSeconds = 0.05f;
    // A time above 0 is what marks the one-shot as running; at exactly 0 the update leaves it
    // alone, as checked above.
    Object().groundOneShotTime = 0.001f;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_NEAR(Object().groundOneShotTime, 0.001f + kFrameSeconds, 1e-5f);
    // The time goes from 0.0176 to 0.0342 and then to 0.0508, which passes the duration of 0.05
    // and resets it.
    for (int i = 0; i < 2; ++i)
        UpdateGroundObjectAnimation(id_, kFrameTicks);
    EXPECT_EQ(Object().groundOneShotTime, 0.0f) << "back to 0 once the duration is reached";

    Object().kind = kCreatureKind;
    Object().groundOneShotTime = 0.001f;
    UpdateGroundObjectAnimation(id_, kFrameTicks);
    // An exact comparison holds here because the value must not have been touched at all.
    EXPECT_EQ(Object().groundOneShotTime, 0.001f) << "only ground objects";
}

}  // namespace
