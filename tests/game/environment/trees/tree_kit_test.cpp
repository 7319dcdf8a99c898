/*
 * Exercises the tree kit without scene nodes: a TreeModel is written to bytes, loaded and grown by
 * Compute, then its geometry, level choice and leaf corner table are checked. Camera and time are
 * static in CSpeedTreeRT and so shared by all trees, which is why the tests set them before
 * reading what depends on them. The detail level is read after a ComputeLodLevel call, the corner
 * table straight after the camera or time has changed.
 */
#include "game/environment/trees/tree_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/environment/trees/tree_model.h"
#include "tests/game/world/zone_install.h"

namespace {

// The bytes die when this returns, so the tree must keep nothing that points into them. Compute
// comes second because it needs the loaded model.
std::unique_ptr<CSpeedTreeRT> GrownTree(const TreeModel& kModel, uint32_t uiSeed)
{
    auto pkTree = std::make_unique<CSpeedTreeRT>();
    const std::vector<uint8_t> kBytes = WriteTreeModel(kModel);
    EXPECT_TRUE(pkTree->LoadTree(kBytes.data(), uint32_t(kBytes.size())));
    EXPECT_TRUE(pkTree->Compute(nullptr, uiSeed, true));
    return pkTree;
}

// Every array of the geometry, as bytes, in a fixed order.
std::vector<uint8_t> GeometryBytes(const CSpeedTreeRT& kTree)
{
    std::vector<uint8_t> kBytes;
    // Works on raw bytes, so equal results mean equal bit for bit. An empty array adds nothing,
    // and sizeof does not evaluate its kArray[0].
    const auto Add = [&](const auto& kArray) {
        const auto* pucData = reinterpret_cast<const uint8_t*>(kArray.data());
        kBytes.insert(kBytes.end(), pucData, pucData + kArray.size() * sizeof(kArray[0]));
    };
    for (const TreeKitStripGeometry* pkKind : {&kTree.GetBranchGeometry(), &kTree.GetFrondGeometry()}) {
        Add(pkKind->m_kPositions);
        Add(pkKind->m_kNormals);
        Add(pkKind->m_kTexCoords);
        for (const auto& kLevel : pkKind->m_kLevelStrips)
            for (const auto& kStrip : kLevel)
                Add(kStrip);
    }
    for (uint16_t l = 0; l < kTree.GetNumLeafLodLevels(); ++l) {
        const TreeKitLeafLevel* pkLevel = kTree.GetLeafDiscreteLod(l);
        Add(pkLevel->m_kCentres);
        Add(pkLevel->m_kBillboards);
        Add(pkLevel->m_kIndices);
    }
    return kBytes;
}

TEST(TreeKitTest, TheSameSeedGrowsTheSameTreeAndAnotherSeedAnother)
{
    const TreeModel kModel;
    const std::vector<uint8_t> kFirst = GeometryBytes(*GrownTree(kModel, 7));
    // Two trees that grew nothing would also compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(kFirst.empty());
    EXPECT_EQ(GeometryBytes(*GrownTree(kModel, 7)), kFirst);
    EXPECT_NE(GeometryBytes(*GrownTree(kModel, 8)), kFirst);
}

TEST(TreeKitTest, LevelsAndLeafTablesFollowTheModelsDescription)
{
    TreeModel kModel;
    kModel.ucBranchLevels = 4;
    kModel.ucFrondLevels = 2;
    kModel.ucLeafLevels = 3;
    kModel.ucRockAngles = 5;
    kModel.usLeaves = 301;
    kModel.usBranches = 9;
    kModel.usFronds = 3;
    const auto pkTree = GrownTree(kModel, 3);
    ASSERT_EQ(pkTree->GetNumBranchLodLevels(), 4);
    ASSERT_EQ(pkTree->GetNumFrondLodLevels(), 2);
    ASSERT_EQ(pkTree->GetNumLeafLodLevels(), 3);
    EXPECT_EQ(pkTree->GetLeafBillboardsPerLevel(), 5);
    uint32_t uiFloats = 0;
    EXPECT_NE(pkTree->GetLeafBillboardTable(uiFloats), nullptr);
    // 3 leaf levels × 5 rock angles × 4 corners × 4 floats make 240.
    EXPECT_EQ(uiFloats, 3u * 5u * 16u);

    // Each strip kind: one strip per level, coarser levels need fewer vertices.
    for (const TreeKitStripGeometry* pkKind : {&pkTree->GetBranchGeometry(), &pkTree->GetFrondGeometry()}) {
        // Starting one above the vertex count lets the finest level use all vertices and still
        // pass the strict comparison.
        size_t uiUsedBefore = pkKind->m_kPositions.size() + 1;
        for (const auto& kLevel : pkKind->m_kLevelStrips) {
            ASSERT_EQ(kLevel.size(), 1u);
            // The levels index one shared vertex array, so the highest index plus one tells how
            // far into it a level reaches; a coarser level has to stop earlier.
            const size_t uiUsed = size_t(*std::max_element(kLevel[0].begin(), kLevel[0].end())) + 1;
            EXPECT_LE(uiUsed, pkKind->m_kPositions.size());
            EXPECT_LT(uiUsed, uiUsedBefore);
            uiUsedBefore = uiUsed;
        }
        EXPECT_EQ(pkKind->m_kNormals.size(), pkKind->m_kPositions.size());
        EXPECT_EQ(pkKind->m_kTexCoords.size(), pkKind->m_kPositions.size());
    }
    // Leaves: all on level 0, then fewer and larger; six indices and four
    // corners each; angle bytes name an entry of the level's table.
    const size_t auiLeaves[3] = {301, 201, 101};
    float fSizeBefore = 0.0f;
    for (uint16_t l = 0; l < 3; ++l) {
        const TreeKitLeafLevel* pkLevel = pkTree->GetLeafDiscreteLod(l);
        ASSERT_NE(pkLevel, nullptr);
        EXPECT_EQ(pkLevel->m_kCentres.size(), auiLeaves[l]);
        EXPECT_EQ(pkLevel->m_kIndices.size(), 6 * auiLeaves[l]);
        EXPECT_EQ(pkLevel->m_kTexCoords.size(), 4 * auiLeaves[l]);
        EXPECT_TRUE(std::all_of(pkLevel->m_kIndices.begin(), pkLevel->m_kIndices.end(),
                                [&](uint16_t i) { return i < 4 * auiLeaves[l]; }));
        EXPECT_TRUE(std::all_of(pkLevel->m_kBillboards.begin(), pkLevel->m_kBillboards.end(),
                                [](uint8_t b) { return b / 2 < 5; }));
        EXPECT_GT(pkLevel->m_fLeafSize, fSizeBefore);
        fSizeBefore = pkLevel->m_fLeafSize;
    }
    // One past the last level yields null, not the last level again.
    EXPECT_EQ(pkTree->GetLeafDiscreteLod(3), nullptr);
    float afBox[6];
    pkTree->GetBoundingBox(afBox);
    EXPECT_GT(afBox[5] - afBox[2], kModel.fHeight);
}

TEST(TreeKitTest, LevelOfDetailFollowsTheCameraDistance)
{
    const auto pkTree = GrownTree(TreeModel{}, 1);  // 3 branch, 2 frond, 3 leaf levels
    pkTree->SetLodLimits(100.0f, 400.0f);
    pkTree->SetTreePosition(0.0f, 0.0f, 0.0f);
    const float afForward[3] = {1.0f, 0.0f, 0.0f};
    // fLod is (400 - distance) / 300 held within 0 to 1, so 250 gives 0.5. A discrete level is (1
    // - fLod) × levels, rounded down and capped at the last: 0.5 × 3 = 1.5 gives branch level 1,
    // and at 400 the full 3 is capped to 2. In aiLeafLevels, -1 marks an inactive slot.
    const struct {
        float fDistance;
        float fLod;
        uint16_t usBranch;
        uint16_t usFrond;
        int aiLeafLevels[2];
    } akCases[] = {
        {50.0f, 1.0f, 0, 0, {0, -1}},
        {100.0f, 1.0f, 0, 0, {0, -1}},
        {250.0f, 0.5f, 1, 1, {1, -1}},
        // 0.3 × 3 = 0.9 into level 0: within its last fifth, level 1 fades in.
        {190.0f, 0.7f, 0, 0, {0, 1}},
        {400.0f, 0.0f, 2, 1, {2, -1}},
        {9000.0f, 0.0f, 2, 1, {2, -1}},
    };
    for (const auto& kCase : akCases) {
        const float afCamera[3] = {kCase.fDistance, 0.0f, 0.0f};
        CSpeedTreeRT::SetCamera(afCamera, afForward);
        pkTree->ComputeLodLevel();
        EXPECT_NEAR(pkTree->GetLodLevel(), kCase.fLod, 1e-5f) << kCase.fDistance;
        EXPECT_EQ(pkTree->GetDiscreteBranchLodLevel(pkTree->GetLodLevel()), kCase.usBranch) << kCase.fDistance;
        EXPECT_EQ(pkTree->GetDiscreteFrondLodLevel(pkTree->GetLodLevel()), kCase.usFrond) << kCase.fDistance;
        TreeKitLeafLod akLeaves[2];
        pkTree->GetLeafLodLevels(akLeaves);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(akLeaves[r].bActive ? akLeaves[r].iLevel : -1, kCase.aiLeafLevels[r]) << kCase.fDistance;
        // Just the case at 190 gets here. Its 0.9 is halfway through the fade from 0.8 to 1.0, so
        // neither test may sit at its end value, 84 or 255.
        if (akLeaves[1].bActive) {
            // The outgoing level's test rises as the incoming one's falls.
            EXPECT_GT(akLeaves[0].iAlphaTest, 84);
            EXPECT_LT(akLeaves[1].iAlphaTest, 255);
        }
    }
}

TEST(TreeKitTest, LeafCornersFaceTheCameraAndRockWithTheWind)
{
    const auto pkTree = GrownTree(TreeModel{}, 2);
    const float afCamera[3] = {0.0f, 0.0f, 0.0f};
    const float afLookAlongY[3] = {0.0f, 1.0f, 0.0f};
    CSpeedTreeRT::SetCamera(afCamera, afLookAlongY);
    CSpeedTreeRT::SetTime(0.0f);
    uint32_t uiFloats = 0;
    const float* pfTable = pkTree->GetLeafBillboardTable(uiFloats);
    ASSERT_NE(pfTable, nullptr);
    // Copied, because the pointer leads into the kit's own table, which a later call may fill anew
    // for another time.
    const std::vector<float> kAtRest(pfTable, pfTable + uiFloats);
    // Scene y is kit -y: every corner lies across the view, in kit x and z.
    for (size_t v = 0; v < uiFloats / 4; ++v)
        EXPECT_NEAR(kAtRest[4 * v + 1], 0.0f, 1e-4f);
    // Opposite corners of an entry mirror each other about the leaf centre.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(kAtRest[c] + kAtRest[8 + c], 0.0f, 1e-4f);
    // The corner half-diagonal is the level's leaf size / √2.
    const float fHalf = pkTree->GetLeafDiscreteLod(0)->m_fLeafSize / 2.0f;
    EXPECT_NEAR(std::hypot(kAtRest[0], kAtRest[2]), fHalf * std::sqrt(2.0f), 1e-3f);

    CSpeedTreeRT::SetTime(0.7f);
    pfTable = pkTree->GetLeafBillboardTable(uiFloats);
    EXPECT_FALSE(std::equal(kAtRest.begin(), kAtRest.end(), pfTable));
    // Instances read the same table as their source.
    const auto pkInstance = pkTree->MakeInstance();
    ASSERT_NE(pkInstance, nullptr);
    uint32_t uiInstanceFloats = 0;
    // Compares addresses, not contents: the instance must not have a table of its own.
    EXPECT_EQ(pkInstance->GetLeafBillboardTable(uiInstanceFloats), pfTable);
    EXPECT_EQ(pkInstance->GetNumLeafLodLevels(), pkTree->GetNumLeafLodLevels());
}

TEST(TreeKitTest, ATreeWithoutAModelComputesNothingAndMakesNoInstance)
{
    CSpeedTreeRT kTree;
    EXPECT_FALSE(kTree.Compute(nullptr, 1, true));
    EXPECT_EQ(kTree.MakeInstance(), nullptr);
    // The error text belongs to the class and not to one tree, so it is read right after the
    // failures it should describe.
    EXPECT_STRNE(CSpeedTreeRT::GetCurrentError(), "");
    const uint8_t aucJunk[4] = {1, 2, 3, 4};
    EXPECT_FALSE(kTree.LoadTree(aucJunk, sizeof(aucJunk)));
    EXPECT_FALSE(kTree.LoadTree("/nonexistent/tree.nif"));
}

TEST(TreeKitTest, AModelFileIsFoundByTheGamesFolderSpelling)
{
    ZoneInstall kInstall;
    const std::vector<uint8_t> kBytes = WriteTreeModel(TreeModel{});
    // Building the string from a range keeps the zero bytes of the binary model. The file is
    // stored in lower case with forward slashes and then asked for with backslashes and capitals,
    // so a plain open would miss it where file names are case-sensitive.
    kInstall.Write("zones/trees/oak.nif", std::string(kBytes.begin(), kBytes.end()));
    CSpeedTreeRT kTree;
    ASSERT_TRUE(kTree.LoadTree("Zones\\Trees\\OAK.nif"));
    EXPECT_TRUE(kTree.Compute(nullptr, 3, true));
}

}  // namespace
