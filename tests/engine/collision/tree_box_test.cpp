/*
 * Checks overlap, first contact, ray hits and surface normals of NiTreeBox against values worked
 * out by hand. The tests build their boxes with a helper, while velocity and time step sit in a
 * separate tree that the box points to. Overlap and contact queries sweep both boxes over the
 * step, so a pair that starts apart can still meet. Only the placement test goes through SetWorld;
 * the others query world boxes that were written directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/collision/tree/ni_box_tree.h"
#include "engine/collision/tree/ni_tree_box.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// A holder with no mesh: supplies the step and velocity of its boxes.
struct Holder {
    explicit Holder(const NiVec3& kVelocity, float fStep = 1.0f) : m_kTree(0, nullptr, nullptr, nullptr, 1)
    {
        m_kTree.m_kVelocity = kVelocity;
        // With the default step of 1 a velocity equals the displacement over the whole step, so
        // the cases below can be read as distances.
        m_kTree.m_fTimeStep = fStep;
    }
    // Boxes keep a raw pointer to this tree, so a Holder must outlive every box built from it.
    NiBoxTree m_kTree;
};

// The world box starts as a copy of the model box, so a box can be queried without SetWorld. The
// axes keep their defaults, which the expected numbers take to be x, y and z. kExtent holds
// half-widths.
NiTreeBox Box(Holder& kHolder, const NiVec3& kCenter, const NiVec3& kExtent)
{
    NiTreeBox kBox;
    kBox.m_kModelBox.m_kCenter = kCenter;
    kBox.m_kModelBox.m_afExtent[0] = kExtent.x;
    kBox.m_kModelBox.m_afExtent[1] = kExtent.y;
    kBox.m_kModelBox.m_afExtent[2] = kExtent.z;
    kBox.m_kWorldBox = kBox.m_kModelBox;
    kBox.m_pkTree = &kHolder.m_kTree;
    return kBox;
}

}  // namespace

TEST(TreeBox, PlacementRotatesScalesAndMoves)
{
    Holder kHolder(NiVec3::ZERO);
    NiTreeBox kBox = Box(kHolder, {1, 0, 0}, {1, 2, 3});
    NiXform kXform;
    kXform.m_kRotate = NiMat3x3(0, -1, 0, 1, 0, 0, 0, 0, 1);  // quarter turn about z
    kXform.m_kTranslate = {0, 0, 5};
    kXform.m_fScale = 2.0f;
    kBox.SetWorld(kXform);
    // The centre is rotated and scaled before it is moved: (1, 0, 0) turns to (0, 1, 0), doubles
    // to (0, 2, 0) and shifts to (0, 2, 5).
    ExpectNear(kBox.m_kWorldBox.m_kCenter, {0, 2, 5});
    // The axes turn but stay unit length; the scale goes into the extents instead, so 3 becomes 6.
    ExpectNear(kBox.m_kWorldBox.m_akAxis[0], {0, 1, 0});
    ExpectNear(kBox.m_kWorldBox.m_akAxis[1], {-1, 0, 0});
    EXPECT_FLOAT_EQ(kBox.m_kWorldBox.m_afExtent[2], 6.0f);
}

TEST(TreeBox, OverlapOverTheStep)
{
    struct Case {
        const char* m_pcName;
        NiVec3 m_kCenterB;
        NiVec3 m_kVelocityB;
        bool m_bOverlaps;
    };
    // Half-widths of 1 on both sides make 2 the touching distance along x. From 4 the gap is 2: a
    // move of 2.5 closes it, one of 1.5 leaves 0.5. The box passing through ends at x = -4, clear
    // again on the far side, so checking the end position alone would miss it.
    const Case akCases[] = {
        {"touching face to face at rest", {2, 0, 0}, {0, 0, 0}, true},
        {"apart at rest", {2.5f, 0, 0}, {0, 0, 0}, false},
        {"closing within the step", {4, 0, 0}, {-2.5f, 0, 0}, true},
        {"closing too slowly", {4, 0, 0}, {-1.5f, 0, 0}, false},
        {"passing through", {4, 0, 0}, {-8, 0, 0}, true},
        {"moving away", {2.5f, 0, 0}, {1, 0, 0}, false},
        {"diagonal gap across an edge axis", {2.1f, 2.1f, 0}, {0, 0, 0}, false},
    };
    for (const Case& kCase : akCases) {
        Holder kA(NiVec3::ZERO), kB(kCase.m_kVelocityB);
        const NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
        const NiTreeBox kBoxB = Box(kB, kCase.m_kCenterB, {1, 1, 1});
        EXPECT_EQ(kBoxA.Overlaps(kBoxB), kCase.m_bOverlaps) << kCase.m_pcName;
    }
}

TEST(TreeBox, EdgeAxisSeparatesRotatedBoxes)
{
    Holder kA(NiVec3::ZERO), kB(NiVec3::ZERO);
    NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
    NiTreeBox kBoxB = Box(kB, {2.3f, 2.3f, 0}, {1, 1, 1});
    const float s = std::sqrt(0.5f);
    // Turns B by 45 degrees about z in the world box only. Along (s, s, 0) the centres are 2.3 *
    // sqrt(2) = 3.25 apart, more than the half-width sum 1 + sqrt(2) = 2.41.
    kBoxB.m_kWorldBox.m_akAxis[0] = {s, s, 0};
    kBoxB.m_kWorldBox.m_akAxis[1] = {-s, s, 0};
    // Face axes of A alone cannot separate (2.3 < 1 + sqrt(2)); B's can.
    EXPECT_FALSE(kBoxA.Overlaps(kBoxB));
    // Now 2.2 is below 2.41 on x, and along B's turned axes the distance is only 2.2 * s = 1.56,
    // so no axis separates the boxes.
    kBoxB.m_kWorldBox.m_kCenter = {2.2f, 0, 0};
    EXPECT_TRUE(kBoxA.Overlaps(kBoxB));
}

TEST(TreeBox, FirstContactOfFaces)
{
    Holder kA(NiVec3::ZERO), kB({-4, 0, 0});
    const NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
    const NiTreeBox kBoxB = Box(kB, {4, 0.5f, 0}, {1, 1, 1});
    float fTime = -1.0f;
    NiVec3 kPoint;
    ASSERT_TRUE(kBoxA.FindContact(kBoxB, fTime, kPoint));
    // The gap of 4 - 1 - 1 = 2 closes at speed 4, so contact comes at 0.5 with B's centre at (2,
    // 0.5, 0).
    EXPECT_NEAR(fTime, 0.5f, 1e-6f);
    // Axis A_0, side +1: B's point is its centre at that time moved by
    // -sgn(c_0j) b_j along each axis with c_01 = c_02 = 0.
    ExpectNear(kPoint, {1, 0.5f, 0});
}

TEST(TreeBox, FirstContactOfFaceOfB)
{
    // A moves towards a resting B: the contact time comes from an axis of
    // A (same time on B's), the first strictly larger wins.
    Holder kA({0, 0, 2}), kB(NiVec3::ZERO);
    const NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
    const NiTreeBox kBoxB = Box(kB, {0, 0, 3}, {1, 1, 1});
    float fTime = -1.0f;
    NiVec3 kPoint;
    ASSERT_TRUE(kBoxA.FindContact(kBoxB, fTime, kPoint));
    // A gap of 1 closes at speed 2. A's centre is then at z = 1, which puts the touching faces at
    // z = 2.
    EXPECT_NEAR(fTime, 0.5f, 1e-6f);
    EXPECT_NEAR(kPoint.z, 2.0f, 1e-5f);
}

TEST(TreeBox, FirstContactMissesWhenTheGapStaysOpen)
{
    Holder kA(NiVec3::ZERO), kB({-1, 0, 0});
    const NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
    const NiTreeBox kBoxB = Box(kB, {4, 0, 0}, {1, 1, 1});
    float fTime = -1.0f;
    // Sentinel values: a miss must leave the caller's point alone. B covers only 1 of the gap of 2
    // here.
    NiVec3 kPoint(7, 7, 7);
    EXPECT_FALSE(kBoxA.FindContact(kBoxB, fTime, kPoint));
    ExpectNear(kPoint, {7, 7, 7});
}

TEST(TreeBox, OverlapAtTheStartWritesTheMidPoint)
{
    Holder kA({1, 0, 0}), kB(NiVec3::ZERO);
    const NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
    const NiTreeBox kBoxB = Box(kB, {1, 1, 0}, {1, 1, 1});
    float fTime = -1.0f;
    NiVec3 kPoint(7, 7, 7);
    ASSERT_TRUE(kBoxA.FindContact(kBoxB, fTime, kPoint));
    // Boxes that already overlap report exactly 0, and the point lies halfway between the two
    // centres.
    EXPECT_EQ(fTime, 0.0f);
    ExpectNear(kPoint, {0.5f, 0.5f, 0});
}

TEST(TreeBox, ParallelEdgesTakeTheMiddleOfTheEdge)
{
    // B rotated a quarter turn about z approaches A diagonally so that an
    // edge axis A_2 x B_2 (parallel z edges) would be chosen; the point
    // stays on A's edge at s = 0.
    Holder kA(NiVec3::ZERO), kB({-3, -3, 0});
    NiTreeBox kBoxA = Box(kA, {0, 0, 0}, {1, 1, 1});
    NiTreeBox kBoxB = Box(kB, {3, 3, 0}, {1, 1, 1});
    const float s = std::sqrt(0.5f);
    kBoxB.m_kWorldBox.m_akAxis[0] = {s, s, 0};
    kBoxB.m_kWorldBox.m_akAxis[1] = {-s, s, 0};
    float fTime = -1.0f;
    NiVec3 kPoint;
    ASSERT_TRUE(kBoxA.FindContact(kBoxB, fTime, kPoint));
    // Along (s, s, 0) the centres are 4.24 apart, close at 4.24 and touch at 2.41, which gives a
    // time near 0.43.
    EXPECT_GT(fTime, 0.0f);
    EXPECT_LT(fTime, 1.0f);
    EXPECT_NEAR(kPoint.z, 0.0f, 1e-5f);
}

TEST(TreeBox, RayTests)
{
    Holder kHolder(NiVec3::ZERO);
    const NiTreeBox kBox = Box(kHolder, {0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* m_pcName;
        NiVec3 m_kOrigin;
        NiVec3 m_kDirection;
        bool m_bHits;
    };
    // The direction is not a segment end: a length of 1 still hits from 5 away. The diagonal miss
    // is at y = 3.4 when it reaches x = -1, and the diagonal hit is at y = -0.2 there. Directions
    // with a zero component can only be decided by whether the origin lies within that slab.
    const Case akCases[] = {
        {"from inside", {0, 0, 0}, {1, 0, 0}, true},
        {"towards the box", {-5, 0.5f, 0}, {1, 0, 0}, true},
        {"away from the box", {-5, 0, 0}, {-1, 0, 0}, false},
        {"parallel outside a slab", {-5, 2, 0}, {1, 0, 0}, false},
        {"parallel inside the slabs", {-5, 0.9f, 0.9f}, {1, 0, 0}, true},
        {"diagonal miss", {-5, 3, 0}, {1, 0.1f, 0}, false},
        {"diagonal hit", {-5, -1, 0}, {1, 0.2f, 0}, true},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kBox.RayHits(kCase.m_kOrigin, kCase.m_kDirection), kCase.m_bHits) << kCase.m_pcName;
}

TEST(TreeBox, NormalOfAFlatBoxIsItsPlaneNormal)
{
    Holder kHolder(NiVec3::ZERO);
    const NiTreeBox kBox = Box(kHolder, {0, 0, 0}, {2, 1, 0});
    // The zero extent is on z, so the normal is +z for any of these points, even the one below the
    // plane; it does not flip to the point's side.
    for (const NiVec3& kPoint : {NiVec3(0, 0, 0), NiVec3(5, -3, 2), NiVec3(0, 0, -9)}) {
        NiVec3 kNormal;
        kBox.NormalAt(kPoint, kNormal);
        ExpectNear(kNormal, {0, 0, 1});
    }
}

TEST(TreeBox, NormalOfACubeFollowsTheGradient)
{
    Holder kHolder(NiVec3::ZERO);
    const NiTreeBox kCube = Box(kHolder, {0, 0, 0}, {1, 1, 1});
    NiVec3 kNormal;
    kCube.NormalAt({2, 0.5f, 0}, kNormal);
    NiVec3 kExpected(2, 0.5f, 0);
    kExpected.Unitize();
    ExpectNear(kNormal, kExpected);

    const NiTreeBox kSlab = Box(kHolder, {0, 0, 0}, {2, 1, 1});
    kSlab.NormalAt({2, 1, 0}, kNormal);
    // Each coordinate is divided by its squared extent: (2 / 4, 1 / 1, 0) gives (0.5, 1, 0) before
    // unitizing. For the cube above the divisors are 1, so the normal follows the point itself.
    kExpected = {0.5f, 1, 0};
    kExpected.Unitize();
    ExpectNear(kNormal, kExpected);
}
