/*
 * Exercises tree clusters from merging to drawing state. Synthetic kit trees are merged by Build
 * into a template with one geometry per kind and level; Clone then makes placed clusters that
 * share this vertex data but carry their own nodes, tree offsets, scales and bounds. UpdateLOD
 * picks the visible levels from the camera distance, while UpdateBounds has to follow a change of
 * offset or scale before the scene update carries the bounds into the world. The level arithmetic,
 * the smallest sphere and the lifetime of the shared shader are also tested on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/environment/trees/tree_kit.h"
#include "game/render/shaders/trees/tree_cluster_shader.h"
#include "game/world/trees/smallest_sphere.h"
#include "game/world/trees/tree_cluster_levels.h"
#include "game/world/trees/tree_cluster_lod.h"
#include "game/world/trees/tree_cluster_tables.h"

namespace {

// A small synthetic kit tree: per branch and frond level one strip over a
// quad (vertices moved by the level), per leaf level one leaf whose
// billboard byte is 7, and a billboard table of 8 entries a level.
std::unique_ptr<CSpeedTreeRT> MakeTree(uint16_t usBranchLevels, uint16_t usLeafLevels, uint16_t usFrondLevels,
                                       float fShift = 0.0f)
{
    TreeKitGeometry kGeometry;
    for (TreeKitStripGeometry* pkKind : {&kGeometry.m_kBranches, &kGeometry.m_kFronds}) {
        // The fifth vertex is used by no strip. It lies well off the quad, so a merge that copied
        // it would show up in the vertex counts and in the tree bounds.
        pkKind->m_kPositions = {{fShift, 0, 0}, {fShift + 4, 0, 0}, {fShift, 0, 2}, {fShift + 4, 0, 2}, {9, 9, 9}};
        pkKind->m_kNormals.assign(5, NiVec3{0, -1, 0});
        pkKind->m_kTexCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}};
    }
    kGeometry.m_kBranches.m_kLevelStrips.assign(usBranchLevels, {{0, 1, 2, 3}});
    kGeometry.m_kFronds.m_kLevelStrips.assign(usFrondLevels, {{0, 1, 2, 3}});
    for (uint16_t l = 0; l < usLeafLevels; ++l) {
        TreeKitLeafLevel kLeaves;
        kLeaves.m_kCentres = {{fShift + 1, 2, 3}};
        kLeaves.m_kBillboards = {7};
        kLeaves.m_kTexCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        kLeaves.m_kNormals.assign(4, NiVec3{0, 0, 1});
        kLeaves.m_kIndices = {0, 1, 2, 2, 1, 3};
        kGeometry.m_kLeafLevels.push_back(kLeaves);
    }
    kGeometry.m_usBillboardsPerLevel = 8;
    // Each billboard entry takes 16 floats, four for each of its four corners, so two leaf levels
    // of 8 entries need 256 floats.
    kGeometry.m_kLeafBillboards.assign(size_t(16) * 8 * usLeafLevels, 0.5f);
    auto pkTree = std::make_unique<CSpeedTreeRT>();
    pkTree->SetGeometry(std::move(kGeometry));
    return pkTree;
}

// Owns the trees and lists them as the raw pointers Build takes, in the same order. The trees have
// to outlive the clusters made from them, because a cluster hands out the first tree's own
// billboard table by pointer.
struct Forest {
    std::vector<std::unique_ptr<CSpeedTreeRT>> kOwned;
    std::vector<CSpeedTreeRT*> kTrees;

    void Add(std::unique_ptr<CSpeedTreeRT> pkTree)
    {
        // The raw pointer is taken before the move, which leaves pkTree null.
        kTrees.push_back(pkTree.get());
        kOwned.push_back(std::move(pkTree));
    }
};

// Gives null for a level without geometry, so callers assert on the result before reading it.
NiTriShapeData* DataOf(const TreeClusterLOD& kCluster, TreeClusterKind eKind, uint16_t usLevel)
{
    NiTriShape* pkShape = kCluster.GetLevelGeometry(eKind, usLevel);
    return pkShape ? static_cast<NiTriShapeData*>(pkShape->GetModelData()) : nullptr;
}

// Collects the levels that are not app-culled, in ascending order. It expects a geometry at each
// level below the count and does not test for null.
std::vector<int> ShownLevels(const TreeClusterLOD& kCluster, TreeClusterKind eKind)
{
    std::vector<int> kShown;
    for (uint16_t l = 0; l < kCluster.GetLevelCount(eKind); ++l)
        if (!kCluster.GetLevelGeometry(eKind, l)->GetAppCulled())
            kShown.push_back(l);
    return kShown;
}

TEST(TreeClusterMerge, StripsOfEveryTreeBecomeOneTriangleListTaggedByTree)
{
    Forest kForest;
    kForest.Add(MakeTree(1, 1, 1));
    kForest.Add(MakeTree(1, 1, 1, 10.0f));
    TreeClusterLOD kTemplate;
    ASSERT_TRUE(kTemplate.Build(kForest.kTrees));

    for (TreeClusterKind eKind : {CLUSTER_BRANCHES, CLUSTER_FRONDS}) {
        const NiTriShapeData* pkData = DataOf(kTemplate, eKind, 0);
        ASSERT_NE(pkData, nullptr);
        // Only the four vertices the strip uses, per tree; the second tree's
        // triangles follow its vertex base, odd triangles with the first two
        // indices swapped.
        ASSERT_EQ(pkData->GetVertexCount(), 8u);
        const std::vector<uint16_t> kTriangles(pkData->GetTriList(), pkData->GetTriList() + pkData->GetTriListLength());
        // The strip 0, 1, 2, 3 yields the triangles (0, 1, 2) and (1, 2, 3), the latter turned to
        // (2, 1, 3) to keep its winding. The second tree repeats both with 4 added.
        EXPECT_EQ(kTriangles, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
        // Vertex 5 is vertex 1 of the second tree: its shift of 10 plus the quad's width of 4.
        EXPECT_FLOAT_EQ(pkData->GetVertices()[5].x, 14.0f);
        for (uint32_t v = 0; v < 8; ++v) {
            const NiRGBA& kTag = pkData->GetColors()[v];
            // The red channel carries the tree's index divided by 64, so the second tree is tagged
            // 1/64; the other channels stay zero for branches and fronds.
            EXPECT_FLOAT_EQ(kTag.r, v < 4 ? 0.0f : 1.0f / 64.0f) << v;
            EXPECT_EQ(kTag.g, 0.0f);
            EXPECT_EQ(kTag.b, 0.0f);
            EXPECT_EQ(kTag.a, 0.0f);
        }
    }
}

TEST(TreeClusterMerge, LeavesBecomeFourCornersAtTheCentreWithTheirCornerTableIndex)
{
    // A leaf with billboard byte 7 on level 1 with 8 entries a level sits at
    // entry 8 + 3; its vertices 0 to 3 are corners 0, 1, 3 and 2.
    Forest kForest;
    kForest.Add(MakeTree(1, 2, 1));
    kForest.Add(MakeTree(1, 2, 1, 10.0f));
    TreeClusterLOD kTemplate;
    ASSERT_TRUE(kTemplate.Build(kForest.kTrees));
    const NiTriShapeData* pkData = DataOf(kTemplate, CLUSTER_LEAVES, 1);
    ASSERT_NE(pkData, nullptr);
    ASSERT_EQ(pkData->GetVertexCount(), 8u);
    // Entry 11 starts at corner 11 x 4 = 44. The last two values are swapped because vertices 2
    // and 3 stand for corners 3 and 2. Blue stores the corner index over 64, red the tree index
    // over 64.
    const float afCorners[4] = {44, 45, 47, 46};
    for (uint32_t v = 0; v < 8; ++v) {
        EXPECT_FLOAT_EQ(pkData->GetColors()[v].b, afCorners[v % 4] / 64.0f) << v;
        EXPECT_FLOAT_EQ(pkData->GetColors()[v].r, float(v / 4) / 64.0f) << v;
        // All four vertices of a leaf lie on its centre; only the corner index tells them apart.
        EXPECT_EQ(pkData->GetVertices()[v], (NiVec3{v < 4 ? 1.0f : 11.0f, 2, 3})) << v;
    }
    const std::vector<uint16_t> kTriangles(pkData->GetTriList(), pkData->GetTriList() + pkData->GetTriListLength());
    EXPECT_EQ(kTriangles, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
}

TEST(TreeClusterMerge, EachKindKeepsTheLowestLevelCountOfItsTrees)
{
    Forest kForest;
    kForest.Add(MakeTree(3, 2, 4));
    kForest.Add(MakeTree(4, 5, 2));
    kForest.Add(MakeTree(5, 3, 3));
    TreeClusterLOD kTemplate;
    ASSERT_TRUE(kTemplate.Build(kForest.kTrees));
    // The minimum is taken per kind and not per tree: branches min(3, 4, 5) = 3 and leaves min(2,
    // 5, 3) = 2 come from the first tree, fronds min(4, 2, 3) = 2 from the second.
    EXPECT_EQ(kTemplate.GetLevelCount(CLUSTER_BRANCHES), 3);
    EXPECT_EQ(kTemplate.GetLevelCount(CLUSTER_LEAVES), 2);
    EXPECT_EQ(kTemplate.GetLevelCount(CLUSTER_FRONDS), 2);
    EXPECT_EQ(kTemplate.GetTreeCount(), 3);
    EXPECT_EQ(kTemplate.GetFirstTree(), kForest.kTrees[0]);
}

TEST(TreeClusterMerge, EachTreeBoundIsTheSmallestSphereAroundItsVerticesWithYAndZNegated)
{
    Forest kForest;
    auto pkTree = MakeTree(1, 0, 0);
    TreeKitGeometry kGeometry;
    // The box centre would be (2, 0.5, 1); the smallest sphere has the
    // long edge as its diameter.
    kGeometry.m_kBranches.m_kPositions = {{0, 0, 1}, {4, 0, 1}, {2, 1, 1}};
    kGeometry.m_kBranches.m_kLevelStrips = {{{0, 1, 2}}};
    // This replaces the geometry MakeTree filled in, so only the three points above count.
    pkTree->SetGeometry(kGeometry);
    kForest.Add(std::move(pkTree));
    TreeClusterLOD kTemplate;
    ASSERT_TRUE(kTemplate.Build(kForest.kTrees));
    // The arguments are kind, tree and level; the four floats are the centre followed by the
    // radius.
    const float* pfBound = kTemplate.GetTreeBound(CLUSTER_BRANCHES, 0, 0);
    ASSERT_NE(pfBound, nullptr);
    // The edge from (0, 0, 1) to (4, 0, 1) gives centre (2, 0, 1) and radius 2, and the third
    // point is only 1 away from that centre. Negating z turns the 1 into -1.
    EXPECT_FLOAT_EQ(pfBound[0], 2.0f);
    EXPECT_FLOAT_EQ(pfBound[1], 0.0f);
    EXPECT_FLOAT_EQ(pfBound[2], -1.0f);
    EXPECT_FLOAT_EQ(pfBound[3], 2.0f);
}

TEST(TreeClusterMerge, BuildRefusesEmptyClustersAndGeometryThatDoesNotFit)
{
    TreeClusterLOD kTemplate;
    EXPECT_FALSE(kTemplate.Build({}));

    Forest kBadIndex;
    auto pkTree = MakeTree(1, 1, 1);
    TreeKitGeometry kGeometry;
    kGeometry.m_kBranches.m_kPositions = {{0, 0, 0}, {1, 0, 0}};
    // Index 2 is out of range, as there are only two positions.
    kGeometry.m_kBranches.m_kLevelStrips = {{{0, 1, 2}}};
    pkTree->SetGeometry(kGeometry);
    kBadIndex.Add(std::move(pkTree));
    EXPECT_FALSE(kTemplate.Build(kBadIndex.kTrees));
    // A refused Build leaves the template without trees.
    EXPECT_EQ(kTemplate.GetTreeCount(), 0);

    Forest kBadLeaves;
    pkTree = MakeTree(1, 1, 1);
    kGeometry = TreeKitGeometry{};
    kGeometry.m_kLeafLevels.resize(1);
    kGeometry.m_kLeafLevels[0].m_kCentres = {{0, 0, 0}};
    kGeometry.m_kLeafLevels[0].m_kBillboards = {0};
    // The single leaf has corners 0 to 3, so the last index, 4, points past it.
    kGeometry.m_kLeafLevels[0].m_kIndices = {0, 1, 2, 2, 1, 4};
    pkTree->SetGeometry(kGeometry);
    kBadLeaves.Add(std::move(pkTree));
    EXPECT_FALSE(kTemplate.Build(kBadLeaves.kTrees));

    // Two trees of 40,000 vertices each pass the 16-bit vertex count.
    Forest kTooLarge;
    for (int t = 0; t < 2; ++t) {
        pkTree = std::make_unique<CSpeedTreeRT>();
        kGeometry = TreeKitGeometry{};
        kGeometry.m_kBranches.m_kPositions.resize(40000);
        // The strip names the last vertex on purpose: vertices count up to the highest index in
        // use, so each tree brings 40,000 although its strip touches just three. Two trees make
        // 80,000, above the 65,535 a 16-bit count can hold.
        kGeometry.m_kBranches.m_kLevelStrips = {{{0, 1, 39999}}};
        pkTree->SetGeometry(kGeometry);
        kTooLarge.Add(std::move(pkTree));
    }
    EXPECT_FALSE(kTemplate.Build(kTooLarge.kTrees));
    // Only the pointer list shrinks; kOwned still holds both trees. The one left fits, which also
    // shows that a template can be built after a refusal.
    kTooLarge.kTrees.pop_back();
    EXPECT_TRUE(kTemplate.Build(kTooLarge.kTrees));
}

TEST(SmallestSphere, HoldsEveryPointWithTheLeastRadius)
{
    // Each case gives the points, the expected centre and the expected radius, from a single point
    // up to sets that need two, three or four points to fix the sphere.
    const struct {
        std::vector<NiVec3> kPoints;
        NiVec3 kCentre;
        float fRadius;
    } akCases[] = {
        {{{3, 4, 5}}, {3, 4, 5}, 0.0f},
        {{{0, 0, 0}, {0, 0, 6}}, {0, 0, 3}, 3.0f},
        // An obtuse triangle: its longest side is the diameter.
        {{{0, 0, 0}, {4, 0, 0}, {2, 1, 0}}, {2, 0, 0}, 2.0f},
        // A right triangle's hypotenuse, points repeated and on a line.
        {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 2, 0}, {1, 0, 0}}, {1, 1, 0}, std::sqrt(2.0f)},
        // The six axis points of a unit sphere plus inner points.
        {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0.2f, 0.3f, 0.1f}}, {0, 0, 0}, 1.0f},
        // A regular tetrahedron: the sphere through all four corners.
        {{{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}, {0, 0, 0}, std::sqrt(3.0f)},
    };
    for (const auto& kCase : akCases) {
        const NiSphere kSphere = SmallestSphereAround(kCase.kPoints.data(), uint32_t(kCase.kPoints.size()));
        EXPECT_NEAR(kSphere.m_kCenter.x, kCase.kCentre.x, 1e-5f);
        EXPECT_NEAR(kSphere.m_kCenter.y, kCase.kCentre.y, 1e-5f);
        EXPECT_NEAR(kSphere.m_kCenter.z, kCase.kCentre.z, 1e-5f);
        EXPECT_NEAR(kSphere.m_fRadius, kCase.fRadius, 1e-5f);
    }

    // A random cloud: every point inside, and no smaller than the widest pair
    // needs, no larger than the box sphere.
    std::mt19937 kRandom(7);
    // The generator has a fixed seed, so a failure can be repeated. Scaling z by 0.2 flattens the
    // cloud to within 10 units of the plane, so its extents differ by axis.
    std::uniform_real_distribution<float> kCoordinate(-50.0f, 50.0f);
    std::vector<NiVec3> kCloud(500);
    for (NiVec3& kPoint : kCloud)
        kPoint = {kCoordinate(kRandom), kCoordinate(kRandom), kCoordinate(kRandom) * 0.2f};
    const NiSphere kSphere = SmallestSphereAround(kCloud.data(), uint32_t(kCloud.size()));
    float fWidest = 0.0f;
    for (const NiVec3& a : kCloud) {
        // The factor 1.0001 leaves room for float rounding at points that lie on the surface.
        EXPECT_LE((a - kSphere.m_kCenter).Length(), kSphere.m_fRadius * 1.0001f);
        for (const NiVec3& b : kCloud)
            fWidest = std::max(fWidest, (a - b).Length());
    }
    NiSphere kBox;
    kBox.FitPoints(uint32_t(kCloud.size()), kCloud.data());
    // Two points a distance d apart cannot both fit in a sphere with a radius below d / 2.
    EXPECT_GE(kSphere.m_fRadius, fWidest / 2.0f - 1e-3f);
    EXPECT_LE(kSphere.m_fRadius, kBox.m_fRadius);
    // With no points the pointer may be null and the radius is 0.
    EXPECT_EQ(SmallestSphereAround(nullptr, 0).m_fRadius, 0.0f);
}

// Builds a template from two trees with four levels of each kind, the second shifted by 10 in x.
// The forest is declared before the template, so the template is destroyed first, while its trees
// still exist.
class TreeClusterClone : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int t = 0; t < 2; ++t)
            m_kForest.Add(MakeTree(4, 4, 4, 10.0f * float(t)));
        ASSERT_TRUE(m_kTemplate.Build(m_kForest.kTrees));
    }

    Forest m_kForest;
    TreeClusterLOD m_kTemplate;
};

TEST_F(TreeClusterClone, SharesTheTemplateDataUnderHiddenLevelsWithTheirProperties)
{
    // A template has geometries but no scene node; nodes come with Clone.
    EXPECT_EQ(m_kTemplate.GetNode(CLUSTER_BRANCHES), nullptr);
    std::unique_ptr<TreeClusterLOD> pkClone = TreeClusterLOD::Clone(m_kTemplate, NiVec3{100, 200, 300});
    ASSERT_NE(pkClone, nullptr);
    EXPECT_EQ(pkClone->GetTreeCount(), 2);
    ASSERT_NE(pkClone->GetTreeData(), nullptr);
    // Each tree has four floats, an offset and a scale, and both trees start at zero. A tree
    // therefore needs SetTreeScale before it has any size.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pkClone->GetTreeData()[i], 0.0f);
    for (uint32_t k = 0; k < CLUSTER_KINDS; ++k) {
        const auto eKind = TreeClusterKind(k);
        NiNode* pkNode = pkClone->GetNode(eKind);
        ASSERT_NE(pkNode, nullptr);
        EXPECT_EQ(pkNode->m_localTranslate, (NiVec3{100, 200, 300}));
        ASSERT_EQ(pkNode->GetChildCount(), 4u);
        for (uint16_t l = 0; l < 4; ++l) {
            NiTriShape* pkLevel = pkClone->GetLevelGeometry(eKind, l);
            ASSERT_NE(pkLevel, nullptr);
            // The shape is the clone's own, so it can be culled and parented by itself, while the
            // model data underneath is the template's.
            EXPECT_NE(pkLevel, m_kTemplate.GetLevelGeometry(eKind, l));
            EXPECT_EQ(pkLevel->GetModelData(), m_kTemplate.GetLevelGeometry(eKind, l)->GetModelData());
            EXPECT_EQ(pkLevel->GetParent(), pkNode);
            EXPECT_TRUE(pkLevel->GetAppCulled());
            NiAlphaProperty* pkAlpha = pkClone->GetLevelAlpha(eKind, l);
            // Branches get no alpha property at all; leaves and fronds are alpha tested without
            // blending, starting from the reference 84 that the level tests below also expect.
            if (eKind == CLUSTER_BRANCHES) {
                EXPECT_EQ(pkAlpha, nullptr);
                EXPECT_EQ(pkLevel->GetShader(), TreeClusterLOD::GetClusterShader());
                continue;
            }
            ASSERT_NE(pkAlpha, nullptr);
            EXPECT_FALSE(pkAlpha->GetAlphaBlending());
            EXPECT_TRUE(pkAlpha->GetAlphaTesting());
            EXPECT_EQ(pkAlpha->GetTestMode(), 4u);
            EXPECT_EQ(pkAlpha->GetTestRef(), 84);
            if (eKind == CLUSTER_FRONDS) {
                EXPECT_EQ(pkLevel->GetShader(), TreeClusterLOD::GetClusterShader());
            }
        }
    }
    const NiNode* pkFronds = pkClone->GetNode(CLUSTER_FRONDS);
    // The cast below is unchecked, so the node must hold exactly one property first.
    ASSERT_EQ(pkFronds->GetPropertyCount(), 1u);
    const auto* pkStencil = static_cast<const NiStencilProperty*>(pkFronds->GetPropertyAt(0));
    EXPECT_EQ(pkStencil->m_eDrawMode, NiStencilProperty::DRAW_BOTH);

    // Clone returns null for a template that was never built and for a source that is itself a
    // clone.
    EXPECT_EQ(TreeClusterLOD::Clone(TreeClusterLOD{}, NiVec3{}), nullptr);
    EXPECT_EQ(TreeClusterLOD::Clone(*pkClone, NiVec3{}), nullptr);
}

TEST_F(TreeClusterClone, ShadersFindThePlacedClusterOfAGeometry)
{
    std::unique_ptr<TreeClusterLOD> pkClone = TreeClusterLOD::Clone(m_kTemplate, NiVec3{});
    pkClone->SetTreePosition(1, NiVec3{5, 6, 7});
    pkClone->SetTreeScale(1, 1.5f);
    pkClone->SetTreeScale(2, 9.0f);  // past the trees: ignored

    TreeClusterTables kTables;
    ASSERT_TRUE(FindTreeClusterTables(pkClone->GetLevelGeometry(CLUSTER_FRONDS, 2), kTables));
    EXPECT_EQ(kTables.usTrees, 2);
    ASSERT_EQ(kTables.pfTrees, pkClone->GetTreeData());
    // The first tree was never placed and stays zero; the second reads as its offset followed by
    // its scale.
    EXPECT_EQ(std::vector<float>(kTables.pfTrees, kTables.pfTrees + 8), (std::vector<float>{0, 0, 0, 0, 5, 6, 7, 1.5f}));
    uint32_t uiFloats = 0;
    // The corner table is the first tree's own array, not a copy, and its length in floats comes
    // along with it.
    EXPECT_EQ(kTables.pfCorners, m_kForest.kTrees[0]->GetLeafBillboardTable(uiFloats));
    EXPECT_EQ(kTables.uiCornerFloats, uiFloats);
    EXPECT_EQ(pkClone->GetTreePosition(1), (NiVec3{5, 6, 7}));

    // The template's geometry is never drawn, and a cleared clone's is gone.
    uint16_t usTrees = 7;
    // The count starts at 7 so that the check below proves the failed lookup resets it to 0.
    EXPECT_EQ(GetClusterTreeData(m_kTemplate.GetLevelGeometry(CLUSTER_BRANCHES, 0), usTrees), nullptr);
    EXPECT_EQ(usTrees, 0);
    // This reference keeps the leaf geometry alive through Clear, so the lookup can be tried on a
    // geometry whose cluster has let go of it.
    ObjectRef<NiTriShape> spLeaves = pkClone->GetLevelGeometry(CLUSTER_LEAVES, 0);
    const float* pfTable = nullptr;
    EXPECT_EQ(GetClusterLeafBillboards(spLeaves, pfTable), uiFloats);
    ObjectRef<NiNode> spParent = new NiNode;
    spParent->AddChild(pkClone->GetNode(CLUSTER_LEAVES));
    pkClone->Clear();
    // Clear also detaches the cluster's nodes from whatever parent they were placed under.
    EXPECT_EQ(spParent->GetChildCount(), 0u);
    EXPECT_EQ(GetClusterLeafBillboards(spLeaves, pfTable), 0u);
    EXPECT_EQ(pfTable, nullptr);
    EXPECT_FALSE(FindTreeClusterTables(spLeaves, kTables));
    EXPECT_EQ(kTables.pfTrees, nullptr);
}

TEST_F(TreeClusterClone, EveryPlacedClusterKeepsItsOwnBounds)
{
    // Both trees' level-0 branch bounds are spheres of radius √5 around
    // their quads; each clone spreads them by its own offsets and scales.
    std::unique_ptr<TreeClusterLOD> pkNear = TreeClusterLOD::Clone(m_kTemplate, NiVec3{100, 0, 0});
    std::unique_ptr<TreeClusterLOD> pkFar = TreeClusterLOD::Clone(m_kTemplate, NiVec3{0, 0, 0});
    const float* pfTree0 = m_kTemplate.GetTreeBound(CLUSTER_BRANCHES, 0, 0);
    const float* pfTree1 = m_kTemplate.GetTreeBound(CLUSTER_BRANCHES, 1, 0);
    EXPECT_EQ(std::vector<float>(pfTree0, pfTree0 + 3), (std::vector<float>{2, 0, -1}));
    EXPECT_EQ(std::vector<float>(pfTree1, pfTree1 + 3), (std::vector<float>{12, 0, -1}));
    // The quad measures 4 by 2, so half its diagonal is √(2² + 1²) = √5.
    const float fRadius = std::sqrt(5.0f);
    EXPECT_FLOAT_EQ(pfTree0[3], fRadius);
    for (uint16_t t = 0; t < 2; ++t) {
        // Half the scale multiplies a tree's radius: 2 keeps √5 and 4 doubles it. The centre is
        // moved by the offset but not scaled.
        pkNear->SetTreeScale(t, 2.0f);
        pkFar->SetTreeScale(t, 4.0f);
    }
    pkFar->SetTreePosition(1, NiVec3{100, 0, 0});
    // Bounds are worked out from the offsets and scales set above, so this comes after the
    // setters; RunUpdate then turns them into world bounds.
    pkNear->UpdateBounds();
    pkFar->UpdateBounds();
    for (TreeClusterLOD* pkCluster : {pkNear.get(), pkFar.get()})
        pkCluster->GetNode(CLUSTER_BRANCHES)->RunUpdate(0.0f, false);

    // Near: (2, 0, -1) and (12, 0, -1), radius √5 each, at x + 100.
    const NiSphere& kNear = pkNear->GetLevelGeometry(CLUSTER_BRANCHES, 0)->m_kWorldBound;
    // The centres 2 and 12 have their middle at 7, plus the node's 100. Half their distance is 5,
    // and the tree radius is added to it.
    EXPECT_NEAR(kNear.m_kCenter.x, 107.0f, 1e-4f);
    EXPECT_NEAR(kNear.m_kCenter.z, -1.0f, 1e-4f);
    EXPECT_NEAR(kNear.m_fRadius, 5.0f + fRadius, 1e-4f);
    // Far: (2, 0, -1) and (112, 0, -1), radius 2√5 each.
    const NiSphere& kFar = pkFar->GetLevelGeometry(CLUSTER_BRANCHES, 0)->m_kWorldBound;
    // The second centre is 12 + 100 = 112, so the middle is 57 and half the distance is 55.
    EXPECT_NEAR(kFar.m_kCenter.x, 57.0f, 1e-4f);
    EXPECT_NEAR(kFar.m_fRadius, 55.0f + 2.0f * fRadius, 1e-4f);
}

TEST_F(TreeClusterClone, LevelsFollowTheCameraDistanceAndLeavesCrossFade)
{
    std::unique_ptr<TreeClusterLOD> pkClone = TreeClusterLOD::Clone(m_kTemplate, NiVec3{0, 0, 0});
    // The table pairs a camera distance with the expected levels and leaf references. With 1 - a =
    // (distance - 4000) / 12000, held within 0 and 1, 10240 gives 0.52, and 0.52 x 4 = 2.08
    // selects level 2. At 1 the result is held at the last level, 3. In the fade, level 1 stands
    // at 0.09 / 0.14 = 0.643 of the band, so its reference is 84 + 171 x 0.643^2.5, cut to 140;
    // level 2 uses 0.357 and gets 97.
    const struct {
        float fDistance;
        std::vector<int> kBranches;
        std::vector<int> kLeaves;
        std::vector<int> kLeafRefs;
    } akCases[] = {
        {0.0f, {0}, {0}, {84}},
        {4000.0f, {0}, {0}, {84}},
        {16000.0f, {3}, {3}, {84}},
        {50000.0f, {3}, {3}, {84}},
        // 1 - a = 0.52: the boundary between levels 1 and 2 is 0.02 away;
        // the outgoing level 1 is further on its way to 255.
        {10240.0f, {2}, {1, 2}, {140, 97}},
        // 1 - a = 0.4: no boundary within the band.
        {8800.0f, {1}, {1}, {84}},
    };
    for (const auto& kCase : akCases) {
        pkClone->UpdateLOD(NiVec3{0, kCase.fDistance, 0});
        EXPECT_EQ(ShownLevels(*pkClone, CLUSTER_BRANCHES), kCase.kBranches) << kCase.fDistance;
        EXPECT_EQ(ShownLevels(*pkClone, CLUSTER_FRONDS), kCase.kBranches) << kCase.fDistance;
        const std::vector<int> kLeaves = ShownLevels(*pkClone, CLUSTER_LEAVES);
        ASSERT_EQ(kLeaves, kCase.kLeaves) << kCase.fDistance;
        for (size_t i = 0; i < kLeaves.size(); ++i)
            EXPECT_EQ(pkClone->GetLevelAlpha(CLUSTER_LEAVES, uint16_t(kLeaves[i]))->GetTestRef(), kCase.kLeafRefs[i])
                << kCase.fDistance;
    }
}

// Changes made by hand serve as probes: whatever UpdateLOD writes is overwritten, and whatever it
// skips survives.
TEST_F(TreeClusterClone, LeafVisibilityChangesOnlyWithTheLevelPairWhileReferencesAreSetEachFrame)
{
    std::unique_ptr<TreeClusterLOD> pkClone = TreeClusterLOD::Clone(m_kTemplate, NiVec3{0, 0, 0});
    pkClone->UpdateLOD(NiVec3{});
    pkClone->GetLevelGeometry(CLUSTER_LEAVES, 3)->SetAppCulled(false);
    pkClone->GetLevelAlpha(CLUSTER_LEAVES, 0)->SetTestRef(5);
    // The camera still selects level 0 alone, so the wrongly shown level 3 stays visible while the
    // reference of 5 is put back to 84.
    pkClone->UpdateLOD(NiVec3{0, 100, 0});
    EXPECT_EQ(ShownLevels(*pkClone, CLUSTER_LEAVES), (std::vector<int>{0, 3}));
    EXPECT_EQ(pkClone->GetLevelAlpha(CLUSTER_LEAVES, 0)->GetTestRef(), 84);
    // Now the selection changes, visibility is written again and level 0 disappears.
    pkClone->UpdateLOD(NiVec3{0, 20000, 0});
    EXPECT_EQ(ShownLevels(*pkClone, CLUSTER_LEAVES), (std::vector<int>{3}));
}

TEST(TreeClusterLevels, LeafFadeMeetsTheSingleLevelAtBothEdgesOfTheBand)
{
    // Just inside the band the outgoing level is all but gone (255) on the
    // far side and the incoming one all but gone on the near side.
    const ClusterLeafFade kNearEdge = ClusterLeafFadeFor(4, 1.0f - (0.5f + 0.0699f), 84, 0.07f, 2.5f);
    EXPECT_EQ(kNearEdge.iShown, 2);
    EXPECT_EQ(kNearEdge.iFading, 1);
    EXPECT_EQ(kNearEdge.ucShownRef, 84);
    EXPECT_GE(kNearEdge.ucFadingRef, 254);
    const ClusterLeafFade kFarEdge = ClusterLeafFadeFor(4, 1.0f - (0.5f - 0.0699f), 84, 0.07f, 2.5f);
    EXPECT_EQ(kFarEdge.ucFadingRef, 84);
    EXPECT_GE(kFarEdge.ucShownRef, 254);
    // Without levels there is nothing to show, which is reported as -1; a single level is chosen
    // even at a = 0.
    EXPECT_EQ(ClusterLeafFadeFor(0, 0.5f, 84, 0.07f, 2.5f).iShown, -1);
    EXPECT_EQ(ClusterShownLevel(1, 0.0f), 0);
}

TEST(TreeClusterShaderUse, TheFirstWrapperMakesTheClusterShaderAndTheLastReleasesIt)
{
    // This holds only if earlier tests have destroyed all their clusters, since any live one keeps
    // the shader.
    EXPECT_EQ(TreeClusterLOD::GetClusterShader(), nullptr);
    {
        TreeClusterLOD kFirst;
        // The reference is declared after kFirst and so released before it, leaving the last
        // release to the cluster.
        ObjectRef<TreeClusterShader> spShader = TreeClusterLOD::GetClusterShader();
        ASSERT_NE(spShader, nullptr);
        {
            TreeClusterLOD kSecond;
            EXPECT_EQ(TreeClusterLOD::GetClusterShader(), spShader);
        }
        EXPECT_EQ(TreeClusterLOD::GetClusterShader(), spShader);
    }
    EXPECT_EQ(TreeClusterLOD::GetClusterShader(), nullptr);
}

}  // namespace
