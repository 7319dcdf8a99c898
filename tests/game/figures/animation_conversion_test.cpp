/*
 * Builds a small skeleton with rotation keys, saves it as a scene file, converts that file and
 * loads the result into an AnimationTemplate. The list of bone names has to be loaded first,
 * because a name's place in it decides the slot its controller and rest pose go to.
 */
#include "game/figures/animation/animation_conversion.h"

#include <gtest/gtest.h>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/animation/animation_templates.h"
#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

namespace {

// Makes a named bone at height fZ relative to its parent; a null parent makes it a root.
ObjectRef<NiNode> Bone(NiNode* pkParent, const char* pcName, float fZ)
{
    ObjectRef<NiNode> spBone = new NiNode;
    spBone->SetName(pcName);
    spBone->SetTranslation(0.0f, 0.0f, fZ);
    if (pkParent)
        pkParent->AddChild(spBone);
    return spBone;
}

void Animate(NiNode* pkBone, float fDegrees)
{
    NiRotKeys kRot;
    kRot.m_eType = KI_LINEAR;
    NiRotKey kKey;
    kKey.m_kValue.FromAngleAxis(fDegrees * 0.017453292f, NiVec3(1.0f, 0.0f, 0.0f));
    kRot.m_kKeys = {kKey};
    ObjectRef<NiKeyframeController> spController = new NiKeyframeController;
    spController->SetRotKeys(kRot, true);
    // The local reference ends here, so it is the attachment to the bone that keeps the controller
    // alive until the skeleton is saved.
    spController->SetTarget(pkBone);
}

// A source animation whose skeleton animates two of three listed bones; its
// compact form pairs each controller with its slot and rest pose.
TEST(AnimationConversion, TheCompactFormPairsSlotsControllersAndPoses)
{
    TempFolder kFolder;
    SetUserFolders(kFolder.Path().c_str(), kFolder.Path().c_str());
    // Slots follow the file: Bip01 is 0, the spine 1 and the head 2.
    ASSERT_EQ(LoadAnimNodes(kFolder.Write("animnode.dat", "Bip01\nBip01 Spine\nBip01 Head\n").c_str()), 3);
    ObjectRef<NiNode> spRoot = Bone(nullptr, "Bip01", 0.0f);
    ObjectRef<NiNode> spSpine = Bone(spRoot, "Bip01 Spine", 30.0f);
    ObjectRef<NiNode> spHead = Bone(spSpine, "Bip01 Head", 12.0f);
    Animate(spRoot, 10.0f);
    Animate(spHead, 40.0f);
    NiObjectStream kSource;
    kSource.InsertTopObject(spRoot);
    const std::string kPath = kFolder / "nod.nif";
    ASSERT_TRUE(kSource.SaveFile(kPath.c_str()));

    ASSERT_TRUE(ConvertAnimation(kPath.c_str()));
    AnimationTemplate kTemplate;
    std::snprintf(kTemplate.acFileName, sizeof kTemplate.acFileName, "%s", kPath.c_str());
    kTemplate.iKeepRoot = 1;
    LoadAnimationTemplate(kTemplate, 1);
    ASSERT_TRUE(kTemplate.bLoaded);
    EXPECT_TRUE(kTemplate.aspControllers[0]);
    EXPECT_FALSE(kTemplate.aspControllers[1]) << "the spine has no keys";
    ASSERT_TRUE(kTemplate.aspControllers[2]);
    ASSERT_TRUE(kTemplate.aspPoseNodes[2]);
    // The pose is relative to the parent: 12, not the 42 that the spine's 30 and the head's 12 add
    // up to from the root.
    EXPECT_FLOAT_EQ(kTemplate.aspPoseNodes[2]->m_localTranslate.z, 12.0f) << "the head's rest pose";
    EXPECT_EQ(kTemplate.aspControllers[2]->GetData()->GetNumRotKeys(), 1u);
    EXPECT_FALSE(kTemplate.aspControllers[2]->GetActive());
    EXPECT_FALSE(ConvertAnimation((kFolder / "missing.nif").c_str()));
}

}  // namespace
