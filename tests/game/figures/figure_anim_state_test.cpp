/*
 * Checks a figure's animation clock and what happens when it changes animation. The first tests
 * fill in a bare state by hand and call Advance, so only the rate arithmetic is involved. The
 * later ones use the state of a demo figure, where SetAnimation takes length, rate and blending
 * from the template table and writes blend times into the figure's bone channels. That table is
 * shared and handed out by reference, so a test that edits a record has to put it back.
 */
#include "game/figures/animation/figure_anim_state.h"

#include <gtest/gtest.h>

#include "game/figures/animation/animation_templates.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

constexpr int kIdle = 1;
constexpr int kWalk = 2;
constexpr int kAttack = 4;
constexpr int kCast = 5;

TEST(FigureAnimState, AdvanceFollowsTheRateMode)
{
    struct Case {
        AnimRateMode eMode;
        float fS;
        int iV;
        int iW;
        int iR;
        bool bOnGround;
        float fExpected;
    };
    // With a rate of 1 and a step of 1 second, the expected time is the speed factor itself. Speed
    // mode divides V by the reference, 150 / 75 = 2, falls back to 1 when the reference is 0 and
    // stands still off the ground. MountSpeed is not proportional to S (100 gives 0.33, 40 only
    // 0.04), and 500 gives 0.5.
    const Case kCases[] = {
        {AnimRateMode::Fixed, 0, 0, 0, 0, false, 1.0f},
        {AnimRateMode::Speed, 0, 150, 0, 75, true, 2.0f},
        {AnimRateMode::Speed, 0, 150, 0, 0, true, 1.0f},
        {AnimRateMode::Speed, 0, 150, 0, 75, false, 0.0f},
        {AnimRateMode::MountSpeed, 100, 0, 0, 0, false, 0.33f},
        {AnimRateMode::MountSpeed, 40, 0, 0, 0, false, 0.04f},
        {AnimRateMode::MountSpeed, 500, 0, 0, 0, false, 0.5f},
        {AnimRateMode::Swim, 0, 100, 0, 0, true, 2.0f},
        {AnimRateMode::SecondSpeed, 0, 0, 25, 0, false, 0.5f},
    };
    for (const Case& kCase : kCases) {
        ObjectRef<FigureAnimState> spState = new FigureAnimState(1);
        spState->eRateMode = kCase.eMode;
        spState->fSpeedS = kCase.fS;
        spState->iSpeedV = kCase.iV;
        spState->iSpeedW = kCase.iW;
        spState->iReferenceR = kCase.iR;
        spState->bOnGround = kCase.bOnGround;
        spState->fRate = 1.0f;
        spState->Advance(1.0f);
        EXPECT_NEAR(spState->fTime, kCase.fExpected, 1e-5f) << static_cast<int>(kCase.eMode) << " S " << kCase.fS;
        // Elapsed time counts real seconds, whatever the rate mode did to the animation time.
        EXPECT_FLOAT_EQ(spState->fElapsed, 1.0f);
    }
}

TEST(FigureAnimState, ANegativeTimeWrapsOnceAndSpeedsAreClamped)
{
    ObjectRef<FigureAnimState> spState = new FigureAnimState(1);
    spState->eRateMode = AnimRateMode::Swim;
    spState->bOnGround = true;
    spState->fLength = 2.0f;
    // The lower limit is opened wide so that the clamp lets -100 through to Advance.
    spState->iMinV = -99999;
    // The first argument is W and the second V. In Swim mode V 100 counts as factor 2, so -100
    // moves the time to -2, and adding the length of 2 gives 0.
    spState->SetSpeedInputs(0, -100);
    spState->Advance(1.0f);
    EXPECT_NEAR(spState->fTime, 0.0f, 1e-5f) << "-2 plus the length once";
    spState->iMinV = 50;
    spState->iMaxV = 300;
    spState->SetSpeedInputs(7, 900);
    EXPECT_EQ(spState->iSpeedV, 300);
    // W is stored as given: 7 lies below the minimum of 50, which applies to V alone.
    EXPECT_EQ(spState->iSpeedW, 7);
    // The minimum must admit negative values here; otherwise the clamp and not variant A would
    // explain a positive result.
    spState->iMinV = -300;
    spState->bVariantA = true;
    spState->SetSpeedInputs(0, -120);
    EXPECT_EQ(spState->iSpeedV, 120) << "variant A makes speeds positive";
}

class FigureAnimStateOnADemoFigure : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        // The figure has to exist first, so the base SetUp runs before this. The pointer is
        // borrowed, not owned.
        state_ = GetFigureAnimState(figure_);
    }
    FigureAnimState* state_ = nullptr;
};

TEST_F(FigureAnimStateOnADemoFigure, TheTableGivesLengthRateAndClamp)
{
    EXPECT_TRUE(GetAnimationTemplate(kAttack).bClamp);
    EXPECT_FALSE(GetAnimationTemplate(kWalk).bClamp);
    EXPECT_FLOAT_EQ(GetAnimationTemplate(kAttack).fBlendTime, 0.1f);
    EXPECT_FLOAT_EQ(GetAnimationTemplate(kIdle).fBlendTime, 0.25f) << "0 ms stands for 250";
    EXPECT_FALSE(GetAnimationTemplate(kAnimationTemplates).bLoaded) << "the last record stays empty";
    EXPECT_FALSE(GetAnimationTemplate(-3).bLoaded);
    EXPECT_FLOAT_EQ(GetAnimationRateRatio(kAnimationTemplates), 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(GetAnimationRateRatio(kWalk), 1.0f);

    state_->SetAnimation(kAttack, AnimRateMode::Fixed);
    EXPECT_EQ(state_->iCurrentId, kAttack);
    // 24 frames at 30 a second make 0.8 seconds, the same as the 800 ms of the template.
    EXPECT_FLOAT_EQ(state_->fLength, 24.0f / 30.0f);
    EXPECT_FLOAT_EQ(state_->fRate, 1.0f);
}

TEST_F(FigureAnimStateOnADemoFigure, IdsWithoutARowHaveNoDurationAndNoBlend)
{
    struct Case {
        int iId;
        int iDurationMs;
        float fBlendTime;
    };
    // Id 9 lies inside the table but the demo table has no row for it.
    const Case kCases[] = {{0, 0, 0.0f},
                           {9, 0, 0.0f},
                           {kAnimationTemplates, 0, 0.0f},
                           {kAnimationTemplates + 1, 0, 0.0f},
                           {-3, 0, 0.0f},
                           {kWalk, 1000, 0.25f},
                           {kAttack, 800, 0.1f}};
    for (const Case& kCase : kCases) {
        EXPECT_EQ(GetAnimationTemplate(kCase.iId).iDurationMs, kCase.iDurationMs) << "id " << kCase.iId;
        EXPECT_FLOAT_EQ(GetAnimationTemplate(kCase.iId).fBlendTime, kCase.fBlendTime) << "id " << kCase.iId;
    }
    // This empties the table for good, so it has to follow the checks that need the rows.
    ResetAnimationTemplates();
    for (const int iId : {0, kWalk}) {
        EXPECT_EQ(GetAnimationTemplate(iId).iDurationMs, 0) << "id " << iId << " after a reset";
        EXPECT_EQ(GetAnimationTemplate(iId).fBlendTime, 0.0f) << "id " << iId << " after a reset";
    }
}

TEST_F(FigureAnimStateOnADemoFigure, BlendsAreSkippedAfterANoBlendOutAnimationUnlessAVariantStarts)
{
    state_->SetAnimation(kWalk, AnimRateMode::Fixed);
    // Channels are indexed by bone slot. This one is keyed by the walk but not by the idle, so it
    // shows when a new walk start sets a blend.
    const AnimChannel* pkChannel = (*GetFigExtraData(GetFigureRoot(figure_))->spChannels)[6];
    EXPECT_FLOAT_EQ(pkChannel->GetBlendTime(), 0.0f) << "nothing played before";
    state_->SetAnimation(kIdle, AnimRateMode::Fixed);
    EXPECT_FLOAT_EQ(pkChannel->GetBlendTime(), 0.0f) << "the idle does not key this bone";
    state_->SetAnimation(kWalk, AnimRateMode::Fixed);
    EXPECT_FLOAT_EQ(pkChannel->GetBlendTime(), 0.25f);

    // From here the walk forbids blending out, and the cast names the attack as its variant A.
    GetAnimationTemplate(kWalk).bNoBlendOut = true;
    GetAnimationTemplate(kCast).sVariantA = kAttack;
    state_->SetAnimation(kWalk, AnimRateMode::Fixed);
    state_->SetAnimation(kCast, AnimRateMode::Fixed);
    EXPECT_EQ(state_->iCurrentId, kCast);
    state_->SetAnimation(kWalk, AnimRateMode::Fixed);
    // The flag is read when an animation is set: the same request for the cast now starts the
    // attack, with the attack's blend time of 0.1.
    state_->bVariantA = true;
    state_->SetAnimation(kCast, AnimRateMode::Fixed);
    EXPECT_EQ(state_->iCurrentId, kAttack) << "variant A of the cast";
    const AnimChannel* pkArm = (*GetFigExtraData(GetFigureRoot(figure_))->spChannels)[16];
    EXPECT_FLOAT_EQ(pkArm->GetBlendTime(), 0.1f) << "a variant start blends even after a no-blend-out animation";
    // SetAnimation uses up the flag. The attack before it allows blending out, so the blend time
    // of 0 comes from the restart alone.
    state_->bRestart = true;
    state_->SetAnimation(kWalk, AnimRateMode::Fixed);
    EXPECT_FALSE(state_->bRestart);
    EXPECT_FLOAT_EQ(pkChannel->GetBlendTime(), 0.0f) << "a restart does not blend";
    // The records outlive this test's edits, so both are restored. The checks above are EXPECTs,
    // which do not return early, so this is reached even when one fails.
    GetAnimationTemplate(kWalk).bNoBlendOut = false;
    GetAnimationTemplate(kCast).sVariantA = 0;
}

}  // namespace
