/*
 * Checks how a time controller turns application time into key time, when it skips an update, and
 * how it joins and leaves its target's chain. The timing tests take a controller from
 * MakeController and set phase, frequency or flags before asking for a time, because later results
 * build on the time earlier calls have accumulated. The chain tests link bare controllers to
 * NiNode targets and read the links back from both ends.
 */
#include <cfloat>
#include <gtest/gtest.h>

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/scene/ni_node.h"

namespace {

// A concrete controller that records its updates.
class CountingController : public NiTimeController {
public:
    void Update(float fTime) override
    {
        if (!SkipUpdate(fTime))
            ++m_iUpdates;
    }
    bool TargetIsValid() const override { return true; }
    // Asking is not free of effects: the call records the time, so two calls with the same time
    // give false and then true.
    bool Gate(float fTime) { return SkipUpdate(fTime); }
    int m_iUpdates = 0;
};

ObjectRef<CountingController> MakeController(float fLo, float fHi, NiTimeController::CycleType eCycle)
{
    ObjectRef<CountingController> spController = new CountingController;
    spController->SetBeginKeyTime(fLo);
    spController->SetEndKeyTime(fHi);
    spController->SetCycleType(eCycle);
    return spController;
}

struct CycleCase {
    NiTimeController::CycleType m_eCycle;
    float m_fLo;
    float m_fHi;
    float m_fTime;
    bool m_bBackwards;
    float m_fExpected;
};

}  // namespace

TEST(TimeController, FirstUpdateMapsTimeThroughTheCycleRules)
{
    // REVERSE at 3 over 0 to 2 is one unit into the way back, so 2 - 1 = 1. Time counts from the
    // low key: 1 over 1 to 3 gives 1 + 1 = 2. Backwards CLAMP limits 5 to 2 and mirrors it to 0. A
    // range of no length gives its begin key.
    const CycleCase akCases[] = {
        {NiTimeController::LOOP, 0, 2, 2.5f, false, 0.5f},
        {NiTimeController::LOOP, 0, 2, -0.5f, false, 1.5f},
        {NiTimeController::REVERSE, 0, 2, 1, false, 1},
        {NiTimeController::REVERSE, 0, 2, 3, false, 1},
        {NiTimeController::REVERSE, 0, 2, 4, false, 0},
        {NiTimeController::REVERSE, 1, 3, 1, false, 2},
        {NiTimeController::CLAMP, 0, 2, 5, false, 2},
        {NiTimeController::CLAMP, 0, 2, 5, true, 0},
        {NiTimeController::LOOP, 1, 1, 7, false, 1},
        {NiTimeController::REVERSE, 1, 1, 7, false, 1},
    };
    for (const CycleCase& kCase : akCases) {
        // A new controller for each case keeps the call a first update, with no time accumulated
        // by the case before.
        auto spController = MakeController(kCase.m_fLo, kCase.m_fHi, kCase.m_eCycle);
        spController->SetPlayBackwards(kCase.m_bBackwards);
        EXPECT_FLOAT_EQ(spController->ComputeScaledTime(kCase.m_fTime), kCase.m_fExpected)
            << "cycle " << kCase.m_eCycle << " time " << kCase.m_fTime;
    }
}

TEST(TimeController, SharedResultDistinguishesPlayBackwards)
{
    auto spForward = MakeController(0, 2, NiTimeController::CLAMP);
    auto spBackward = MakeController(0, 2, NiTimeController::CLAMP);
    spBackward->SetPlayBackwards(true);
    // Both controllers share range, cycle and time and differ only in direction, so a result
    // reused without checking direction would give 0.5 twice. Backwards gives 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(spForward->ComputeScaledTime(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(spBackward->ComputeScaledTime(0.5f), 1.5f);
}

TEST(TimeController, AppInitCountsFromTheFirstUpdateAfterStart)
{
    auto spController = MakeController(0, 100, NiTimeController::CLAMP);
    spController->SetFlagBit0(NiTimeController::APP_INIT);
    spController->SetPhase(0.25f);
    spController->SetFrequency(2.0f);
    EXPECT_FALSE(spController->GetActive());
    spController->Start(10.0f);
    EXPECT_TRUE(spController->GetActive());
    // The count begins at this call, not at the 10 given to Start, so only the phase shows. One
    // second later the result is 0.25 + 1 * 2 = 2.25.
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(12.0f), 0.25f);
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(13.0f), 2.25f);
    // A new frequency continues from the accumulated time.
    spController->SetFrequency(1.0f);
    // One more second at frequency 1 adds 1 to 2.25. Working it out again from the first update
    // would give 2 * 1 + 0.25 = 2.25 instead.
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(14.0f), 3.25f);
    spController->Stop();
    EXPECT_FALSE(spController->GetActive());
    EXPECT_EQ(spController->GetStartTime(), -FLT_MAX);
}

TEST(TimeController, GateSkipsRepeatedTimesUnlessForced)
{
    auto spController = MakeController(0, 10, NiTimeController::CLAMP);
    EXPECT_FALSE(spController->Gate(1.0f));
    EXPECT_TRUE(spController->Gate(1.0f));
    // Forcing lets one repeated time through, and that pass clears the flag.
    spController->SetForceNextUpdate(true);
    EXPECT_FALSE(spController->Gate(1.0f));
    EXPECT_FALSE(spController->GetForceNextUpdate());
    // Clamped key time that does not change is skipped too.
    EXPECT_FALSE(spController->Gate(20.0f));
    EXPECT_TRUE(spController->Gate(30.0f));
    spController->Stop();
    EXPECT_TRUE(spController->Gate(40.0f));
}

TEST(TimeController, SetTargetLinksIntoTheChainOnce)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<CountingController> spFirst = new CountingController;
    ObjectRef<CountingController> spSecond = new CountingController;
    spFirst->SetTarget(spNode);
    // Setting the same target again must not add a second link, or the count below would be 3.
    spFirst->SetTarget(spNode);
    spSecond->SetTarget(spNode);
    EXPECT_EQ(NiTimeController::CountControllers(spNode->GetControllers()), 2u);
    // The newest controller becomes the head of the chain, so spFirst is unlinked from behind
    // spSecond below.
    EXPECT_EQ(spNode->GetControllers(), spSecond.Get());
    spFirst->SetTarget(nullptr);
    EXPECT_EQ(NiTimeController::CountControllers(spNode->GetControllers()), 1u);
    EXPECT_EQ(spFirst->GetTarget(), nullptr);
}

TEST(TimeController, ControllersOutlivingTheirTargetNoLongerNameIt)
{
    ObjectRef<CountingController> spFirst = new CountingController;
    ObjectRef<CountingController> spSecond = new CountingController;
    ObjectRef<NiNode> spOther = new NiNode;
    {
        // This is the test's only reference to the node, so the node goes at the end of the block
        // while both controllers live on.
        ObjectRef<NiNode> spNode = new NiNode;
        spFirst->SetTarget(spNode);
        spSecond->SetTarget(spNode);
    }
    EXPECT_EQ(spFirst->GetTarget(), nullptr);
    EXPECT_EQ(spSecond->GetTarget(), nullptr);
    spFirst->SetTarget(spOther);
    EXPECT_EQ(spFirst->GetTarget(), spOther.Get());
}

TEST(TimeController, StartAnimationsReachesTheSubtree)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    ObjectRef<NiNode> spChild = new NiNode;
    spRoot->AddChild(spChild);
    ObjectRef<CountingController> spController = new CountingController;
    spController->SetFlagBit0(NiTimeController::APP_INIT);
    spController->SetTarget(spChild);
    NiTimeController::StartAnimations(spRoot, 3.0f);
    EXPECT_TRUE(spController->GetActive());
    EXPECT_FLOAT_EQ(spController->GetStartTime(), 3.0f);
}

TEST(TimeController, CopyTimingPreparesASubController)
{
    auto spSource = MakeController(0, 10, NiTimeController::REVERSE);
    spSource->SetFrequency(3.0f);
    spSource->SetPhase(1.0f);
    auto spDest = MakeController(5, 6, NiTimeController::REVERSE);
    // The section from 2 to 5 is moved to start at zero, giving keys 0 to 3 in place of 5 to 6.
    // The last argument picks LOOP or CLAMP; the source's REVERSE is not carried over.
    spSource->CopyTimingTo(spDest, 2.0f, 5.0f, false);
    EXPECT_EQ(spDest->GetCycleType(), NiTimeController::CLAMP);
    EXPECT_TRUE(spDest->GetActive());
    EXPECT_FLOAT_EQ(spDest->GetFrequency(), 3.0f);
    EXPECT_FLOAT_EQ(spDest->GetBeginKeyTime(), 0.0f);
    EXPECT_FLOAT_EQ(spDest->GetEndKeyTime(), 3.0f);
    spSource->CopyTimingTo(spDest, 2.0f, 5.0f, true);
    EXPECT_EQ(spDest->GetCycleType(), NiTimeController::LOOP);
}
