/*
 * Checks how a keyframe controller turns position, rotation and scale keys into its node's local
 * transform. The helpers build linear key arrays, and Animated pairs a node with a controller
 * already targeted at it. A test sets one or more channels, calls Update for a direct write or
 * BlendUpdate for a weighted mix with the pose, and then reads the node. A channel without keys
 * leaves its part of the transform alone.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "engine/core/scene/ni_node.h"
#include "tests/engine/anim/linear_keys.h"

namespace {

// A key at time t has the value (t, 2t, 0), so the expected x at a time within the keys is that
// time itself.
NiPosKeys LinearPositions(std::initializer_list<float> kTimes)
{
    NiPosKeys kKeys;
    kKeys.m_eType = KI_LINEAR;
    for (float fTime : kTimes) {
        NiPosKey kKey;
        kKey.m_fTime = fTime;
        kKey.m_kValue = NiVec3(fTime, 2 * fTime, 0);
        kKeys.m_kKeys.push_back(kKey);
    }
    return kKeys;
}

// Each pair is a time and an angle in radians about z. NiFillDerived runs once the array is
// complete, because it works on the whole array.
NiRotKeys ZRotations(std::initializer_list<std::pair<float, float>> kKeys)
{
    NiRotKeys kResult;
    kResult.m_eType = KI_LINEAR;
    for (auto [fTime, fAngle] : kKeys) {
        NiRotKey kKey;
        kKey.m_fTime = fTime;
        kKey.m_kValue.FromAngleAxis(fAngle, NiVec3::UNIT_Z);
        kResult.m_kKeys.push_back(kKey);
    }
    NiFillDerived(kResult);
    return kResult;
}

// Both members are created before the constructor body runs, so the controller is attached to a
// live node from the start.
struct Animated {
    ObjectRef<NiNode> m_spNode = new NiNode;
    ObjectRef<NiKeyframeController> m_spController = new NiKeyframeController;
    Animated() { m_spController->SetTarget(m_spNode); }
};

}  // namespace

TEST(KeyframeController, RotationOnlyLeavesTranslationAndScale)
{
    Animated kScene;
    kScene.m_spNode->m_localTranslate = NiVec3(5, 6, 7);
    kScene.m_spNode->m_fLocalScale = 3.0f;
    kScene.m_spController->SetRotKeys(ZRotations({{0, 0}, {2, 1}}), true);
    kScene.m_spController->Update(1.0f);
    EXPECT_EQ(kScene.m_spNode->m_localTranslate, NiVec3(5, 6, 7));
    EXPECT_FLOAT_EQ(kScene.m_spNode->m_fLocalScale, 3.0f);
    NiQuat kQ;
    kQ.FromRotation(kScene.m_spNode->m_localRotate);
    // At 1 s the angle is 0.5 rad, half of the final 1, and the quaternion's z holds the sine of
    // half that angle.
    EXPECT_NEAR(std::fabs(kQ.z), std::sin(0.25f), 1e-3f);
}

TEST(KeyframeController, ScaleIsNeverNegative)
{
    Animated kScene;
    // A key of -2 ends up as 2: the sign is dropped, and the value is not clamped to zero.
    kScene.m_spController->SetScaleKeys(LinearKeys<NiFloatKey>({{0, -2}}), true);
    kScene.m_spController->Update(0.0f);
    EXPECT_FLOAT_EQ(kScene.m_spNode->m_fLocalScale, 2.0f);
}

TEST(KeyframeController, KeyRangeFollowsTheChannels)
{
    Animated kScene;
    kScene.m_spController->SetPosKeys(LinearPositions({1, 2, 5}), true);
    EXPECT_FLOAT_EQ(kScene.m_spController->GetBeginKeyTime(), 1.0f);
    EXPECT_FLOAT_EQ(kScene.m_spController->GetEndKeyTime(), 5.0f);
    // With the flag false the stored key range stays at 1 to 5, although the new keys run from 0
    // to 9.
    kScene.m_spController->SetPosKeys(LinearPositions({0, 9}), false);
    EXPECT_FLOAT_EQ(kScene.m_spController->GetEndKeyTime(), 5.0f);
    kScene.m_spController->Update(3.0f);
    EXPECT_FLOAT_EQ(kScene.m_spNode->m_localTranslate.x, 3.0f);
}

TEST(KeyframeController, SubControllerHoldsTheCutRange)
{
    Animated kScene;
    kScene.m_spController->SetPosKeys(LinearPositions({0, 1, 2, 3}), true);
    // The cut keeps the keys at 1 and 2 and moves them to 0 and 1. It gets data of its own, so the
    // source still has its four keys.
    ObjectRef<NiTimeController> spSub = kScene.m_spController->CreateSubController(1.0f, 2.0f, false);
    auto* pkSub = static_cast<NiKeyframeController*>(spSub.Get());
    ASSERT_NE(pkSub, nullptr);
    EXPECT_EQ(pkSub->GetCycleType(), NiTimeController::CLAMP);
    EXPECT_FLOAT_EQ(pkSub->GetBeginKeyTime(), 0.0f);
    EXPECT_FLOAT_EQ(pkSub->GetEndKeyTime(), 1.0f);
    ASSERT_EQ(pkSub->GetData()->GetNumPosKeys(), 2u);
    EXPECT_NE(pkSub->GetData(), kScene.m_spController->GetData());
    EXPECT_EQ(kScene.m_spController->GetData()->GetNumPosKeys(), 4u);
}

TEST(KeyframeController, BlendWeightsChooseBetweenPoseAndKeys)
{
    Animated kScene;
    kScene.m_spController->SetPosKeys(LinearPositions({0, 4}), true);
    kScene.m_spController->SetRotKeys(ZRotations({{0, 3.0f}, {4, 3.0f}}), true);
    kScene.m_spNode->m_localTranslate = NiVec3(10, 0, 0);
    NiMat3x3 kPose;
    kPose.SetRotationZ(3.1f);
    kScene.m_spNode->m_localRotate = kPose;

    // Weight 0 leaves the pose at 10, and weight 1 below gives the key value 2.
    kScene.m_spController->BlendUpdate(2.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(kScene.m_spNode->m_localTranslate.x, 10.0f);
    kScene.m_spController->BlendUpdate(2.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(kScene.m_spNode->m_localTranslate.x, 2.0f);
    kScene.m_spController->BlendUpdate(2.0f, 0.5f, false);
    // This is the mean of 10 and 2. With the last argument false the mix still uses the pose seen
    // by the first call; mixing with the 2 just written would give 2 again.
    EXPECT_FLOAT_EQ(kScene.m_spNode->m_localTranslate.x, 6.0f);
    // The pose (-3.1 rad about z as a column rotation) and the keys (+3.0)
    // lie near each other across pi: the blend goes the short way round.
    NiQuat kQ;
    kQ.FromRotation(kScene.m_spNode->m_localRotate);
    float fAngle;
    NiVec3 kAxis;
    kQ.ToAngleAxis(fAngle, kAxis);
    // The long way round would end near -0.05 rad, so a large angle proves the short path.
    EXPECT_GT(std::fabs(fAngle), 3.0f);
}

TEST(KeyframeController, CopiesShareTheData)
{
    Animated kScene;
    kScene.m_spController->SetPosKeys(LinearPositions({0, 1}), true);
    ObjectRef<NiObject> spCopy = kScene.m_spNode->Copy();
    auto* pkCopy = static_cast<NiKeyframeController*>(static_cast<NiNode*>(spCopy.Get())->GetControllers());
    ASSERT_NE(pkCopy, nullptr);
    // A copied controller refers to the same key data object as its source, so a change to that
    // data is seen by both.
    EXPECT_EQ(pkCopy->GetData(), kScene.m_spController->GetData());
    EXPECT_EQ(pkCopy->GetTarget(), spCopy.Get());
    EXPECT_TRUE(pkCopy->Matches(kScene.m_spController));
}
