/*
 * Drives an AnimChannel on a single bone and compares the pose it writes with a reference. Each
 * test gives the channel a bone, binds a key sequence or a template node with a blend length, then
 * calls Update with the time since the transition began and the time within the animation.
 * Rotations in transition are checked against SciPy's slerp, scale and translation against
 * averages worked out by hand, and plain playback against a NiKeyframeController run on a node of
 * its own. Settings such as blending and translation go in before the Bind they are meant for.
 */
#include "game/figures/animation/anim_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/keys/ni_keyframe_data.h"
#include "tests/support/python_runner.h"

namespace {

// Divides the axis by its length, so callers can pass unnormalised axes such as (1, 1, 0); an axis
// of length 0 would divide by zero. The factor turns degrees into radians: 90 becomes about
// 1.5708.
NiQuat AxisAngle(float fDegrees, float fX, float fY, float fZ)
{
    const float fLength = std::sqrt(fX * fX + fY * fY + fZ * fZ);
    NiQuat kQuat;
    kQuat.FromAngleAxis(fDegrees * 0.017453292f, NiVec3(fX / fLength, fY / fLength, fZ / fLength));
    return kQuat;
}

// A sequence whose rotation runs linearly from kFrom (time 0) to kTo (time 1)
// and whose scale is fScale throughout.
ObjectRef<NiKeyframeController> RotationSequence(const NiQuat& kFrom, const NiQuat& kTo, float fScale)
{
    NiRotKeys kRot;
    kRot.m_eType = KI_LINEAR;
    NiRotKey kFirst;
    kFirst.m_kValue = kFrom;
    NiRotKey kLast;
    kLast.m_fTime = 1.0f;
    kLast.m_kValue = kTo;
    kRot.m_kKeys = {kFirst, kLast};
    NiFloatKeys kScale;
    kScale.m_eType = KI_LINEAR;
    NiFloatKey kScaleKey;
    kScaleKey.m_fValue = fScale;
    // A single key gives the same scale at every time, so a test can vary the rotation without the
    // scale moving along.
    kScale.m_kKeys = {kScaleKey};
    ObjectRef<NiKeyframeController> spSequence = new NiKeyframeController;
    spSequence->SetRotKeys(kRot, true);
    spSequence->SetScaleKeys(kScale, true);
    // Clamping holds the end keys outside 0 to 1, so a time of 2.1 still shows kTo.
    spSequence->SetCycleType(NiTimeController::CLAMP);
    return spSequence;
}

// One transition: the pose the bone starts in, the two rotation keys, the time at which the keys
// are sampled, the length of the blend and how far into it the bone is looked at.
struct TransitionCase {
    NiQuat kStart;
    NiQuat kKeyFrom;
    NiQuat kKeyTo;
    float fAnimTime;
    float fBlendTime;
    float fElapsed;
};

// The bone's rotation from the reference: slerp of the keys at the animation
// time, then slerp from the start pose toward it by elapsed / blend time.
const char* const kReferenceScript = R"(
import sys
import numpy as np
from scipy.spatial.transform import Rotation, Slerp
for line in open(sys.argv[1]):
    v = [float(f) for f in line.split()]
    if not v:
        continue
    q = lambda i: [v[i + 1], v[i + 2], v[i + 3], v[i]]
    start, key_from, key_to = q(0), q(4), q(8)
    anim_time, blend, elapsed = v[12], v[13], v[14]
    keys = Rotation.from_quat([key_from, key_to])
    sampled = Slerp([0.0, 1.0], keys)([anim_time])[0]
    amount = min(elapsed / blend, 1.0) if blend > 0 else 1.0
    pair = Rotation.from_quat([start, sampled.as_quat()])
    result = Slerp([0.0, 1.0], pair)([amount])[0]
    print(' '.join(repr(x) for x in result.as_matrix().flatten()))
)";

// Poses one fresh bone per case, collects the resulting matrices, and hands the same inputs to the
// reference in one run, so result i and output line i belong together.
TEST(AnimChannel, TransitionsFollowSlerpOfTheReference)
{
    // The first case stops halfway (0.2 of 0.4) between 0 and 90 degrees, so 45. The second
    // samples the middle of -60 and 60, which is no rotation, and a quarter of the way there 30
    // degrees has become 22.5. The third goes from 170 to -170 through 180, not back through 0.
    // The fourth has 0.3 elapsed of 0.25, so the amount is held at 1 and the sampled key shows
    // alone.
    const std::vector<TransitionCase> kCases = {
        {AxisAngle(0, 0, 0, 1), AxisAngle(90, 0, 0, 1), AxisAngle(90, 0, 0, 1), 0.0f, 0.4f, 0.2f},
        {AxisAngle(30, 1, 0, 0), AxisAngle(-60, 0, 1, 0), AxisAngle(60, 0, 1, 0), 0.5f, 0.4f, 0.1f},
        {AxisAngle(170, 0, 0, 1), AxisAngle(-170, 0, 0, 1), AxisAngle(-170, 0, 0, 1), 0.0f, 1.0f, 0.5f},
        {AxisAngle(45, 1, 1, 0), AxisAngle(10, 0, 0, 1), AxisAngle(80, 1, 0, 1), 0.75f, 0.25f, 0.3f},
        // The start stored with the other sign of the same rotation: the
        // blend must still take the short way round.
        {AxisAngle(20, 0, 0, 1).Negated(), AxisAngle(100, 0, 0, 1), AxisAngle(100, 0, 0, 1), 0.0f, 0.4f, 0.2f},
    };
    std::vector<std::vector<double>> kRows;
    std::vector<NiMat3x3> kResults;
    for (const TransitionCase& kCase : kCases) {
        ObjectRef<NiNode> spBone = new NiNode;
        // The rotation the bone holds here is the pose the transition starts from.
        spBone->m_localRotate = kCase.kStart.ToRotation();
        ObjectRef<AnimChannel> spChannel = new AnimChannel;
        spChannel->SetBoneNode(spBone);
        ObjectRef<NiKeyframeController> spSequence = RotationSequence(kCase.kKeyFrom, kCase.kKeyTo, 1.0f);
        spChannel->Bind(spSequence, nullptr, kCase.fBlendTime);
        spChannel->Update(kCase.fElapsed, kCase.fAnimTime);
        kResults.push_back(spBone->m_localRotate);
        // Fifteen numbers a row: three quaternions with w first, then animation time, blend time
        // and elapsed time. The script moves w to the end, because SciPy takes x, y, z, w; a
        // change of order here has to be made there too.
        std::vector<double> kRow;
        for (const NiQuat& q : {kCase.kStart, kCase.kKeyFrom, kCase.kKeyTo})
            kRow.insert(kRow.end(), {q.w, q.x, q.y, q.z});
        kRow.insert(kRow.end(), {kCase.fAnimTime, kCase.fBlendTime, kCase.fElapsed});
        kRows.push_back(kRow);
    }
    const auto kExpected = RunPythonReference(kReferenceScript, kRows);
    // A missing SciPy fails this test instead of skipping it. The check also has to come before
    // the loop, which indexes kExpected by case.
    ASSERT_EQ(kExpected.size(), kCases.size()) << "python3-scipy is needed for the reference";
    for (size_t i = 0; i < kCases.size(); ++i) {
        ASSERT_EQ(kExpected[i].size(), 9u);
        // Nine matrix entries, row by row. Matrices are compared because a quaternion and its
        // negative are the same rotation and would differ by sign alone.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(kResults[i].GetEntry(r, c), kExpected[i][r * 3 + c], 2e-3) << "case " << i;
    }
}

// Scale blends linearly: from 1 toward 3, 0.2 into a blend of 0.4 gives 1 + 0.5 * 2 = 2. With
// elapsed time equal to the blend time the key's own value has to be reached.
TEST(AnimChannel, ScaleIsTheAverageHalfwayThroughTheTransition)
{
    ObjectRef<NiNode> spBone = new NiNode;
    spBone->m_fLocalScale = 1.0f;
    ObjectRef<AnimChannel> spChannel = new AnimChannel;
    spChannel->SetBoneNode(spBone);
    // The sequence is a temporary whose reference ends with this statement, while the updates
    // below still sample it, so the channel itself must keep what it needs.
    spChannel->Bind(RotationSequence(NiQuat::IDENTITY, NiQuat::IDENTITY, 3.0f), nullptr, 0.4f);
    spChannel->Update(0.2f, 0.0f);
    EXPECT_NEAR(spBone->m_fLocalScale, 2.0f, 1e-5f);
    spChannel->Update(0.4f, 0.0f);
    EXPECT_NEAR(spBone->m_fLocalScale, 3.0f, 1e-6f) << "the transition is over";
}

// With blending switched off, Bind is given 0.4 but the channel reports a length of 0. The update
// at elapsed time 0, which would otherwise still show the start pose, then has to show the whole
// new one.
TEST(AnimChannel, WithoutBlendingTheFirstUpdateShowsTheNewAnimation)
{
    ObjectRef<NiNode> spBone = new NiNode;
    ObjectRef<AnimChannel> spChannel = new AnimChannel;
    spChannel->SetBoneNode(spBone);
    spChannel->SetBlendEnabled(false);
    const NiQuat kTarget = AxisAngle(90, 0, 0, 1);
    spChannel->Bind(RotationSequence(kTarget, kTarget, 2.0f), nullptr, 0.4f);
    EXPECT_EQ(spChannel->GetBlendTime(), 0.0f);
    spChannel->Update(0.0f, 0.0f);
    const NiMat3x3 kExpected = kTarget.ToRotation();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(spBone->m_localRotate.GetEntry(r, c), kExpected.GetEntry(r, c), 5e-3f)
                << "keys are interpolated with the engine's fast normalisation";
    EXPECT_FLOAT_EQ(spBone->m_fLocalScale, 2.0f);
}

// The same position key is bound twice. While translation is not animated the bone keeps its (1,
// 2, 3).
TEST(AnimChannel, TranslationIsWrittenOnlyWhenAnimated)
{
    NiPosKeys kPos;
    kPos.m_eType = KI_LINEAR;
    NiPosKey kKey;
    kKey.m_kValue = NiVec3(4.0f, 0.0f, 0.0f);
    kPos.m_kKeys = {kKey};
    ObjectRef<NiKeyframeController> spSequence = new NiKeyframeController;
    spSequence->SetPosKeys(kPos, true);

    ObjectRef<NiNode> spBone = new NiNode;
    spBone->SetTranslation(1.0f, 2.0f, 3.0f);
    ObjectRef<AnimChannel> spChannel = new AnimChannel;
    spChannel->SetBoneNode(spBone);
    spChannel->Bind(spSequence, nullptr, 0.0f);
    spChannel->Update(0.0f, 0.0f);
    EXPECT_EQ(spBone->m_localTranslate, NiVec3(1.0f, 2.0f, 3.0f));

    // Now the key counts: halfway from (1, 2, 3) to (4, 0, 0), x is 2.5 and y is 1.
    spChannel->SetAnimateTranslation(true);
    spChannel->Bind(spSequence, nullptr, 1.0f);
    spChannel->Update(0.5f, 0.0f);
    EXPECT_NEAR(spBone->m_localTranslate.x, 2.5f, 1e-5f);
    EXPECT_NEAR(spBone->m_localTranslate.y, 1.0f, 1e-5f);
}

TEST(AnimChannel, WithoutKeysTheBoneTakesTheTemplatePose)
{
    ObjectRef<NiNode> spTemplate = new NiNode;
    spTemplate->m_localRotate = AxisAngle(30, 1, 0, 0).ToRotation();
    spTemplate->m_fLocalScale = 0.5f;
    ObjectRef<NiNode> spBone = new NiNode;
    ObjectRef<AnimChannel> spChannel = new AnimChannel;
    spChannel->SetBoneNode(spBone);
    spChannel->Bind(nullptr, spTemplate, 0.0f);
    spChannel->Update(0.0f, 0.0f);
    // For a turn about the x axis, entry (1, 1) is the cosine of the angle, so this one entry
    // shows whether the template's 30 degrees arrived.
    EXPECT_NEAR(spBone->m_localRotate.GetEntry(1, 1), std::cos(30 * 0.017453292f), 1e-5f);
    EXPECT_FLOAT_EQ(spBone->m_fLocalScale, 0.5f);

    // A channel without a bone must accept both Bind and Update; the requested length of 1 is
    // dropped to 0.
    ObjectRef<AnimChannel> spUnbound = new AnimChannel;
    spUnbound->Bind(nullptr, spTemplate, 1.0f);
    EXPECT_EQ(spUnbound->GetBlendTime(), 0.0f) << "no bone, no transition";
    spUnbound->Update(0.0f, 0.0f);
}

// A transition of length 0 poses the bone as a finished transition does,
// even at an elapsed time below 0 (no division by the zero length).
TEST(AnimChannel, AZeroTransitionShowsTheNewPoseWhateverTheElapsedTime)
{
    NiPosKeys kPos;
    kPos.m_eType = KI_LINEAR;
    NiPosKey kKey;
    kKey.m_kValue = NiVec3(0.0f, 5.0f, 0.0f);
    kPos.m_kKeys = {kKey};
    ObjectRef<NiKeyframeController> spSequence = RotationSequence(AxisAngle(60, 0, 1, 0), AxisAngle(60, 0, 1, 0), 2.0f);
    spSequence->SetPosKeys(kPos, true);
    // Builds a new bone and channel for each call, so no pose is left over from an earlier one.
    // The start rotation differs from the key's, which makes any remainder of it visible.
    const auto Posed = [&](float fBlendTime, float fElapsed) {
        ObjectRef<NiNode> spBone = new NiNode;
        spBone->m_localRotate = AxisAngle(-40, 1, 0, 0).ToRotation();
        ObjectRef<AnimChannel> spChannel = new AnimChannel;
        spChannel->SetBoneNode(spBone);
        spChannel->SetAnimateTranslation(true);
        spChannel->Bind(spSequence, nullptr, fBlendTime);
        spChannel->Update(fElapsed, 0.0f);
        return spBone;
    };
    // A transition of 0.25 looked at after 1.0 is over. Its pose is compared exactly below, since
    // both paths should end in the same values, not merely in close ones.
    const ObjectRef<NiNode> spFinished = Posed(0.25f, 1.0f);
    for (const float fElapsed : {-0.5f, -1e-6f, 0.0f, 0.3f}) {
        const ObjectRef<NiNode> spBone = Posed(0.0f, fElapsed);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(spBone->m_localRotate.GetEntry(r, c), spFinished->m_localRotate.GetEntry(r, c))
                    << "elapsed " << fElapsed;
        EXPECT_EQ(spBone->m_localTranslate, NiVec3(0.0f, 5.0f, 0.0f)) << "elapsed " << fElapsed;
        EXPECT_EQ(spBone->m_fLocalScale, 2.0f) << "elapsed " << fElapsed;
    }
}

// The channel samples its keys as a plain controller plays them on a node:
// looping past the end, going back in time, and after a change of sequence.
TEST(AnimChannel, SamplesTheKeysAsAPlainControllerPlaysThem)
{
    NiRotKeys kRot;
    kRot.m_eType = KI_LINEAR;
    NiPosKeys kPos;
    kPos.m_eType = KI_LINEAR;
    NiFloatKeys kScale;
    kScale.m_eType = KI_LINEAR;
    // Keys at 0, 0.5, 1 and 1.5, with angles of 0, 35, 140 and 315 degrees. The uneven steps make
    // a sample taken from the wrong pair of keys show.
    for (int k = 0; k < 4; ++k) {
        NiRotKey kRotKey;
        kRotKey.m_fTime = 0.5f * static_cast<float>(k);
        kRotKey.m_kValue = AxisAngle(35.0f * static_cast<float>(k * k), 1, 2, 0);
        kRot.m_kKeys.push_back(kRotKey);
        NiPosKey kPosKey;
        kPosKey.m_fTime = kRotKey.m_fTime;
        kPosKey.m_kValue = NiVec3(static_cast<float>(k), 2.0f - static_cast<float>(k), 1.0f);
        kPos.m_kKeys.push_back(kPosKey);
        NiFloatKey kScaleKey;
        kScaleKey.m_fTime = kRotKey.m_fTime;
        kScaleKey.m_fValue = 1.0f + 0.25f * static_cast<float>(k);
        kScale.m_kKeys.push_back(kScaleKey);
    }
    ObjectRef<NiKeyframeController> spLoop = new NiKeyframeController;
    spLoop->SetRotKeys(kRot, false);
    spLoop->SetPosKeys(kPos, false);
    spLoop->SetScaleKeys(kScale, true);
    spLoop->SetCycleType(NiTimeController::LOOP);
    // This sequence has no position keys. Bound after the loop has moved the bone, it must bring
    // the translation back to what an untouched node holds.
    ObjectRef<NiKeyframeController> spClamped = RotationSequence(AxisAngle(0, 0, 0, 1), AxisAngle(120, 0, 0, 1), 1.5f);

    ObjectRef<NiNode> spBone = new NiNode;
    ObjectRef<AnimChannel> spChannel = new AnimChannel;
    spChannel->SetBoneNode(spBone);
    spChannel->SetAnimateTranslation(true);
    for (const NiKeyframeController* pkSequence : {spLoop.Get(), spClamped.Get()}) {
        spChannel->Bind(pkSequence, nullptr, 0.0f);
        // The times are out of order on purpose. In the loop of length 1.5, 2.1 lands at 0.6 and
        // 5.25 at 0.75; the clamped sequence holds its last key from 1 on. The steps back to 0.8
        // and 0.1 catch a key search that can merely move forward.
        for (const float fTime : {0.0f, 0.3f, 1.2f, 1.49f, 2.1f, 3.7f, 0.8f, 0.1f, 5.25f}) {
            // The plain controller, started afresh at each time so that its
            // clock does not gather rounding.
            ObjectRef<NiNode> spPlainTarget = new NiNode;
            // Built on the same key data; cycle type and key range are set separately, as the wrap
            // at the end depends on them.
            ObjectRef<NiKeyframeController> spPlain = new NiKeyframeController(pkSequence->GetData());
            spPlain->SetCycleType(pkSequence->GetCycleType());
            spPlain->SetBeginKeyTime(pkSequence->GetBeginKeyTime());
            spPlain->SetEndKeyTime(pkSequence->GetEndKeyTime());
            spPlain->SetTarget(spPlainTarget);
            spPlain->Start(0.0f);
            spPlain->Update(fTime);
            spChannel->Update(10.0f, fTime);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(spBone->m_localRotate.GetEntry(r, c), spPlainTarget->m_localRotate.GetEntry(r, c),
                                1e-5f)
                        << "time " << fTime;
            EXPECT_NEAR(spBone->m_localTranslate.x, spPlainTarget->m_localTranslate.x, 1e-5f) << "time " << fTime;
            EXPECT_NEAR(spBone->m_localTranslate.y, spPlainTarget->m_localTranslate.y, 1e-5f) << "time " << fTime;
            EXPECT_NEAR(spBone->m_fLocalScale, spPlainTarget->m_fLocalScale, 1e-5f) << "time " << fTime;
            EXPECT_FALSE(spChannel->GetController()->GetActive()) << "left stopped between updates";
        }
    }
}

}  // namespace
