/*
 * Runs controllers that write interpolated keys into a named extra data entry on a node, and reads
 * the entry back. Where a controller gets a target, its entry name is set before SetTarget, and
 * Update then replaces the entry's value while BlendUpdate mixes the key value with it by weight.
 * An unknown name or an index outside the array leaves the data untouched.
 */
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_color_extra_data_controller.h"
#include "engine/anim/controller/ni_float_extra_data_controller.h"
#include "engine/anim/controller/ni_floats_extra_data_controller.h"
#include "engine/core/extra/ni_color_extra_data.h"
#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/scene/ni_node.h"
#include "tests/engine/anim/linear_keys.h"

TEST(ExtraDataControllers, FloatEntryFoundByExactName)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiFloatExtraData> spEntry = new NiFloatExtraData(5.0f);
    spNode->AddExtraDataNamed("glow", spEntry);
    ObjectRef<NiFloatExtraDataController> spController = new NiFloatExtraDataController;
    // Value equals time between the two keys, so the expected results can be read straight from
    // the update time.
    spController->SetKeys(LinearKeys<NiFloatKey>({{0, 0}, {2, 2}}));

    // The name differs from the entry's only in case, which is enough to leave the controller
    // without a valid target and the entry at 5.
    spController->SetExtraDataName("Glow");
    spController->SetTarget(spNode);
    EXPECT_FALSE(spController->TargetIsValid());
    spController->Update(1.0f);
    EXPECT_FLOAT_EQ(spEntry->GetValue(), 5.0f);

    spController->SetExtraDataName("glow");
    // The target is set again although the node is the same, and the entry is then found under the
    // changed name.
    spController->SetTarget(spNode);
    EXPECT_TRUE(spController->TargetIsValid());
    spController->Update(1.5f);
    EXPECT_FLOAT_EQ(spEntry->GetValue(), 1.5f);
    spEntry->SetValue(3.0f);
    // The key value at 0.5 is 0.5 and the entry holds 3, so equal weights give 0.25 + 1.5 = 1.75.
    spController->BlendUpdate(0.5f, 0.5f, true);
    EXPECT_FLOAT_EQ(spEntry->GetValue(), 1.75f);
}

TEST(ExtraDataControllers, FloatsIndexOutOfRangeWritesNothing)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiFloatsExtraData> spEntry = new NiFloatsExtraData;
    const float afValues[3] = {1, 2, 3};
    spEntry->SetArray(3, afValues);
    spNode->AddExtraDataNamed("weights", spEntry);
    ObjectRef<NiFloatsExtraDataController> spController = new NiFloatsExtraDataController;
    spController->SetExtraDataName("weights");
    spController->SetKeys(LinearKeys<NiFloatKey>({{0, 9}, {1, 9}}));
    spController->SetTarget(spNode);
    // These indexes lie just below and just above the valid range 0 to 2. The keys are a constant
    // 9, so a stray half-weight write would show, for example 1 turning into 5.
    for (int32_t iIndex : {-1, 3}) {
        spController->SetFloatsExtraDataIndex(iIndex);
        spController->BlendUpdate(0.5f + iIndex, 0.5f, true);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(spEntry->GetValue(i), afValues[i]) << iIndex;
    }
    // The index can change after the target is set and takes effect at the next update.
    spController->SetFloatsExtraDataIndex(1);
    spController->Update(0.25f);
    EXPECT_FLOAT_EQ(spEntry->GetValue(1), 9.0f);
}

TEST(ExtraDataControllers, ColourAndSubController)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiColorExtraData> spEntry = new NiColorExtraData;
    spNode->AddExtraDataNamed("tint", spEntry);
    ObjectRef<NiColorExtraDataController> spController = new NiColorExtraDataController;
    spController->SetExtraDataName("tint");
    spController->SetKeys(LinearKeys<NiColorKey>({{0, {0, 0, 0, 0}}, {1, {1, 0.5f, 0.25f, 1}}}));
    spController->SetTarget(spNode);
    spController->Update(0.5f);
    // Halves of the end key are exact binary fractions, which is why an exact comparison works
    // here.
    EXPECT_EQ(spEntry->GetValue(), (NiRGBA{0.5f, 0.25f, 0.125f, 0.5f}));

    ObjectRef<NiFloatExtraDataController> spFloat = new NiFloatExtraDataController;
    spFloat->SetKeys(LinearKeys<NiFloatKey>({{0, 0}, {1, 1}, {2, 2}}));
    ObjectRef<NiTimeController> spSub = spFloat->CreateSubController(0.5f, 1.5f, false);
    auto* pkSub = static_cast<NiFloatExtraDataController*>(spSub.Get());
    // Only the key at 1 lies between 0.5 and 1.5. Its time is counted from the start of the cut, 1
    // - 0.5 = 0.5, and as the sole key it is both begin and end.
    ASSERT_EQ(pkSub->GetKeys()->GetCount(), 1u);
    EXPECT_FLOAT_EQ(pkSub->GetKeys()->m_kKeys[0].m_fTime, 0.5f);
    EXPECT_FLOAT_EQ(pkSub->GetBeginKeyTime(), 0.5f);
    EXPECT_FLOAT_EQ(pkSub->GetEndKeyTime(), 0.5f);
}

TEST(ExtraDataControllers, CopiedSceneRebindsTheCopiedEntry)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiFloatExtraData> spEntry = new NiFloatExtraData(1.0f);
    spNode->AddExtraDataNamed("glow", spEntry);
    ObjectRef<NiFloatExtraDataController> spController = new NiFloatExtraDataController;
    spController->SetExtraDataName("glow");
    spController->SetKeys(LinearKeys<NiFloatKey>({{0, 4}}));
    spController->SetTarget(spNode);
    ObjectRef<NiObject> spCopy = spNode->Copy();
    auto* pkCopy = static_cast<NiNode*>(spCopy.Get());
    auto* pkCopyController = static_cast<NiFloatExtraDataController*>(pkCopy->GetControllers());
    ASSERT_NE(pkCopyController, nullptr);
    EXPECT_EQ(pkCopyController->GetTarget(), pkCopy);
    // The copied controller must point at the entry owned by the copied node, otherwise animating
    // the copy would change the original.
    EXPECT_EQ(pkCopyController->GetExtraData(), pkCopy->FindExtraData("glow"));
    EXPECT_NE(pkCopyController->GetExtraData(), spEntry.Get());
}
