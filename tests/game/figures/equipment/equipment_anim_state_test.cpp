/*
 * Checks the animation state that an animated equipment item carries. A state binds the item's
 * action animations to bones of its model, plays one action at a time and is kept in the figure's
 * record under the item's slot. The tests use a banner with one bone, first on the state alone,
 * then through equipping, playing and advancing on a figure, and last on the reference counts when
 * states replace each other.
 */
#include "game/figures/equipment/equipment_anim_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/equipment/figure_equipment_slots.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

constexpr int kDemoIdle = 1;
constexpr int kDemoAttack = 4;  // swings "Bip01 R UpperArm"
constexpr int kBannerId = 21;

// An animated item: a banner whose pole is a bone of the demo skeleton.
ObjectRef<NiNode> BannerModel()
{
    ObjectRef<NiNode> spModel = new NiNode;
    spModel->SetName("banner");
    // AddChild takes the reference, so the model owns the pole and no delete is needed.
    auto* pkPole = new NiNode;
    pkPole->SetName("bip01 r upperarm");
    spModel->AddChild(pkPole);
    return spModel;
}

// Sums the absolute differences of the nine matrix entries. It is 0 for equal rotations and grows
// with the difference, but it is not an angle, so use it just to tell whether something turned.
float Turn(const NiMat3x3& kA, const NiMat3x3& kB)
{
    float fTurn = 0.0f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            fTurn += std::fabs(kA.GetEntry(r, c) - kB.GetEntry(r, c));
    }
    return fTurn;
}

class EquipmentAnimation : public OneDemoFigure {
protected:
    // The position is the action number and the value the animation it plays. Actions 0 and 1 idle
    // while 2 and 3 swing, so a switch from 0 to 2 can be seen on the pole.
    std::int32_t actions_[kEquipmentActions] = {kDemoIdle, kDemoIdle, kDemoAttack, kDemoAttack};
};

TEST_F(EquipmentAnimation, AStatePlaysItsItemsActionsOnTheModelsBones)
{
    ObjectRef<NiNode> spModel = BannerModel();
    ObjectRef<EquipmentAnimState> spState =
        CreateEquipmentAnimState(spModel, actions_, EquipmentAnimState::kPlaysAskedAction);
    ASSERT_NE(spState, nullptr);
    // Counts the channels that are set, since bones the model lacks leave an empty entry in the
    // array.
    int iBound = 0;
    for (const ObjectRef<AnimChannel>& spChannel : spState->kChannels)
        iBound += spChannel ? 1 : 0;
    EXPECT_EQ(iBound, 1) << "one channel for the model's one bone";
    EXPECT_EQ(spState->iCurrentAction, 0) << "action 0 plays from the start";

    EquipmentAnimState::PlayAction(2, spState);
    EXPECT_EQ(spState->iCurrentAction, 2);
    auto* pkPole = dynamic_cast<NiNode*>(FindObjectNoCase(spModel, "bip01 r upperarm"));
    ASSERT_NE(pkPole, nullptr);
    // Taken after PlayAction, so the turn measured below comes from Advance alone.
    const NiMat3x3 kStart = pkPole->m_localRotate;
    EquipmentAnimState::Advance(spState, 0.05f);
    EXPECT_FLOAT_EQ(spState->fTime, 0.05f);
    EXPECT_GT(Turn(kStart, pkPole->m_localRotate), 0.01f) << "the swing turns the pole";

    // The mode is changed on a running state. Asking for action 3 must now start action 0, and the
    // time goes from 0.05 back to 0.
    spState->iMode = EquipmentAnimState::kPlaysFirstAction;
    EquipmentAnimState::PlayAction(3, spState);
    EXPECT_EQ(spState->iCurrentAction, 0) << "in the first-action mode every action plays action 0";
    EXPECT_FLOAT_EQ(spState->fTime, 0.0f);
    EXPECT_EQ(CreateEquipmentAnimState(nullptr, actions_, 0), nullptr);
}

// The attach node decides the mode: an item held in the hand plays the action it is asked for, one
// on the spine keeps to action 0. Both rounds use slot 2, so the second replaces the state of the
// first.
TEST_F(EquipmentAnimation, AnAnimatedItemGetsAStateInItsSlotThatGoesWithTheItem)
{
    ObjectRef<NiNode> spModel = BannerModel();
    FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(figure_));
    ASSERT_NE(pkRecord, nullptr);
    struct Case {
        const char* pcAttach;
        int iMode;
    };
    for (const Case& kCase : {Case{"Bip01 R Held", EquipmentAnimState::kPlaysAskedAction},
                              Case{"Bip01 Spine1", EquipmentAnimState::kPlaysFirstAction}}) {
        ASSERT_EQ(FigureEquipModel(figure_, 2, true, spModel, 1, kBannerId, kCase.pcAttach, false, 0, 1.0f, "HELD",
                                   actions_),
                  1)
            << kCase.pcAttach;
        const EquipmentAnimState* pkState = FigExtraDataGetEquipmentAnimState(pkRecord, 2);
        ASSERT_NE(pkState, nullptr) << kCase.pcAttach;
        EXPECT_EQ(pkState->iMode, kCase.iMode) << kCase.pcAttach;
        EXPECT_EQ(pkState->aiActionAnimations[2], kDemoAttack);
        // The state must point at the node that is really equipped, otherwise it would animate a
        // model that is not shown.
        EXPECT_EQ(pkState->spModel.Get(), FigureGetEquipment(figure_, 2));
    }

    AnimationTemplate& kAttack = GetAnimationTemplate(kDemoAttack);
    // The template is shared with other tests, so its action index is saved here and put back once
    // the call is done.
    const int iSavedIndex = kAttack.iActionIndex;
    kAttack.iActionIndex = 2;
    // The last round above left the first-action mode, in which any request would end at action 0
    // and hide the lookup under test.
    FigExtraDataGetEquipmentAnimState(pkRecord, 2)->iMode = EquipmentAnimState::kPlaysAskedAction;
    // The caller passes the figure's animation, and the template's iActionIndex, set to 2 above,
    // turns it into the equipment action.
    FigurePlayEquipmentAction(figure_, kDemoAttack);
    EXPECT_EQ(FigExtraDataGetEquipmentAnimState(pkRecord, 2)->iCurrentAction, 2)
        << "the figure's template names the equipment action";
    kAttack.iActionIndex = iSavedIndex;
    FigureAdvanceEquipmentAnimations(figure_, 0.1f);
    EXPECT_FLOAT_EQ(FigExtraDataGetEquipmentAnimState(pkRecord, 2)->fTime, 0.1f);

    // Equipped without an action list, so no state is made, and the one from the banner before it
    // must not stay in the slot.
    ObjectRef<NiNode> spPlain = BannerModel();
    ASSERT_EQ(FigureEquipModel(figure_, 2, true, spPlain, 0, kBannerId + 1, "Bip01 R Held", false, 0, 1.0f, "HELD"), 1);
    EXPECT_EQ(FigExtraDataGetEquipmentAnimState(pkRecord, 2), nullptr) << "a plain item in the slot has none";
}

TEST_F(EquipmentAnimation, StoringAStateReleasesTheOneBefore)
{
    FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(figure_));
    ObjectRef<NiNode> spModel = BannerModel();
    ObjectRef<EquipmentAnimState> spFirst = CreateEquipmentAnimState(spModel, actions_, 0);
    FigExtraDataSetEquipmentAnimState(5, pkRecord, spFirst);
    // One reference is the local one and one the record's. After the slot gets another state the
    // count must fall back to 1, or replaced states would pile up.
    EXPECT_EQ(spFirst->GetRefCount(), 2u);
    ObjectRef<EquipmentAnimState> spSecond = CreateEquipmentAnimState(spModel, actions_, 0);
    FigExtraDataSetEquipmentAnimState(5, pkRecord, spSecond);
    EXPECT_EQ(spFirst->GetRefCount(), 1u);
    EXPECT_EQ(FigExtraDataGetEquipmentAnimState(pkRecord, 5), spSecond.Get());
    // Slots 6 and -1 lie just outside the range. An unchanged count shows that the record took no
    // reference for them.
    FigExtraDataSetEquipmentAnimState(6, pkRecord, spFirst);
    FigExtraDataSetEquipmentAnimState(-1, pkRecord, spFirst);
    EXPECT_EQ(spFirst->GetRefCount(), 1u) << "slots outside 0..5 are left alone";
    // Storing null empties the slot, so the record no longer holds the second state when the test
    // ends.
    FigExtraDataSetEquipmentAnimState(5, pkRecord, nullptr);
}

}  // namespace
