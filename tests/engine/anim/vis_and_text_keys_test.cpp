/*
 * Checks visibility keys and text keys through their effects: a node's culled flag, the keys left
 * after inserting or cutting out a range, and the description, copy and comparison of text keys.
 * Visibility keys hold their value until the next key, and a false value culls the target.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_vis_controller.h"
#include "engine/anim/keys/ni_bool_keys.h"
#include "engine/anim/sequence/ni_text_key_extra_data.h"
#include "engine/core/scene/ni_node.h"

TEST(VisController, KeysHideTheTargetFromTheirTime)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiVisController> spController = new NiVisController;
    spController->SetKeys({{0, true}, {1, false}}, true);
    spController->SetTarget(spNode);
    spController->Update(0.5f);
    EXPECT_FALSE(spNode->GetAppCulled());
    // The key at time 1 takes effect at exactly that time. Going back to 0.25 must show the node
    // again, so the state depends on the time given and not on earlier updates.
    spController->Update(1.0f);
    EXPECT_TRUE(spNode->GetAppCulled());
    spController->Update(0.25f);
    EXPECT_FALSE(spNode->GetAppCulled());
}

TEST(VisController, BoolKeyInsertAndRange)
{
    std::vector<NiBoolKey> kKeys = {{1, true}, {3, false}};
    // A key already sits at time 1, so the insert is refused. New keys outside the range copy the
    // nearest end: true at time 0, false at time 4.
    EXPECT_FALSE(NiInsertBoolKey(1.0f, kKeys));
    ASSERT_TRUE(NiInsertBoolKey(0.0f, kKeys));
    EXPECT_TRUE(kKeys[0].m_bValue);
    ASSERT_TRUE(NiInsertBoolKey(4.0f, kKeys));
    EXPECT_FALSE(kKeys.back().m_bValue);

    ObjectRef<NiVisController> spController = new NiVisController;
    spController->SetKeys({{0, true}, {1, false}, {2, true}}, true);
    // The range 1 to 2 takes in the keys at both ends, and the sub-controller's times start again
    // from 0, which makes its last key time 1.
    ObjectRef<NiTimeController> spSub = spController->CreateSubController(1.0f, 2.0f, true);
    auto* pkSub = static_cast<NiVisController*>(spSub.Get());
    ASSERT_EQ(pkSub->GetVisData()->GetNumKeys(), 2u);
    EXPECT_EQ(pkSub->GetCycleType(), NiTimeController::LOOP);
    EXPECT_FLOAT_EQ(pkSub->GetEndKeyTime(), 1.0f);
}

TEST(TextKeys, DescribeCompareAndCopy)
{
    ObjectRef<NiTextKeyExtraData> spKeys = new NiTextKeyExtraData;
    spKeys->SetKeys({NiTextKey(1.5f, "walk"), NiTextKey(2.0f, nullptr)});
    NiTextList kTexts;
    spKeys->Describe(kTexts);
    bool bFound = false;
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i)
        bFound = bFound || std::strcmp(kTexts.GetAt(i), "TextKey = Time = 1.5 : Text = walk") == 0;
    // The search has to finish before this call, since it reads the strings in the list.
    NiFreeTextList(kTexts);
    EXPECT_TRUE(bFound);

    ObjectRef<NiObject> spCopy = spKeys->Copy();
    EXPECT_TRUE(spKeys->Matches(spCopy));
    ObjectRef<NiTextKeyExtraData> spOther = new NiTextKeyExtraData;
    spOther->SetKeys({NiTextKey(1.5f, "run"), NiTextKey(2.0f, nullptr)});
    EXPECT_FALSE(spKeys->Matches(spOther));
    // Differs from the original just in the second key, where a null text must not match "x".
    spOther->SetKeys({NiTextKey(1.5f, "walk"), NiTextKey(2.0f, "x")});
    EXPECT_FALSE(spKeys->Matches(spOther));
}
