/*
 * Builds a small scene and checks that controller sequences resolve their target names against it,
 * and that a saved and reloaded scene or a copied one yields targets inside the new scene. Rig
 * supplies the nodes, one property and a manager attached to the root, while Sequence builds a
 * named sequence with a fresh keyframe controller per target string. A test binds the sequence to
 * the root, directly or after handing it to the manager, and compares targets by pointer identity.
 * A target string holds either a node name or three newline-separated parts that lead to a
 * property of that node.
 */
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_controller_manager.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/anim/attached_manager.h"
#include "tests/support/object_stream_bytes.h"

namespace {

using TestManager = AttachedManager<NiControllerManager>;

// Holds a reference to each object for the whole test, so raw target pointers can be compared
// after binding.
struct Rig {
    ObjectRef<NiNode> m_spRoot = new NiNode;
    ObjectRef<NiNode> m_spArm = new NiNode;
    ObjectRef<NiMaterialProperty> m_spMaterial = new NiMaterialProperty;
    ObjectRef<TestManager> m_spManager = new TestManager;

    Rig()
    {
        m_spRoot->SetName("root");
        m_spArm->SetName("arm");
        m_spArm->AddProperty(m_spMaterial);
        m_spRoot->AddChild(m_spArm);
        m_spManager->Attach(m_spRoot);
    }
};

ObjectRef<NiControllerSequence> Sequence(const char* pcName, std::initializer_list<const char*> kTargets)
{
    ObjectRef<NiControllerSequence> spSequence = new NiControllerSequence;
    spSequence->SetName(pcName);
    for (const char* pcTarget : kTargets)
        spSequence->AddController(pcTarget, new NiKeyframeController);
    return spSequence;
}

}  // namespace

TEST(ControllerSequence, BindsObjectsAndProperties)
{
    Rig kRig;
    // The arm has no alpha property, yet the bind succeeds and the third controller falls back to
    // the arm node itself.
    auto spSequence = Sequence("wave", {"arm", "arm\nPROP\nNiMaterialProperty", "arm\nPROP\nNiAlphaProperty"});
    ASSERT_TRUE(spSequence->Bind(kRig.m_spRoot));
    EXPECT_EQ(spSequence->GetTargetAt(0), kRig.m_spArm.Get());
    EXPECT_EQ(spSequence->GetTargetAt(1), kRig.m_spMaterial.Get());
    EXPECT_EQ(spSequence->GetTargetAt(2), kRig.m_spArm.Get());
    // A successful bind gives up the stored target name, so callers cannot read it back from a
    // bound sequence.
    EXPECT_EQ(spSequence->GetTargetNameAt(0), nullptr);

    // One unknown node fails the whole bind: the arm could be found, but target 0 stays null and
    // the names remain readable.
    auto spBroken = Sequence("broken", {"arm", "leg"});
    EXPECT_FALSE(spBroken->Bind(kRig.m_spRoot));
    EXPECT_EQ(spBroken->GetTargetAt(0), nullptr);
    EXPECT_STREQ(spBroken->GetTargetNameAt(1), "leg");
    // Two parts are neither a plain node name nor a full property path, so the bind is refused.
    auto spMalformed = Sequence("malformed", {"arm\nPROP"});
    EXPECT_FALSE(spMalformed->Bind(kRig.m_spRoot));
}

TEST(ControllerSequence, ManagerSavesLoadsBindsAndMatches)
{
    Rig kRig;
    auto spSequence = Sequence("wave", {"arm", "arm\nPROP\nNiMaterialProperty"});
    ASSERT_TRUE(kRig.m_spManager->AddSequence(spSequence));
    EXPECT_FALSE(kRig.m_spManager->AddSequence(spSequence));
    spSequence->Bind(kRig.m_spRoot);

    // The sequence is saved in its bound state and must come back bound to the loaded arm, not to
    // the rig's.
    ObjectRef<NiObject> spLoaded = RoundTrip(kRig.m_spRoot);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    auto* pkRoot = static_cast<NiNode*>(spLoaded.Get());
    auto* pkManager = static_cast<NiControllerManager*>(pkRoot->GetControllers());
    ASSERT_NE(pkManager, nullptr);
    NiControllerSequence* pkLoaded = pkManager->GetSequenceByName("wave");
    ASSERT_NE(pkLoaded, nullptr);
    NiAVObject* pkArm = pkRoot->FindByName("arm");
    EXPECT_EQ(pkLoaded->GetTargetAt(0), pkArm);
    EXPECT_EQ(pkLoaded->GetTargetAt(1), pkArm->GetPropertyAt(0));
    EXPECT_TRUE(kRig.m_spManager->Matches(pkManager));
}

TEST(ControllerSequence, OldAnimationHelperRoundTrips)
{
    ObjectRef<NiObjectNET> spHelper = static_cast<NiObjectNET*>(NiClassFactory::Create("NiSequenceStreamHelper"));
    ASSERT_TRUE(spHelper);
    spHelper->SetName("walk");
    ObjectRef<NiKeyframeController> spController = new NiKeyframeController;
    spController->SetTarget(spHelper);
    ObjectRef<NiObject> spLoaded = RoundTrip(spHelper);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    EXPECT_TRUE(spHelper->Matches(spLoaded));
}

// The controllers here are reachable by two routes, through the scene object they animate and
// through the sequence. After a copy both routes must still end at one and the same controller.
TEST(ControllerSequence, CopyOfTargetedControllersPointsAtTheCopiedScene)
{
    Rig kRig;
    ObjectRef<NiKeyframeController> spArmController = new NiKeyframeController;
    spArmController->SetTarget(kRig.m_spArm);
    ObjectRef<NiAlphaController> spMaterialController = new NiAlphaController;
    spMaterialController->SetTarget(kRig.m_spMaterial);
    ObjectRef<NiControllerSequence> spSequence = new NiControllerSequence;
    spSequence->SetName("wave");
    spSequence->AddController("arm", spArmController);
    spSequence->AddController("arm\nPROP\nNiMaterialProperty", spMaterialController);
    ASSERT_TRUE(kRig.m_spManager->AddSequence(spSequence));
    ASSERT_TRUE(spSequence->Bind(kRig.m_spRoot));

    ObjectRef<NiNode> spRoot = static_cast<NiNode*>(kRig.m_spRoot->Copy());
    auto* pkManager = NiDynamicCast<NiControllerManager>(spRoot->GetControllers());
    ASSERT_NE(pkManager, nullptr);
    NiControllerSequence* pkCopy = pkManager->GetSequenceByName("wave");
    ASSERT_NE(pkCopy, nullptr);
    auto* pkArm = NiDynamicCast<NiNode>(spRoot->GetChildAt(0));
    ASSERT_NE(pkArm, nullptr);
    // Without this check the comparisons below would also pass if the copy merely shared the
    // original arm.
    ASSERT_NE(pkArm, kRig.m_spArm.Get());
    ASSERT_EQ(pkCopy->GetControllerCount(), 2u);
    EXPECT_EQ(pkCopy->GetControllerAt(0), pkArm->GetControllers());
    EXPECT_EQ(pkCopy->GetControllerAt(1), pkArm->GetPropertyAt(0)->GetControllers());
    EXPECT_EQ(pkCopy->GetControllerAt(0)->GetTarget(), pkArm);
    EXPECT_EQ(pkCopy->GetTargetAt(0), pkArm);
    EXPECT_EQ(pkCopy->GetTargetAt(1), pkArm->GetPropertyAt(0));
}
