/*
 * Loads one small tree model through SpeedTreeObject and checks its detail limits, its geometry
 * per level, its shader mode colours and its level switching. The fixture writes the model into an
 * install and resets the global tree switches around each test; LoadedTree grows the master, from
 * which MakeInstance derives a placed copy. Update goes by the camera last given to the static
 * CSpeedTreeRT::SetCamera, so that call comes first, just as shader mode is set before loading.
 */
#include "game/environment/trees/speed_tree_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_leaf_changes.h"
#include "game/environment/trees/tree_switches.h"
#include "game/render/scene/scene_values.h"
#include "tests/game/environment/trees/tree_install.h"

namespace {

const char* const kModelPath = "archive://Zones\\Trees/small.npk:small.nif";

class SpeedTreeObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TreeModes() = TreeSwitches{};
        TreeModel kModel = SmallTreeModel();
        kModel.fHeight = 20.0f;
        // With crown, leaf, frond and branch sizes at zero the bounding box is little more than
        // the trunk, so its height can be predicted. The zero leaf size also collapses a leaf's
        // corners onto its centre, which the update test relies on.
        kModel.fCrownRadius = 0.0f;
        kModel.fLeafSize = 0.0f;
        kModel.fFrondSize = 0.0f;
        kModel.fBranchLength = 0.0f;
        m_kInstall.Model("small", kModel);
    }
    void TearDown() override { TreeModes() = TreeSwitches{}; }

    // EXPECT is used because ASSERT does not compile in a function that returns a value, so a tree
    // that failed to load is still handed back.
    std::unique_ptr<SpeedTreeObject> LoadedTree(uint32_t uiSeed = 5)
    {
        auto pkTree = std::make_unique<SpeedTreeObject>(2, true, false);
        EXPECT_TRUE(pkTree->Load(kModelPath, uiSeed));
        return pkTree;
    }

    // Gives one flag per child slot, the slot number being the level. An empty slot counts as
    // hidden.
    static std::vector<bool> Shown(const NiNode& kNode)
    {
        std::vector<bool> kShown;
        for (uint32_t i = 0; i < kNode.GetArrayCount(); ++i)
            kShown.push_back(kNode.GetChildAt(i) && !kNode.GetChildAt(i)->GetAppCulled());
        return kShown;
    }

    TreeInstall m_kInstall;
};

TEST_F(SpeedTreeObjectTest, LoadsFromTheArchiveWithLimitsFromItsHeight)
{
    const auto pkTree = LoadedTree();
    ASSERT_TRUE(pkTree->IsLoaded());
    // About 20 tall (the trunk leans a little): limits 5 and 18 heights.
    const float fHeight = pkTree->GetBoundingBox()[5] - pkTree->GetBoundingBox()[2];
    EXPECT_NEAR(fHeight, 20.0f, 1.0f);
    // The limits scale with the measured height, not with the 20 asked for; exactly 20 would give
    // 100 and 360.
    EXPECT_NEAR(pkTree->GetKitTree()->GetLodNear(), 5.0f * fHeight, 1e-3f);
    EXPECT_NEAR(pkTree->GetKitTree()->GetLodFar(), 18.0f * fHeight, 1e-3f);
    // One geometry per level under each node, only level 0 shown.
    EXPECT_EQ(Shown(*pkTree->GetBranchNode()), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(*pkTree->GetLeafNode()), (std::vector<bool>{true, false, false}));

    SpeedTreeObject kMissing(2, true, false);
    // The first path names a present archive but an absent entry, the second an absent archive.
    // With no model loaded, MakeInstance has to give null.
    EXPECT_FALSE(kMissing.Load("archive://Zones\\Trees/small.npk:other.nif", 1));
    EXPECT_FALSE(kMissing.Load("archive://Zones\\Trees/none.npk:small.nif", 1));
    EXPECT_EQ(kMissing.MakeInstance(0, 0, 0), nullptr);
}

TEST_F(SpeedTreeObjectTest, ShaderModeLeavesCarryTheirCornerIndexInBlue)
{
    TreeModes().bShaderMode = true;
    const auto pkTree = LoadedTree();
    CSpeedTreeRT& kKit = *pkTree->GetKitTree();
    const uint32_t uiEntries = kKit.GetLeafBillboardsPerLevel();
    for (uint16_t l = 0; l < kKit.GetNumLeafLodLevels(); ++l) {
        auto* pkShape = NiDynamicCast<NiTriShape>(pkTree->GetLeafNode()->GetChildAt(l));
        ASSERT_NE(pkShape, nullptr);
        const NiGeometryData* pkData = pkShape->GetModelData();
        const TreeKitLeafLevel& kLevel = *kKit.GetLeafDiscreteLod(l);
        ASSERT_EQ(pkData->GetVertexCount(), 4 * kLevel.m_kCentres.size());
        for (size_t s = 0; s < kLevel.m_kCentres.size(); ++s) {
            // A billboard byte halved is the entry within its level, and the levels follow each
            // other in the table. With 4 entries per level, byte 5 on level 1 gives 4 + 2 = 6, so
            // the leaf's corners are 24 to 27.
            const uint32_t uiEntry = l * uiEntries + kLevel.m_kBillboards[s] / 2u;
            const uint32_t auiCorner[4] = {0, 1, 3, 2};
            for (uint32_t c = 0; c < 4; ++c) {
                const NiRGBA& kColour = pkData->GetColors()[4 * s + c];
                // Stored as a byte, the index must come back whole at × 64.
                const int iByte = int(std::lround(kColour.b * 255.0f));
                // One byte step is about a quarter of an index, so rounding cannot reach a
                // neighbour: index 24 becomes 95.6, is stored as 96, and comes back as 24.09.
                EXPECT_EQ(std::lround(iByte / 255.0f * 64.0f), long(4 * uiEntry + auiCorner[c]));
                EXPECT_EQ(kColour.r, 0.0f);
            }
        }
    }
    pkTree->SetLeafIndex(17);
    pkTree->SetLeafLightValues(70, 80, 5);
    const NiAVObject* pkLeaves = pkTree->GetLeafNode()->GetChildAt(0);
    EXPECT_EQ(GetIntegerExtraData(pkLeaves, "SpeedTreeIndex", 0), 17);
    EXPECT_EQ(GetIntegerExtraData(pkLeaves, "SpeedTreeAmbient", 0), 70);
    EXPECT_EQ(GetIntegerExtraData(pkLeaves, "SpeedTreeEmissive", 0), 5);
}

TEST_F(SpeedTreeObjectTest, UpdateSwitchesLevelsOnlyWhenTheyChange)
{
    const auto pkMaster = LoadedTree();
    const auto pkInstance = pkMaster->MakeInstance(1000.0f, 0.0f, 0.0f);
    ASSERT_NE(pkInstance, nullptr);
    // The shapes are separate because each carries its own culling flag, while the vertex data
    // behind them stays the master's.
    EXPECT_EQ(pkInstance->GetLeafNode()->GetChildAt(0) != pkMaster->GetLeafNode()->GetChildAt(0), true);
    EXPECT_EQ(static_cast<NiTriShape*>(pkInstance->GetLeafNode()->GetChildAt(0))->GetModelData(),
              static_cast<NiTriShape*>(pkMaster->GetLeafNode()->GetChildAt(0))->GetModelData());
    pkInstance->SetLodLimits(100.0f, 400.0f);
    const float afForward[3] = {1.0f, 0.0f, 0.0f};
    const float afFar[3] = {1000.0f, 0.0f, 500.0f};  // 500 from the instance: the last level
    CSpeedTreeRT::SetCamera(afFar, afForward);
    TreeLeafChanges kChanged;
    pkInstance->Update(&kChanged);
    EXPECT_EQ(Shown(*pkInstance->GetBranchNode()), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Shown(*pkInstance->GetLeafNode()), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(pkInstance->GetShownLeafLevels()[0], 2);
    // An instance never turns leaf corners: nothing to mark.
    auto* pkLeafData = static_cast<NiTriShape*>(pkMaster->GetLeafNode()->GetChildAt(0))->GetModelData();
    EXPECT_FALSE(kChanged.Contains(pkLeafData));

    // Same levels and alphas as before: the scene graph is left alone.
    pkInstance->GetLeafNode()->GetChildAt(0)->SetAppCulled(false);
    // Level 0 was uncovered by hand just above. Had Update written the flags again it would be
    // culled now, so staying visible proves the skip.
    pkInstance->Update(&kChanged);
    EXPECT_FALSE(pkInstance->GetLeafNode()->GetChildAt(0)->GetAppCulled());

    // The master (at the origin, 1118 away) turns its corners into the shared data.
    const NiVec3 kBefore = pkLeafData->GetVertices()[0];
    // The data checked is level 0's, although 1118 lies past the master's far limit of about 360:
    // turning corners is not confined to the level the distance picks.
    pkMaster->Update(&kChanged);
    EXPECT_TRUE(kChanged.Contains(pkLeafData));
    EXPECT_EQ(pkLeafData->GetVertices()[0], kBefore);  // leaf size 0: corners at the centre
}

// Pins the whole flag word besides the decoded settings, so no other bit can change unnoticed.
// Mode 4 is greater than: alpha 129 passes against 128, and 128 itself does not.
TEST_F(SpeedTreeObjectTest, TheTreeAlphaPropertyTestsGreaterThanHalf)
{
    ObjectRef<NiAlphaProperty> spAlpha = NewTreeAlphaProperty();
    EXPECT_EQ(spAlpha->GetFlags(), 0x12EC);
    EXPECT_FALSE(spAlpha->GetAlphaBlending());
    EXPECT_TRUE(spAlpha->GetAlphaTesting());
    EXPECT_EQ(spAlpha->GetTestMode(), 4u);
    EXPECT_EQ(spAlpha->GetTestRef(), 128);
}

}  // namespace
