/*
 * Checks that a model held by an object node, such as an item, can play animation templates on its
 * own bones. The order of calls is to attach a record, assign an animation to an action, play the
 * action and then advance it by seconds, with the record keeping the bound channels and the
 * progress. Nodes without a record have to accept the same calls and answer 0.
 */
#include "game/figures/equipment/object_node_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/scene/figure_node_search.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

constexpr int kDemoAttack = 4;  // swings "Bip01 R UpperArm"
constexpr int kDemoIdle = 1;

// An object node whose model has one bone of the demo skeleton.
class ObjectNodeAnimation : public DemoFigureSet {
protected:
    void SetUp() override
    {
        // The base class comes first, since the demo set it provides is what the tests animate
        // with. The bone's name is in lower case while the template's is not, so binding works
        // only if case is ignored.
        DemoFigureSet::SetUp();
        ObjectRef<NiNode> spModel = new NiNode;
        spModel->SetName("ram");
        ObjectRef<NiNode> spArm = new NiNode;
        spArm->SetName("bip01 r upperarm");
        spModel->AddChild(spArm);
        index_ = CreateItemNodeFromModel(spModel, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
        ASSERT_NE(index_, 0);
        // The bone is looked up in the node's own model, because spArm belongs to the source and
        // would not turn.
        arm_ = dynamic_cast<NiNode*>(FindObjectNoCase(GetObjectNodeModel(index_), "bip01 r upperarm"));
        ASSERT_NE(arm_, nullptr) << "the node holds its own copy of the model";
    }
    void TearDown() override
    {
        ObjectNodeRemove(index_);
        DemoFigureSet::TearDown();
    }

    NiNode* arm_ = nullptr;
    int index_ = 0;
};

TEST_F(ObjectNodeAnimation, AnActionPlaysItsTemplateOnTheNodesBonesForItsLength)
{
    ASSERT_EQ(ObjectNodeAttachExtraData(index_), 1);
    NiObjectExtraData* pkRecord = GetObjectExtraData(GetObjectNodeModel(index_));
    ASSERT_NE(pkRecord, nullptr);
    int iBound = 0;
    // Channels for bones the model lacks stay null, so counting the others gives the number of
    // bones bound.
    for (const ObjectRef<AnimChannel>& spChannel : pkRecord->kChannels)
        iBound += spChannel ? 1 : 0;
    EXPECT_EQ(iBound, 1) << "one channel for the one bone the model has, found without case";

    // The call returns the action it was given even when it stores nothing, as 20 shows, so the
    // return value does not tell whether the action was accepted.
    EXPECT_EQ(ObjectNodeSetActionAnimation(index_, 2, kDemoAttack), 2);
    EXPECT_EQ(ObjectNodeSetActionAnimation(index_, 20, kDemoIdle), 20) << "ignored";
    EXPECT_EQ(pkRecord->aiActionAnimations[0], 0);
    ObjectNodePlayAction(index_, 2);
    EXPECT_EQ(ObjectNodeGetAction(index_), 2);
    const float fLength = ObjectNodeGetAnimationLength(index_);
    EXPECT_GT(fLength, 0.0f);
    // Copied by value before advancing, as the bone's matrix is changed in place.
    const NiMat3x3 kRest = arm_->m_localRotate;
    ObjectNodeAdvanceAnimation(index_, fLength * 0.125f);
    EXPECT_FALSE(ObjectExtraData::IsDone(pkRecord));
    float fTurn = 0.0f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            fTurn += std::fabs(arm_->m_localRotate.GetEntry(r, c) - kRest.GetEntry(r, c));
    }
    EXPECT_GT(fTurn, 0.01f) << "the swing turns the bone";
    // Together with the first eighth this makes 1.125 lengths, which is past the end.
    ObjectNodeAdvanceAnimation(index_, fLength);
    EXPECT_TRUE(ObjectExtraData::IsDone(pkRecord));

    // Action 0 was never given an animation, so any advance finishes it.
    ObjectNodePlayAction(index_, 0);
    EXPECT_EQ(ObjectNodeGetAnimationLength(index_), 0.0f) << "an action without an animation lasts 0";
    ObjectNodeAdvanceAnimation(index_, 0.01f);
    EXPECT_TRUE(ObjectExtraData::IsDone(pkRecord));
}

TEST_F(ObjectNodeAnimation, NodesWithoutARecordAnswerTheDefaults)
{
    // The three cases are a real node with no record, the null index and a number that no node
    // has.
    for (const int iIndex : {index_, 0, 9999}) {
        ObjectNodePlayAction(iIndex, 1);
        ObjectNodeAdvanceAnimation(iIndex, 1.0f);
        EXPECT_EQ(ObjectNodeGetAction(iIndex), 0) << iIndex;
        EXPECT_EQ(ObjectNodeGetAnimationLength(iIndex), 0.0f) << iIndex;
    }
    EXPECT_EQ(ObjectNodeAttachExtraData(0), 0);
    ASSERT_EQ(ObjectNodeAttachExtraData(index_), 1);
    // This reference keeps the model alive after the node is removed, so its record can still be
    // looked up.
    ObjectRef<NiNode> spModel = GetObjectNodeModel(index_);
    ObjectNodeRemove(index_);
    EXPECT_EQ(GetObjectExtraData(spModel), nullptr) << "a removed node drops its record";
    // Keeps TearDown from removing a node by a number that is no longer its own.
    index_ = 0;
}

}  // namespace
