/*
 * Checks geometry data in memory, without a file: how triangles are read from lists and strips,
 * how normals, bounds and texture sets are worked out, how vertices sort, and how particles and
 * skins change. Each test builds a small mesh whose expected values can be worked out by hand,
 * calls one operation and compares the arrays. The meshes come from Quad and QuadStrip or from
 * arrays passed straight to a constructor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_lines_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "tests/engine/render/geometry_fixture.h"

using namespace GeometryFixture;

namespace {

struct Triangle {
    uint16_t a, b, c;
    bool operator==(const Triangle&) const = default;
};

// Reads the triangles in ascending order through GetTriangleIndices. A failed fetch is reported
// but does not stop the loop, so the result still has GetTriangleCount entries and the caller's
// comparison shows which one is off.
std::vector<Triangle> AllTriangles(const NiTriBasedGeomData& kData)
{
    std::vector<Triangle> kTriangles;
    for (uint16_t t = 0; t < kData.GetTriangleCount(); ++t) {
        Triangle kTri{};
        EXPECT_TRUE(kData.GetTriangleIndices(t, kTri.a, kTri.b, kTri.c));
        kTriangles.push_back(kTri);
    }
    return kTriangles;
}

TEST(GeometryData, StripTrianglesKeepTheWindingAndSkipShortStrips)
{
    // Strips of lengths 5, 2 (no triangle), 3: 3 + 0 + 1 triangles.
    ObjectRef<NiTriStripsData> spData = new NiTriStripsData(
        8, new NiVec3[8], nullptr, nullptr, nullptr, 0, 0, 4, 3, Array<uint16_t>({5, 2, 3}),
        Array<uint16_t>({0, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    // The first strip 0 1 2 3 4 gives {0, 1, 2}, then 1 2 3 with its first two indices swapped to
    // {2, 1, 3}, then {2, 3, 4}. The strip of two still uses up the indices 5 and 6, so the last
    // strip starts at position 7 of the list and gives {5, 6, 7}.
    const std::vector<Triangle> kExpected = {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {5, 6, 7}};
    EXPECT_EQ(AllTriangles(*spData), kExpected);
    // Random access and access past the end.
    uint16_t a = 0, b = 0, c = 0;
    // The full walk above ended on triangle 3, so asking for triangle 1 means going back. Index 4
    // equals the triangle count and must be refused.
    ASSERT_TRUE(spData->GetTriangleIndices(1, a, b, c));
    EXPECT_EQ((Triangle{a, b, c}), (Triangle{2, 1, 3}));
    EXPECT_FALSE(spData->GetTriangleIndices(4, a, b, c));
}

// Reads two strip objects in turn, so a walk position carried over from one object to the other
// would give a wrong triangle.
TEST(GeometryData, AlternatingStripDataRestartTheWalk)
{
    ObjectRef<NiTriStripsData> spFirst = new NiTriStripsData(
        4, new NiVec3[4], nullptr, nullptr, nullptr, 0, 0, 2, 1, Array<uint16_t>({4}), Array<uint16_t>({0, 1, 2, 3}));
    ObjectRef<NiTriStripsData> spSecond = new NiTriStripsData(
        4, new NiVec3[4], nullptr, nullptr, nullptr, 0, 0, 2, 2, Array<uint16_t>({3, 3}),
        Array<uint16_t>({3, 2, 1, 1, 2, 0}));
    uint16_t a = 0, b = 0, c = 0;
    // The second round starts with the first object moving back from triangle 1 to triangle 0.
    // Triangle 1 of the second object is the start of its second strip, so the walk there must
    // also cross a strip boundary.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(spFirst->GetTriangleIndices(0, a, b, c));
        EXPECT_EQ((Triangle{a, b, c}), (Triangle{0, 1, 2}));
        ASSERT_TRUE(spSecond->GetTriangleIndices(1, a, b, c));
        EXPECT_EQ((Triangle{a, b, c}), (Triangle{1, 2, 0}));
        ASSERT_TRUE(spFirst->GetTriangleIndices(1, a, b, c));
        EXPECT_EQ((Triangle{a, b, c}), (Triangle{2, 1, 3}));
    }
}

// The strip only agrees with the list if its second triangle is read as {2, 1, 3}. Read as {1, 2,
// 3} it would face down the z axis, and vertex 3, which belongs to no other triangle, would get a
// normal of z = -1.
TEST(GeometryData, NormalsOfListsAndStripsAgree)
{
    ObjectRef<NiTriShape> spShape = Quad("quad");
    ObjectRef<NiTriStrips> spStrips = QuadStrip("strip");
    spShape->ComputeNormals();
    spStrips->ComputeNormals();
    for (NiGeometry* pkGeometry : {static_cast<NiGeometry*>(spShape), static_cast<NiGeometry*>(spStrips)}) {
        const NiGeometryData* pkData = pkGeometry->GetModelData();
        // Computing normals must also mark them dirty.
        EXPECT_TRUE(pkData->GetDirtyFlags() & NiGeometryData::DIRTY_NORMALS);
        for (uint16_t v = 0; v < 4; ++v) {
            EXPECT_NEAR(pkData->GetNormals()[v].z, 1.0f, 1e-3f) << pkGeometry->GetName() << " " << v;
        }
    }
}

// The triangle {0, 1, 2} faces straight up with z = 1, while {4, 3, 5} has the direction (-1, -1,
// 1), so z is about 0.58 once normalised. Six groups for six vertices join the two sides of the
// seam. Three groups for six vertices do not match, so each side keeps the normal of its own
// triangle.
TEST(GeometryData, SharedNormalGroupsApplyOnlyWhenThereIsOneGroupPerVertex)
{
    // Two triangles meeting at a seam: vertices 1/3 and 2/4 share positions.
    auto Build = [](std::vector<std::vector<uint16_t>> kGroups) {
        ObjectRef<NiTriShapeData> spData = new NiTriShapeData(
            6, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}), nullptr, nullptr,
            nullptr, 0, 0, 2, Array<uint16_t>({0, 1, 2, 4, 3, 5}));
        spData->SetSharedNormals(std::move(kGroups));
        spData->ComputeNormals();
        return spData;
    };
    ObjectRef<NiTriShapeData> spShared = Build({{}, {3}, {4}, {1}, {2}, {}});
    ObjectRef<NiTriShapeData> spIgnored = Build({{}, {3}, {4}});
    const NiVec3* pkShared = spShared->GetNormals();
    const NiVec3* pkIgnored = spIgnored->GetNormals();
    // Vertices 1 and 3 name each other in their groups, so both must end with the same normal.
    EXPECT_NEAR(pkShared[1].x, pkShared[3].x, 1e-4f);
    EXPECT_NEAR(pkShared[1].z, pkShared[3].z, 1e-4f);
    EXPECT_NEAR(pkIgnored[1].z, 1.0f, 1e-3f);
    EXPECT_GT(std::fabs(pkIgnored[3].z - 1.0f), 0.05f);
}

// The data have room for four vertices and two triangles, of which three and one are active. The
// plain counts still report the full room, while the bound and the index data follow the active
// part.
TEST(GeometryData, DynamicDataReportActiveCountsAndBoundTheActiveVertices)
{
    ObjectRef<NiTriShapeDynamicData> spData = new NiTriShapeDynamicData(
        4, Array<NiVec3>({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {100, 100, 100}}), nullptr, nullptr, nullptr, 0, 0, 2,
        Array<uint16_t>({0, 1, 2, 1, 2, 3}), 3, 1);
    EXPECT_EQ(spData->GetVertexCount(), 4);
    EXPECT_EQ(spData->GetTriangleCount(), 2);
    // A sphere that also held the inactive vertex at (100, 100, 100) would need a radius of at
    // least 86.
    EXPECT_LT(spData->GetBound().m_fRadius, 10.0f);
    uint16_t usPrimitives = 0;
    const uint16_t* pusLengths = nullptr;
    const uint16_t* pusIndices = nullptr;
    uint32_t uiIndexCount = 0;
    spData->GetIndexData(usPrimitives, pusLengths, pusIndices, uiIndexCount);
    // A triangle list counts as one primitive without strip lengths. Its index count is three
    // times the active triangles, so 3 here and 6 once both are active.
    EXPECT_EQ(usPrimitives, 1);
    EXPECT_EQ(uiIndexCount, 3u);
    EXPECT_EQ(pusLengths, nullptr);
    spData->SetActiveTriangleCount(2);
    spData->GetIndexData(usPrimitives, pusLengths, pusIndices, uiIndexCount);
    EXPECT_EQ(uiIndexCount, 6u);
}

TEST(GeometryData, NormalBinormalTangentFlagsTripleTheNormalBlock)
{
    ObjectRef<NiTriShapeData> spData = new NiTriShapeData(3, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                                          nullptr, nullptr, nullptr, 0, 0x1000, 1,
                                                          Array<uint16_t>({0, 1, 2}));
    // With 0x1000 in the flags, three vertices own nine normals instead of three.
    EXPECT_EQ(spData->GetNormalCount(), 9u);
    spData->CreateNormals(true);
    // Index 8 is the last entry of the tripled block and would lie outside a block of one normal
    // per vertex.
    spData->GetNormals()[8] = NiVec3(1, 2, 3);
    // A vector of three floats takes 12 bytes, so the positions add 36 and the normals 108.
    EXPECT_EQ(spData->GroupBytes(), 3u * 12 + 9u * 12);
}

TEST(GeometryData, TextureSetsAppendAfterTheExistingOnes)
{
    ObjectRef<NiTriShape> spShape = Quad("quad");
    NiGeometryData* pkData = spShape->GetModelData();
    // The quad starts with one set, and asking for a set past the last gives null.
    EXPECT_EQ(pkData->GetTextureSet(1), nullptr);
    pkData->AppendTextureSet(Array<NiPoint2>({{9, 9}, {8, 8}, {7, 7}, {6, 6}}));
    EXPECT_EQ(pkData->GetTextureSets(), 2);
    // Set 0 must keep its old values after the append. The new set starts one vertex count, here
    // four points, further on, so its entry 3 is {6, 6}.
    EXPECT_EQ(pkData->GetTextureSet(0)[1].u, 1.0f);
    EXPECT_EQ(pkData->GetTextureSet(1)[3].u, 6.0f);
}

TEST(GeometryData, VerticesSortByTheMaskedFields)
{
    // Positions tie for 0 and 2; colours break the tie.
    ObjectRef<NiTriShapeData> spData = new NiTriShapeData(
        4, Array<NiVec3>({{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 5, 0}}), nullptr,
        Array<NiRGBA>({{0.9f, 0, 0, 1}, {0, 0, 0, 1}, {0.1f, 0, 0, 1}, {0, 0, 0, 1}}), nullptr, 0, 0, 0, nullptr);
    // Mask 1 compares positions and 4 adds colours. Vertices 0 and 2 are equal by position, but
    // red 0.9 against 0.1 puts vertex 0 after vertex 2.
    EXPECT_EQ(spData->CompareVertices(0, 2, 1), 0);
    EXPECT_EQ(spData->CompareVertices(0, 2, 1 | 4), 1);
    EXPECT_EQ(spData->CompareVertices(1, 3, 1), -1);
    uint16_t* pusOrder = nullptr;
    uint16_t* pusRank = nullptr;
    spData->SortVertices(pusOrder, pusRank, 1 | 4);
    // The order lists vertices from lowest to highest, and the rank is its inverse: vertex 1 comes
    // first in the order, so its rank is 0, and vertex 0 comes last, so its rank is 3.
    EXPECT_EQ(std::vector<uint16_t>(pusOrder, pusOrder + 4), (std::vector<uint16_t>{1, 3, 2, 0}));
    EXPECT_EQ(std::vector<uint16_t>(pusRank, pusRank + 4), (std::vector<uint16_t>{3, 0, 2, 1}));
    // SortVertices allocates both arrays and leaves them to the caller to free.
    delete[] pusOrder;
    delete[] pusRank;
}

TEST(GeometryData, BakeTransformMovesPositionsAndNormals)
{
    ObjectRef<NiTriShape> spShape = Quad("quad");
    spShape->ComputeNormals();
    // The quad lies in z = 0, so the scale of 4 leaves the positions alone and shows up in the
    // normals, where z = 1 becomes 1 / 4. Vertex 3 goes from (1, 1, 0) to (2, 1, 0) and is then
    // moved to (2, 1, 1).
    NiMat3x3 kScale(2, 0, 0, 0, 1, 0, 0, 0, 4);
    spShape->BakeTransform(kScale, NiVec3(0, 0, 1), false);
    const NiGeometryData* pkData = spShape->GetModelData();
    EXPECT_EQ(pkData->GetVertices()[3], NiVec3(2, 1, 1));
    // Normals go by the inverse transpose and are not renormalised.
    EXPECT_NEAR(pkData->GetNormals()[0].z, 0.25f, 1e-5f);
    // The bound must follow the baked vertices, which now span 0 to 2 in x and 0 to 1 in y at z =
    // 1.
    EXPECT_EQ(pkData->GetBound().m_kCenter, NiVec3(1, 0.5f, 1));
}

TEST(GeometryData, LinesPairVerticesWithoutFlags)
{
    ObjectRef<NiLines> spLines =
        new NiLines(5, new NiVec3[5], nullptr, nullptr, 0, 0, nullptr);
    // Given null flags, the data make their own, with 1 on even vertices to pair 0 with 1 and 2
    // with 3. The odd fifth vertex has no partner but still gets 1.
    const uint8_t* pucFlags = static_cast<NiLinesData*>(spLines->GetModelData())->GetFlags();
    EXPECT_EQ(std::vector<uint8_t>(pucFlags, pucFlags + 5), (std::vector<uint8_t>{1, 0, 1, 0, 1}));
}

TEST(GeometryData, RemovingParticlesMovesTheLastActiveIntoTheGap)
{
    ObjectRef<NiParticles> spParticles =
        new NiParticles(3, Array<NiVec3>({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), nullptr, nullptr, nullptr);
    auto* pkData = static_cast<NiParticlesData*>(spParticles->GetModelData());
    EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::VOLATILE);
    // The size 7 marks particle 2, to show that the other arrays move along with the positions.
    pkData->GetSizes()[2] = 7.0f;
    pkData->RemoveParticle(0);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 2);
    EXPECT_EQ(pkData->GetVertices()[0], NiVec3(2, 2, 2));
    EXPECT_EQ(pkData->GetSizes()[0], 7.0f);
    // Particle 1 is now the last active one, so the count drops and nothing has to move.
    pkData->RemoveParticle(1);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 1);
    EXPECT_EQ(pkData->GetVertices()[0], NiVec3(2, 2, 2));
    // An index past the active particles is ignored, and an active count above the capacity is cut
    // to it, here from 200 to 3.
    pkData->RemoveParticle(5);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 1);
    pkData->SetActiveVertexCount(200);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 3);
}

// Copying a tree shares the heavy geometry and skin data but makes a new skin instance, whose root
// and bone pointers must lead into the copied tree and not back to the original.
TEST(GeometryData, CopiesShareDataAndFollowTheirSkeleton)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkBone = new NiNode;
    spRoot->AddChild(pkBone);
    NiTriShape* pkShape = Quad("quad");
    spRoot->AddChild(pkShape);
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[1];
    NiAVObject* apkBones[] = {pkBone};
    pkShape->SetSkinInstance(
        new NiSkinInstance(new NiSkinData(1, pkBones, NiXform(), nullptr), spRoot, apkBones));

    ObjectRef<NiObject> spCopy = spRoot->Copy();
    auto* pkRootCopy = static_cast<NiNode*>(spCopy.Get());
    // The bone was added first, so the shape is child 1 and the bone child 0 in both trees.
    auto* pkShapeCopy = static_cast<NiGeometry*>(pkRootCopy->GetChildAt(1));
    EXPECT_NE(pkShape, pkShapeCopy);
    EXPECT_EQ(pkShape->GetModelData(), pkShapeCopy->GetModelData());
    NiSkinInstance* pkSkinCopy = pkShapeCopy->GetSkinInstance();
    ASSERT_NE(pkSkinCopy, nullptr);
    EXPECT_NE(pkSkinCopy, pkShape->GetSkinInstance());
    EXPECT_EQ(pkSkinCopy->GetRootParent(), pkRootCopy);
    EXPECT_EQ(pkSkinCopy->GetBones()[0], pkRootCopy->GetChildAt(0));
    EXPECT_EQ(pkSkinCopy->GetSkinData(), pkShape->GetSkinInstance()->GetSkinData());

    // Copied without its skeleton, the geometry keeps the same skin.
    ObjectRef<NiObject> spShapeCopy = pkShape->Copy();
    EXPECT_EQ(static_cast<NiGeometry*>(spShapeCopy.Get())->GetSkinInstance(), pkShape->GetSkinInstance());
}

}  // namespace
