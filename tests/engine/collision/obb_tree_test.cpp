/*
 * Tests the box tree over triangle meshes: how it is built, how it follows a transform, and how it
 * answers yes/no overlap tests, full contact searches and ray picks. Grid and Soup make plain
 * meshes, which some tests feed to NiBoxTree directly and others wrap through Shape into a scene
 * object with collision data. Search then runs two such objects against each other, and
 * RecordContact stores what it is told in the global gkContacts, two entries for each contact.
 * Several tests check the tree against a slower exhaustive answer, either every leaf pair or every
 * triangle pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/pairs/ni_triangle_pair_test.h"
#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/collision/tree/ni_box_tree.h"
#include "engine/collision/tree/ni_box_tree_leaf.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// A mesh as plain arrays: model vertices, a world copy and the index list.
struct Mesh {
    std::vector<NiVec3> m_kVertices;
    std::vector<uint16_t> m_kIndices;
    uint32_t TriangleCount() const { return uint32_t(m_kIndices.size() / 3); }
};

// A flat grid of columns x rows squares, two triangles each, at height z.
Mesh Grid(int iColumns, int iRows, float fZ = 0.0f, float fCell = 1.0f)
{
    Mesh kMesh;
    for (int r = 0; r <= iRows; ++r)
        for (int c = 0; c <= iColumns; ++c)
            kMesh.m_kVertices.push_back({c * fCell, r * fCell, fZ});
    // Vertices are stored row by row with iColumns + 1 in each row, so in a 3-column grid (c, r) =
    // (1, 2) is vertex 2 x 4 + 1 = 9. The result is 16 bits wide, which limits a grid to 65 536
    // vertices.
    const auto At = [iColumns](int c, int r) { return uint16_t(r * (iColumns + 1) + c); };
    for (int r = 0; r < iRows; ++r) {
        for (int c = 0; c < iColumns; ++c) {
            // Both triangles of a square share the diagonal from (c, r) to (c + 1, r + 1) and run
            // counter-clockwise from above, so their normals point to +z.
            kMesh.m_kIndices.insert(kMesh.m_kIndices.end(), {At(c, r), At(c + 1, r), At(c + 1, r + 1)});
            kMesh.m_kIndices.insert(kMesh.m_kIndices.end(), {At(c, r), At(c + 1, r + 1), At(c, r + 1)});
        }
    }
    return kMesh;
}

// Separate random triangles of size about fSize inside a cube of side fSpan.
Mesh Soup(int iCount, float fSpan, float fSize, unsigned uSeed)
{
    // A fixed seed gives the same mesh on each run of a given build, so a failing seed can be
    // replayed.
    std::mt19937 kRandom(uSeed);
    std::uniform_real_distribution<float> kWhere(0.0f, fSpan), kOffset(-fSize, fSize);
    Mesh kMesh;
    for (int t = 0; t < iCount; ++t) {
        const NiVec3 kCenter(kWhere(kRandom), kWhere(kRandom), kWhere(kRandom));
        for (int k = 0; k < 3; ++k) {
            // No vertex is shared: triangle t owns vertices 3t to 3t + 2 in order.
            // RestingContactsMatchTheTrianglePairs relies on this to read triangles without the
            // index list.
            kMesh.m_kIndices.push_back(uint16_t(kMesh.m_kVertices.size()));
            kMesh.m_kVertices.push_back(kCenter + NiVec3(kOffset(kRandom), kOffset(kRandom), kOffset(kRandom)));
        }
    }
    return kMesh;
}

void CollectLeaves(NiBoxTreeNode* pkNode, std::vector<NiBoxTreeLeaf*>& kLeaves)
{
    // A null node adds nothing, so the recursion below can pass on children without checking them
    // first.
    if (!pkNode)
        return;
    if (pkNode->IsLeaf()) {
        kLeaves.push_back(static_cast<NiBoxTreeLeaf*>(pkNode));
        return;
    }
    CollectLeaves(pkNode->GetLeft(), kLeaves);
    CollectLeaves(pkNode->GetRight(), kLeaves);
}

bool Contains(const NiBoxShape& kBox, const NiVec3& kPoint, float fTolerance)
{
    // The offset from the centre is projected on each box axis and compared with the half extent
    // there. This measures distance only while the axes have unit length. The tolerance matters
    // most for flat boxes, whose third extent can be 0, where the slightest rounding would put a
    // vertex outside.
    const NiVec3 kD = kPoint - kBox.m_kCenter;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(kD.Dot(kBox.m_akAxis[i])) > kBox.m_afExtent[i] + fTolerance)
            return false;
    }
    return true;
}

// Every node's model box holds the vertices of every triangle below it.
void ExpectBoxesHoldTheirTriangles(NiBoxTreeNode* pkNode)
{
    // The leaves are gathered again at every node, so a triangle is checked against the box of
    // each of its ancestors and not just its own leaf's box.
    std::vector<NiBoxTreeLeaf*> kLeaves;
    CollectLeaves(pkNode, kLeaves);
    for (NiBoxTreeLeaf* pkLeaf : kLeaves) {
        // World vertices are compared with a model box, which is valid only while the world array
        // is an unmoved copy of the model vertices, as in the tests that call this.
        for (const NiVec3* pkVertex : pkLeaf->m_apkWorldVertex)
            ASSERT_TRUE(Contains(pkNode->GetBox().m_kModelBox, *pkVertex, 1e-3f));
    }
    // Both children are entered without a null check, so the tree must be split down to
    // single-triangle leaves (leaf size 1).
    if (!pkNode->IsLeaf()) {
        ExpectBoxesHoldTheirTriangles(pkNode->GetLeft());
        ExpectBoxesHoldTheirTriangles(pkNode->GetRight());
    }
}

using Triple = std::array<const NiVec3*, 3>;

Triple Sorted(const Triple& kTriple)
{
    // Putting the three pointers in a fixed order lets two triples compare equal whatever corner a
    // triangle starts from. The pointers compared here all point into one vertex array, so their
    // order is well defined.
    Triple kSorted = kTriple;
    std::sort(kSorted.begin(), kSorted.end());
    return kSorted;
}

// A shape over the mesh with collision data in box-tree mode.
NiTriShape* Shape(const Mesh& kMesh, const NiVec3& kTranslate = NiVec3::ZERO)
{
    // The shape gets its own heap copies, so the Mesh may be a temporary, as it is in most calls.
    auto* pkVertices = new NiVec3[kMesh.m_kVertices.size()];
    std::copy(kMesh.m_kVertices.begin(), kMesh.m_kVertices.end(), pkVertices);
    auto* pusIndices = new uint16_t[kMesh.m_kIndices.size()];
    std::copy(kMesh.m_kIndices.begin(), kMesh.m_kIndices.end(), pusIndices);
    auto* pkShape = new NiTriShape(uint16_t(kMesh.m_kVertices.size()), pkVertices, nullptr, nullptr, nullptr, 0, 0,
                                   uint16_t(kMesh.TriangleCount()), pusIndices);
    NiXform kXform;
    kXform.m_kTranslate = kTranslate;
    pkShape->SetLocalTransform(kXform);
    auto* pkData = new NiCollisionData(pkShape);
    pkData->SetPropagationMode(NiCollisionData::USE_OBBS);
    pkData->SetCollideCallback(RecordContact);
    // The world transform has to be current before UpdateWorldVertices below, or the vertices
    // would miss kTranslate.
    pkShape->RunUpdate(0.0f, false);
    pkData->CreateBoxTree(1);
    pkData->UpdateWorldVertices();
    return pkShape;
}

int Search(NiAVObject* pkA, NiAVObject* pkB, float fStep, int iDepthA = -1, int iDepthB = -1)
{
    gkContacts.clear();
    // Each object is passed both as root and as the colliding object. A depth of -1 becomes the
    // largest uint32_t, in effect no limit, while 0 stops at the root boxes. The result is nonzero
    // when a callback stopped the search, not when contacts were found.
    return NiCollisionData::FromObject(pkA)->TestBoxTrees(fStep, *NiCollisionData::FromObject(pkB), pkA, pkB, pkA, pkB,
                                                          uint32_t(iDepthA), uint32_t(iDepthB));
}

}  // namespace

TEST(BoxTree, OneTriangleGivesALeafRootAndTwoGiveTwoLeaves)
{
    Mesh kMesh = Grid(1, 1);
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    // The grid has two triangles, but a count of 1 makes the tree read only the first three
    // indices.
    NiBoxTree kOne(1, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
    ASSERT_TRUE(kOne.m_pkRoot);
    EXPECT_TRUE(kOne.m_pkRoot->IsLeaf());
    // A triangle is flat, so its box has exactly no thickness along the third axis.
    EXPECT_EQ(kOne.m_pkRoot->GetBox().m_kModelBox.m_afExtent[2], 0.0f);

    NiBoxTree kTwo(2, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
    ASSERT_TRUE(kTwo.m_pkRoot);
    EXPECT_FALSE(kTwo.m_pkRoot->IsLeaf());
    ASSERT_TRUE(kTwo.m_pkRoot->GetLeft() && kTwo.m_pkRoot->GetRight());
    EXPECT_TRUE(kTwo.m_pkRoot->GetLeft()->IsLeaf());
    EXPECT_TRUE(kTwo.m_pkRoot->GetRight()->IsLeaf());
    EXPECT_EQ(kTwo.m_uiRevision, 0u);
    EXPECT_EQ(kTwo.m_fTimeStep, 0.0f);

    // With no triangles there is no root; a test against such a tree must answer false instead of
    // following the null root.
    NiBoxTree kEmpty(0, nullptr, nullptr, nullptr, 1);
    EXPECT_FALSE(kEmpty.m_pkRoot);
    EXPECT_FALSE(kEmpty.TestCollision(&kTwo, -1, -1));
}

TEST(BoxTree, LeafSizeStopsSmallRanges)
{
    Mesh kMesh = Grid(2, 1);  // four triangles
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    NiBoxTree kTree(4, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 4);
    ASSERT_TRUE(kTree.m_pkRoot);
    // Four triangles fit the leaf size of 4, so the root is not split. It is still no leaf in the
    // sense of IsLeaf, so a node can be childless without being a NiBoxTreeLeaf, and code that
    // descends has to ask both questions.
    EXPECT_FALSE(kTree.m_pkRoot->IsLeaf());
    EXPECT_FALSE(kTree.m_pkRoot->HasChildren());

    // With a leaf size of 3 the same four triangles are one too many, and the root splits.
    NiBoxTree kSplit(4, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 3);
    EXPECT_TRUE(kSplit.m_pkRoot->HasChildren());
}

TEST(BoxTree, LeafBoxIsTheTrianglesFlatFrame)
{
    Mesh kMesh;
    kMesh.m_kVertices = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}};
    kMesh.m_kIndices = {0, 1, 2};
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    NiBoxTree kTree(1, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
    const NiBoxShape& kBox = kTree.m_pkRoot->GetBox().m_kModelBox;
    // The legs of 4 and 2 set the frame: centre (2, 1), half extents 2 and 1. A box laid along the
    // hypotenuse would have a half length of about 2.24 and fail here.
    EXPECT_NEAR(kBox.m_kCenter.x, 2.0f, 1e-5f);
    EXPECT_NEAR(kBox.m_kCenter.y, 1.0f, 1e-5f);
    EXPECT_NEAR(kBox.m_afExtent[0], 2.0f, 1e-5f);
    EXPECT_NEAR(kBox.m_afExtent[1], 1.0f, 1e-5f);
    EXPECT_NEAR(kBox.m_akAxis[2].z, 1.0f, 1e-6f);
}

TEST(BoxTree, EveryTriangleOfAGridHasOneLeafAndBoxesHoldThem)
{
    for (const auto& [iColumns, iRows] : {std::pair{3, 1}, std::pair{7, 5}, std::pair{16, 16}}) {
        Mesh kMesh = Grid(iColumns, iRows);
        std::vector<NiVec3> kWorld = kMesh.m_kVertices;
        NiBoxTree kTree(kMesh.TriangleCount(), kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
        std::vector<NiBoxTreeLeaf*> kLeaves;
        CollectLeaves(kTree.m_pkRoot.get(), kLeaves);
        // With a leaf size of 1 there must be one leaf for each triangle: 6, 70 and 512 for the
        // three grids.
        EXPECT_EQ(kLeaves.size(), kMesh.TriangleCount());
        ExpectBoxesHoldTheirTriangles(kTree.m_pkRoot.get());
    }
}

TEST(BoxTree, MeshesAboveTheSixteenBitIndexLimitKeepEveryTriangle)
{
    // 150 x 75 squares: 22 500 triangles, above 21 845 (3 x 21 845 = 65 535).
    Mesh kMesh = Grid(150, 75);
    // The vertices, 151 x 76 = 11 476, still fit 16-bit indices; it is the positions in the index
    // list, up to 67 499, that do not. The assertion keeps the grid large enough for that to
    // matter.
    ASSERT_GT(kMesh.TriangleCount(), 21845u);
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    NiBoxTree kTree(kMesh.TriangleCount(), kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
    std::vector<NiBoxTreeLeaf*> kLeaves;
    CollectLeaves(kTree.m_pkRoot.get(), kLeaves);
    ASSERT_EQ(kLeaves.size(), kMesh.TriangleCount());

    // The leaf count alone could hide one triangle stored twice and another lost. Equal sets of
    // vertex triples together with the equal count show that each triangle is present exactly
    // once.
    std::set<Triple> kExpected, kFound;
    for (uint32_t t = 0; t < kMesh.TriangleCount(); ++t) {
        kExpected.insert(Sorted({&kWorld[kMesh.m_kIndices[3 * t]], &kWorld[kMesh.m_kIndices[3 * t + 1]],
                                 &kWorld[kMesh.m_kIndices[3 * t + 2]]}));
    }
    for (NiBoxTreeLeaf* pkLeaf : kLeaves) {
        kFound.insert(Sorted({pkLeaf->m_apkWorldVertex[0], pkLeaf->m_apkWorldVertex[1], pkLeaf->m_apkWorldVertex[2]}));
        ASSERT_TRUE(Contains(pkLeaf->GetBox().m_kModelBox, *pkLeaf->m_apkWorldVertex[0], 1e-3f));
    }
    EXPECT_EQ(kFound, kExpected);
}

TEST(BoxTree, DegenerateTrianglesStillBuild)
{
    Mesh kMesh;
    kMesh.m_kVertices = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}};
    // The first two triangles are the same single point and the third is a line from (1, 1, 1) to
    // (2, 2, 2), so none has a usable normal and two cannot be told apart by position. The build
    // must still separate them into three leaves.
    kMesh.m_kIndices = {0, 1, 2, 0, 1, 2, 1, 2, 3};
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    NiBoxTree kTree(3, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
    std::vector<NiBoxTreeLeaf*> kLeaves;
    CollectLeaves(kTree.m_pkRoot.get(), kLeaves);
    EXPECT_EQ(kLeaves.size(), 3u);
    const NiBoxShape& kRoot = kTree.m_pkRoot->GetBox().m_kModelBox;
    // Normalising a zero-length normal would give NaN, which would spread from the leaves up into
    // the root box.
    EXPECT_TRUE(std::isfinite(kRoot.m_kCenter.x) && std::isfinite(kRoot.m_afExtent[0]));
}

TEST(BoxTree, SameTransformKeepsTheRevision)
{
    Mesh kMesh = Grid(1, 1);
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    NiBoxTree kTree(2, kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
    NiXform kXform;
    // A new tree already stands at the identity, so setting it again counts as no change.
    kTree.SetWorldTransform(kXform);
    EXPECT_EQ(kTree.m_uiRevision, 0u);
    EXPECT_FALSE(kTree.m_bTransformChanged);
    kXform.m_kTranslate = {1, 0, 0};
    kTree.SetWorldTransform(kXform);
    // The second call passes the same translation, so the revision rises once for the two calls.
    // The changed flag stays set, as a repeated transform does not clear it.
    kTree.SetWorldTransform(kXform);
    EXPECT_EQ(kTree.m_uiRevision, 1u);
    EXPECT_TRUE(kTree.m_bTransformChanged);
}

TEST(BoxTree, YesNoTest)
{
    Mesh kA = Grid(4, 4), kB = Grid(4, 4, 0.0f);
    std::vector<NiVec3> kWorldA = kA.m_kVertices, kWorldB = kB.m_kVertices;
    NiBoxTree kTreeA(kA.TriangleCount(), kA.m_kIndices.data(), kA.m_kVertices.data(), kWorldA.data(), 1);
    NiBoxTree kTreeB(kB.TriangleCount(), kB.m_kIndices.data(), kB.m_kVertices.data(), kWorldB.data(), 1);
    // A tree tested against itself answers false, although its boxes coincide. The next line gets
    // true from a second tree with the same triangles, so it is the identity of the tree that
    // decides.
    EXPECT_FALSE(kTreeA.TestCollision(&kTreeA, -1, -1));
    EXPECT_TRUE(kTreeA.TestCollision(&kTreeB, -1, -1));
    NiXform kFar;
    kFar.m_kTranslate = {0, 0, 3};
    kTreeB.SetWorldTransform(kFar);
    EXPECT_FALSE(kTreeA.TestCollision(&kTreeB, -1, -1));
    // SetWorldTransform raised this flag, and the test against the other tree has taken in the
    // move and lowered it again.
    EXPECT_FALSE(kTreeB.m_bTransformChanged);
    // Moving up towards it over the step closes the gap.
    kTreeA.m_fTimeStep = 1.0f;
    // At speed 4 over a step of 1 the tree sweeps 4 units and reaches the other at z = 3 after
    // 0.75 of the step.
    kTreeA.m_kVelocity = {0, 0, 4};
    EXPECT_TRUE(kTreeA.TestCollision(&kTreeB, -1, -1));
}

TEST(BoxTree, SearchAgainstItselfAndApart)
{
    ObjectRef<NiTriShape> spA = Shape(Grid(4, 4)), spB = Shape(Grid(4, 4), {0, 0, 3});
    NiBoxTree* pkTree = NiCollisionData::FromObject(spA)->GetBoxTree();
    ASSERT_TRUE(pkTree);
    EXPECT_EQ(pkTree->FindCollisions(pkTree, spA, spA, spA, spA, -1, -1), 0);
    // A return of 0 also occurs when contacts are found and the search runs to its end, so only
    // the empty list below shows that the grids stayed apart.
    EXPECT_EQ(Search(spA, spB, 1.0f), 0);
    EXPECT_TRUE(gkContacts.empty());
}

TEST(BoxTree, ZeroDepthsReportTheRootBoxesAtRest)
{
    ObjectRef<NiTriShape> spA = Shape(Grid(4, 4)), spB = Shape(Grid(2, 2), {1, 1, 0});
    // Depth 0 on both sides stops at the roots, so their overlap is reported as a contact without
    // looking at triangles.
    ASSERT_EQ(Search(spA, spB, 1.0f, 0, 0), 0);
    // Both callbacks are told, each with its own side first.
    ASSERT_EQ(gkContacts.size(), 2u);
    const NiCollisionIntersect& kFirst = gkContacts[0];
    EXPECT_EQ(kFirst.m_fTime, 0.0f);
    // Grid A covers 0 to 4 and grid B, shifted by 1, covers 1 to 3. Both centres lie at 2, and so
    // does the mid-point.
    EXPECT_NEAR(kFirst.m_kPoint.x, 0.5f * (2.0f + 2.0f), 1e-4f);
    EXPECT_NEAR(kFirst.m_kPoint.y, 0.5f * (2.0f + 2.0f), 1e-4f);
    EXPECT_EQ(kFirst.m_pkRoot0, static_cast<NiAVObject*>(spA));
    EXPECT_EQ(gkContacts[1].m_pkRoot0, static_cast<NiAVObject*>(spB));
    // Only the roots change places for the second callback; the objects keep the order of the
    // search, so object 0 is still A.
    EXPECT_EQ(gkContacts[1].m_pkObject0, static_cast<NiAVObject*>(spA));
}

TEST(BoxTree, OverlappingMovingBoxesReportAWrittenPoint)
{
    // Boxes overlapping at the start while moving: time 0 and the mid-point
    // of the two box centres.
    ObjectRef<NiTriShape> spA = Shape(Grid(2, 2)), spB = Shape(Grid(2, 2), {1, 1, 0});
    NiCollisionData::FromObject(spA)->SetWorldVelocity({0, 0, 1});
    ASSERT_EQ(Search(spA, spB, 1.0f, 0, 0), 0);
    ASSERT_FALSE(gkContacts.empty());
    EXPECT_EQ(gkContacts[0].m_fTime, 0.0f);
    // The centres are at 1 and 2 on both axes, which puts the mid-point at 1.5.
    EXPECT_NEAR(gkContacts[0].m_kPoint.x, 1.5f, 1e-4f);
    EXPECT_NEAR(gkContacts[0].m_kPoint.y, 1.5f, 1e-4f);
}

TEST(BoxTree, CallbackCanStopTheSearch)
{
    ObjectRef<NiTriShape> spA = Shape(Grid(4, 4));
    ObjectRef<NiTriShape> spB = Shape(Grid(4, 4), {0, 0, 1});
    NiCollisionData::FromObject(spB)->SetWorldVelocity({0, 0, -2});
    // RecordContact returns this global, so it goes back to 0 straight after the search; otherwise
    // later tests would stop at their first contact.
    giContactReturn = 1;
    EXPECT_EQ(Search(spA, spB, 1.0f), 1);
    giContactReturn = 0;
    EXPECT_EQ(gkContacts.size(), 2u);  // one contact, told to both sides
}

// The contacts of two moving soups found by the tree descent equal those
// of every leaf against every leaf.
TEST(BoxTree, DescentFindsWhatEveryLeafPairFinds)
{
    struct Case {
        unsigned m_uSeed;
        NiVec3 m_kVelocityA;
        NiVec3 m_kVelocityB;
    };
    const Case akCases[] = {
        {1, {0, 0, 0}, {0, 0, 0}},
        {2, {1, 0, 0}, {0, -1, 0}},
        {3, {0, 0, 2}, {0, 0, -2}},
        {4, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        ObjectRef<NiTriShape> spA = Shape(Soup(60, 4.0f, 0.7f, kCase.m_uSeed));
        ObjectRef<NiTriShape> spB = Shape(Soup(60, 4.0f, 0.7f, kCase.m_uSeed + 100));
        NiCollisionData::FromObject(spA)->SetWorldVelocity(kCase.m_kVelocityA);
        NiCollisionData::FromObject(spB)->SetWorldVelocity(kCase.m_kVelocityB);
        // This has to come before the leaf loop: FindTriangleContact takes neither a step nor
        // velocities, so it depends on what the search has set up in the trees.
        Search(spA, spB, 1.0f);

        std::vector<NiBoxTreeLeaf*> kLeavesA, kLeavesB;
        CollectLeaves(NiCollisionData::FromObject(spA)->GetBoxTree()->m_pkRoot.get(), kLeavesA);
        CollectLeaves(NiCollisionData::FromObject(spB)->GetBoxTree()->m_pkRoot.get(), kLeavesB);
        // Multisets ignore the order of discovery but still count equal times, so a lost or
        // doubled contact shows up even when several share time 0. The floats are compared
        // exactly.
        std::multiset<float> kExpected, kFound;
        for (NiBoxTreeLeaf* pkA : kLeavesA) {
            for (NiBoxTreeLeaf* pkB : kLeavesB) {
                float fTime;
                NiVec3 kPoint;
                if (NiBoxTreeLeaf::FindTriangleContact(*pkA, *pkB, fTime, kPoint))
                    kExpected.insert(fTime);
            }
        }
        // Each contact is recorded once for each side, so every second entry is enough.
        for (size_t i = 0; i < gkContacts.size(); i += 2) {
            kFound.insert(gkContacts[i].m_fTime);
            EXPECT_GE(gkContacts[i].m_fTime, 0.0f);
            EXPECT_LE(gkContacts[i].m_fTime, 1.0f);
        }
        // Without any expected contact the comparison below would pass while testing nothing.
        EXPECT_GT(kExpected.size(), 0u) << kCase.m_uSeed;
        EXPECT_EQ(kFound, kExpected) << kCase.m_uSeed;
    }
}

// At rest, two leaves touch exactly when their triangles intersect, which
// the separating-axis triangle pair decides independently.
TEST(BoxTree, RestingContactsMatchTheTrianglePairs)
{
    for (unsigned uSeed : {11u, 12u, 13u}) {
        const Mesh kA = Soup(50, 3.0f, 0.8f, uSeed), kB = Soup(50, 3.0f, 0.8f, uSeed + 50);
        ObjectRef<NiTriShape> spA = Shape(kA), spB = Shape(kB);
        Search(spA, spB, 1.0f);
        size_t uExpected = 0;
        for (uint32_t i = 0; i < kA.TriangleCount(); ++i) {
            // Model vertices can stand in for world ones because both shapes are built without a
            // translation.
            const NiVec3* apkP[3] = {&kA.m_kVertices[3 * i], &kA.m_kVertices[3 * i + 1], &kA.m_kVertices[3 * i + 2]};
            for (uint32_t j = 0; j < kB.TriangleCount(); ++j) {
                const NiVec3* apkQ[3] = {&kB.m_kVertices[3 * j], &kB.m_kVertices[3 * j + 1],
                                         &kB.m_kVertices[3 * j + 2]};
                NiTrianglePairTest kPair(apkP, NiVec3::ZERO, apkQ, NiVec3::ZERO);
                float fTime;
                NiVec3 kPoint, kNormal0, kNormal1;
                uExpected += kPair.Find(1.0f, fTime, kPoint, false, kNormal0, kNormal1) ? 1 : 0;
            }
        }
        EXPECT_GT(uExpected, 0u);
        // Only the number of contacts is compared, not which pairs made them; halving removes the
        // second report of each contact.
        EXPECT_EQ(gkContacts.size() / 2, uExpected) << uSeed;
    }
}

TEST(BoxTree, FallingGridTouchesAtTheRightTime)
{
    ObjectRef<NiTriShape> spFloor = Shape(Grid(4, 4));
    ObjectRef<NiTriShape> spTile = Shape(Grid(1, 1, 0.0f, 0.5f), {1.25f, 1.25f, 2});
    NiCollisionData::FromObject(spTile)->SetWorldVelocity({0, 0, -4});
    Search(spTile, spFloor, 1.0f);
    ASSERT_FALSE(gkContacts.empty());
    // This start value lies beyond the step of 1, so any real contact time replaces it.
    float fFirst = 2.0f;
    for (const NiCollisionIntersect& kContact : gkContacts) {
        fFirst = std::min(fFirst, kContact.m_fTime);
        // Either face of a flat mesh may be reported, so only the size of z is checked.
        EXPECT_NEAR(std::fabs(kContact.m_kNormal0.z), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(kContact.m_kNormal1.z), 1.0f, 1e-5f);
    }
    // The tile falls 2 units at speed 4 and arrives at 0.5.
    EXPECT_NEAR(fFirst, 0.5f, 1e-5f);
}

TEST(BoxTree, PickCollectsEveryHit)
{
    // Two stacked grids, both facing up; a ray from above meets one
    // triangle of each.
    Mesh kMesh = Grid(3, 3);
    Mesh kUpper = Grid(3, 3, 1.0f);
    const uint16_t usOffset = uint16_t(kMesh.m_kVertices.size());
    kMesh.m_kVertices.insert(kMesh.m_kVertices.end(), kUpper.m_kVertices.begin(), kUpper.m_kVertices.end());
    // The upper grid's indices start at 0 again, so they are shifted past the 16 vertices of the
    // lower grid.
    for (uint16_t usIndex : kUpper.m_kIndices)
        kMesh.m_kIndices.push_back(uint16_t(usIndex + usOffset));
    ObjectRef<NiTriShape> spShape = Shape(kMesh);
    NiBoxTree* pkTree = NiCollisionData::FromObject(spShape)->GetBoxTree();
    ASSERT_TRUE(pkTree);
    NiRayPicker kPicker;
    kPicker.m_bWantNormal = true;
    bool bHit = false;
    // At (1.3, 1.6) the ray passes inside one triangle, clear of the cell edges and the diagonal,
    // so no neighbour can add a hit. From z = 5 the grids at 1 and 0 lie 4 and 5 away.
    EXPECT_EQ(pkTree->PickRay({1.3f, 1.6f, 5}, {0, 0, -1}, kPicker, bHit, spShape, pkTree->m_uiRevision), 0);
    ASSERT_EQ(kPicker.m_kResults.size(), 2u);
    std::vector<float> kDistances;
    for (NiRayPickResult* pkResult : kPicker.m_kResults) {
        kDistances.push_back(pkResult->m_fDistance);
        EXPECT_NEAR(pkResult->m_kNormal.z, 1.0f, 1e-6f);
        EXPECT_EQ(pkResult->m_spObject, static_cast<NiAVObject*>(spShape));
    }
    // The results are sorted here so that the checks do not depend on the order in which the tree
    // visits its nodes.
    std::sort(kDistances.begin(), kDistances.end());
    EXPECT_NEAR(kDistances[0], 4.0f, 1e-5f);
    EXPECT_NEAR(kDistances[1], 5.0f, 1e-5f);
    EXPECT_EQ(kPicker.m_pkLastResult, kPicker.m_kResults.back());

    // A ray beside the mesh meets nothing.
    kPicker.ClearResults();
    pkTree->PickRay({10, 10, 5}, {0, 0, -1}, kPicker, bHit, spShape, pkTree->m_uiRevision);
    EXPECT_TRUE(kPicker.m_kResults.empty());
}

TEST(BoxTree, CollisionDataBuildsItsTreeOnce)
{
    ObjectRef<NiTriShape> spShape = Shape(Grid(2, 2));
    NiCollisionData* pkData = NiCollisionData::FromObject(spShape);
    NiBoxTree* pkTree = pkData->GetBoxTree();
    ASSERT_TRUE(pkTree);
    // Shape has already built the tree. A second request must keep it, or pointers such as pkTree
    // would be left dangling.
    pkData->CreateBoxTree(1);
    EXPECT_EQ(pkData->GetBoxTree(), pkTree);
}

TEST(BoxTree, YesNoTestRefinesAgainstChildlessNodes)
{
    // A leaf size of 8 leaves the small tree's root without children; the
    // large tree still refines against it and finds the overlap.
    Mesh kLarge = Grid(8, 8), kSmall = Grid(2, 2);
    std::vector<NiVec3> kWorldLarge = kLarge.m_kVertices, kWorldSmall = kSmall.m_kVertices;
    NiBoxTree kTreeLarge(kLarge.TriangleCount(), kLarge.m_kIndices.data(), kLarge.m_kVertices.data(),
                         kWorldLarge.data(), 1);
    NiBoxTree kTreeSmall(kSmall.TriangleCount(), kSmall.m_kIndices.data(), kSmall.m_kVertices.data(),
                         kWorldSmall.data(), 8);
    // The small grid has 2 x 2 x 2 = 8 triangles, exactly the leaf size, so its root is not split.
    ASSERT_FALSE(kTreeSmall.m_pkRoot->HasChildren());
    EXPECT_TRUE(kTreeLarge.TestCollision(&kTreeSmall, -1, -1));
    NiXform kAbove;
    kAbove.m_kTranslate = {0, 0, 1};
    kTreeSmall.SetWorldTransform(kAbove);
    // Both grids are flat, so lifting one by 1 is enough to part them, with no velocity to close
    // the gap.
    EXPECT_FALSE(kTreeLarge.TestCollision(&kTreeSmall, -1, -1));
}
