/*
 * Checks the debug meshes that CreateVolumeWireframe builds for each kind of bounding volume. The
 * result is a node that holds one mesh per simple volume and a sub-node per nested union, and the
 * tests reach through it to the vertex and triangle data. Rounded volumes share one parameterized
 * test that measures every vertex against the volume's core, while boxes and half-spaces are
 * compared with exact positions. Further tests cover the null results, the node's properties and
 * its exclusion from collision tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/collision/volume/ni_union_bv.h"
#include "engine/collision/wireframe/ni_volume_wireframe.h"
#include "engine/core/math/ni_color.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"

namespace {

const NiColor RED{1.0f, 0.0f, 0.0f};

// Both casts are unchecked, so the child must be a NiTriShape with NiTriShapeData. For a nested
// union the child is a node, and the sub-node has to be reached with NiDynamicCast first.
NiTriShapeData& DataOf(NiAVObject* pkChild)
{
    return *static_cast<NiTriShapeData*>(static_cast<NiTriShape*>(pkChild)->GetModelData());
}

// Limits to the symmetric range -fLimit to fLimit. fLimit must not be negative, since std::clamp
// needs its lower bound at or below the upper one.
float Clamp(float fValue, float fLimit) { return std::clamp(fValue, -fLimit, fLimit); }

// A sizing object whose world bound has radius 10.
ObjectRef<NiNode> Sizing()
{
    ObjectRef<NiNode> spNode = new NiNode;
    spNode->m_kWorldBound = NiSphere(NiVec3::ZERO, 10.0f);
    return spNode;
}

struct MeshCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* pcName;
    // Returns a new volume that the test takes over and deletes; a factory lets each test run
    // build its own.
    std::function<NiBoundingVolume*()> kMake;
    float fScale;
    uint16_t usVertices;
    uint16_t usTriangles;
    // Distance of a point from the volume's core; every vertex lies at 1.05 times the scaled radius.
    std::function<float(const NiVec3&)> kCoreDistance;
    // The expected core distance after scaling: radius 1 at scale 3 gives 1 * 3 * 1.05 = 3.15.
    float fDistance;
};

class RoundedMeshTest : public testing::TestWithParam<MeshCase> {};

TEST_P(RoundedMeshTest, CountsAndEveryVertexAtTheEnlargedRadius)
{
    const MeshCase& kCase = GetParam();
    std::unique_ptr<NiBoundingVolume> pkVolume(kCase.kMake());
    ObjectRef<NiNode> spNode = CreateVolumeWireframe(pkVolume.get(), RED, kCase.fScale, nullptr);
    ASSERT_TRUE(spNode);
    // A simple volume yields exactly one mesh; checking this first keeps GetChildAt(0) valid.
    ASSERT_EQ(spNode->GetChildCount(), 1u);
    NiTriShapeData& kData = DataOf(spNode->GetChildAt(0));
    EXPECT_EQ(kData.GetVertexCount(), kCase.usVertices);
    EXPECT_EQ(kData.GetTriangleCount(), kCase.usTriangles);
    // The mesh carries positions only; its colour comes from properties on the node.
    EXPECT_EQ(kData.GetNormals(), nullptr);
    EXPECT_EQ(kData.GetColors(), nullptr);
    EXPECT_EQ(kData.GetTextures(), nullptr);
    for (uint16_t i = 0; i < kData.GetVertexCount(); ++i)
        EXPECT_NEAR(kCase.kCoreDistance(kData.GetVertices()[i]), kCase.fDistance, 1e-4f) << i;
    // Every triangle has three distinct corners, all in range.
    for (uint16_t t = 0; t < kData.GetTriangleCount(); ++t) {
        uint16_t usA, usB, usC;
        ASSERT_TRUE(kData.GetTriangleIndices(t, usA, usB, usC));
        EXPECT_TRUE(usA != usB && usB != usC && usA != usC) << t;
        EXPECT_LT(std::max({usA, usB, usC}), kData.GetVertexCount());
    }
}

// The counts fit closed triangle meshes, where triangles = 2 * vertices - 4: 42 gives 80, 66 gives
// 128 and 44 gives 84. A change to the tessellation has to change both numbers. The distance
// functions work in scaled space, so the second lozenge clamps to 2, twice its extent of 1. Unlike
// a capsule's extent, a lozenge's extents do not include the radius.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RoundedMeshTest,
    testing::Values(
        MeshCase{"Sphere", [] { return new NiSphereBV(2.0f, NiVec3(1.0f, 0.0f, 0.0f)); }, 1.0f, 42, 80,
                 [](const NiVec3& kP) { return (kP - NiVec3(1.0f, 0.0f, 0.0f)).Length(); }, 2.1f},
        MeshCase{"ScaledSphere", [] { return new NiSphereBV(1.0f, NiVec3::ZERO); }, 3.0f, 42, 80,
                 [](const NiVec3& kP) { return kP.Length(); }, 3.15f},
        // Extent 3 with radius 1: the core segment runs from x = -2 to 2.
        MeshCase{"Capsule", [] { return new NiCapsuleBV(1.0f, 3.0f, NiVec3::ZERO, NiVec3::UNIT_X); }, 1.0f, 66, 128,
                 [](const NiVec3& kP) { return (kP - NiVec3(Clamp(kP.x, 2.0f), 0.0f, 0.0f)).Length(); }, 1.05f},
        MeshCase{"SlantedCapsule",
                 [] { return new NiCapsuleBV(0.5f, 1.5f, NiVec3(0.0f, 0.0f, 4.0f), NiVec3(0.0f, 0.6f, 0.8f)); },
                 1.0f, 66, 128,
                 [](const NiVec3& kP) {
                     const NiVec3 kAxis(0.0f, 0.6f, 0.8f), kCenter(0.0f, 0.0f, 4.0f);
                     // The core's half-length is 1.5 - 0.5 = 1. The axis (0, 0.6, 0.8) has unit
                     // length, so the dot product is the distance along it, and clamping that
                     // picks the nearest core point.
                     const float fT = Clamp((kP - kCenter).Dot(kAxis), 1.0f);
                     return (kP - kCenter - fT * kAxis).Length();
                 },
                 0.525f},
        MeshCase{"Lozenge",
                 [] { return new NiLozengeBV(1.0f, NiVec3::ZERO, NiVec3::UNIT_X, 2.0f, NiVec3::UNIT_Y, 3.0f); }, 1.0f,
                 44, 84,
                 [](const NiVec3& kP) { return (kP - NiVec3(Clamp(kP.x, 2.0f), Clamp(kP.y, 3.0f), 0.0f)).Length(); },
                 1.05f},
        MeshCase{"ScaledLozenge",
                 [] { return new NiLozengeBV(1.0f, NiVec3::ZERO, NiVec3::UNIT_Y, 1.0f, NiVec3::UNIT_Z, 1.0f); }, 2.0f,
                 44, 84,
                 [](const NiVec3& kP) { return (kP - NiVec3(0.0f, Clamp(kP.y, 2.0f), Clamp(kP.z, 2.0f))).Length(); },
                 2.1f}),
    [](const testing::TestParamInfo<MeshCase>& kInfo) { return kInfo.param.pcName; });

// Collects the vertices as an unordered set, so tests do not depend on vertex order. Rounding to a
// thousandth absorbs small float errors, turning 0.99999 into 1, and allows exact comparison.
// Repeated positions merge into one entry, so the vertex count needs its own check.
std::set<std::tuple<float, float, float>> CornerSet(NiTriShapeData& kData)
{
    std::set<std::tuple<float, float, float>> kSet;
    for (uint16_t i = 0; i < kData.GetVertexCount(); ++i) {
        const NiVec3& kP = kData.GetVertices()[i];
        kSet.emplace(std::round(kP.x * 1000.0f) / 1000.0f, std::round(kP.y * 1000.0f) / 1000.0f,
                     std::round(kP.z * 1000.0f) / 1000.0f);
    }
    return kSet;
}

TEST(VolumeWireframe, BoxGivesItsEightCornersAndTwelveTriangles)
{
    // fX, fY and fZ are the expected half-widths, not inputs: the box is always built with 1, 2
    // and 3, which scale 2 turns into 2, 4 and 6. Boxes get no 1.05 enlargement. The shifted
    // centre is tried at scale 1 only.
    const struct {
        float fScale;
        NiVec3 kCenter;
        float fX, fY, fZ;
    } akCases[] = {
        {1.0f, NiVec3::ZERO, 1.0f, 2.0f, 3.0f},
        {2.0f, NiVec3::ZERO, 2.0f, 4.0f, 6.0f},
        {1.0f, NiVec3(10.0f, 0.0f, -1.0f), 1.0f, 2.0f, 3.0f},
    };
    for (const auto& kCase : akCases) {
        NiBoxBV kBox(NiVec3(1.0f, 2.0f, 3.0f), kCase.kCenter, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
        ObjectRef<NiNode> spNode = CreateVolumeWireframe(&kBox, RED, kCase.fScale, nullptr);
        ASSERT_EQ(spNode->GetChildCount(), 1u);
        NiTriShapeData& kData = DataOf(spNode->GetChildAt(0));
        // Eight vertices together with eight distinct expected corners means that no corner is
        // stored twice.
        EXPECT_EQ(kData.GetVertexCount(), 8);
        EXPECT_EQ(kData.GetTriangleCount(), 12);
        std::set<std::tuple<float, float, float>> kExpected;
        for (float fSx : {-1.0f, 1.0f})
            for (float fSy : {-1.0f, 1.0f})
                for (float fSz : {-1.0f, 1.0f})
                    kExpected.emplace(kCase.kCenter.x + fSx * kCase.fX, kCase.kCenter.y + fSy * kCase.fY,
                                      kCase.kCenter.z + fSz * kCase.fZ);
        EXPECT_EQ(CornerSet(kData), kExpected);
    }
}

TEST(VolumeWireframe, HalfSpaceIsAPatchSizedByTheSizingObjectWithANormalMarker)
{
    NiHalfSpaceBV kHalfSpace(NiVec3(0.0f, 1.0f, 0.0f), NiVec3::UNIT_Y);
    ObjectRef<NiNode> spSizing = Sizing();
    ObjectRef<NiNode> spNode = CreateVolumeWireframe(&kHalfSpace, RED, 1.0f, spSizing);
    ASSERT_EQ(spNode->GetChildCount(), 1u);
    NiTriShapeData& kData = DataOf(spNode->GetChildAt(0));
    EXPECT_EQ(kData.GetVertexCount(), 12);
    EXPECT_EQ(kData.GetTriangleCount(), 6);
    float fMaxInPlane = 0.0f, fMaxHeight = 0.0f;
    for (uint16_t i = 0; i < kData.GetVertexCount(); ++i) {
        const NiVec3& kP = kData.GetVertices()[i];
        // Nothing lies behind the plane y = 1, so the marker rises on the side the normal points
        // to.
        EXPECT_GE(kP.y, 1.0f - 1e-5f);
        fMaxInPlane = std::max({fMaxInPlane, std::fabs(kP.x), std::fabs(kP.z)});
        fMaxHeight = std::max(fMaxHeight, kP.y - 1.0f);
    }
    // A half-space has no size of its own. The in-plane half-width is the sizing object's world
    // bound radius, 10 here, and the marker ends 0.5 above the plane.
    EXPECT_NEAR(fMaxInPlane, 10.0f, 1e-4f);
    EXPECT_NEAR(fMaxHeight, 0.5f, 1e-5f);
    // The patch's corners lie in the plane at the half-width along both in-plane axes.
    for (uint16_t i = 0; i < 4; ++i) {
        const NiVec3& kP = kData.GetVertices()[i];
        EXPECT_NEAR(kP.y, 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(kP.x), 10.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(kP.z), 10.0f, 1e-4f);
    }
}

TEST(VolumeWireframe, HalfSpaceWithoutSizingObjectHasNoMesh)
{
    NiHalfSpaceBV kHalfSpace(NiVec3::ZERO, NiVec3::UNIT_Z);
    ObjectRef<NiNode> spNode = CreateVolumeWireframe(&kHalfSpace, RED, 1.0f, nullptr);
    ASSERT_TRUE(spNode);
    // With nothing to size it by, the half-space still gives a node, only an empty one. Callers
    // must tell this apart from the null result for a missing or unknown volume.
    EXPECT_EQ(spNode->GetChildCount(), 0u);
}

TEST(VolumeWireframe, NullVolumeAndUnknownKindGiveNull)
{
    EXPECT_EQ(CreateVolumeWireframe(nullptr, RED, 1.0f, nullptr), nullptr);
    // A sphere reporting a kind past the half-space.
    struct UnknownKind : NiSphereBV {
        // The object is still a real sphere, so the null result shows that the builder picks the
        // mesh by Type() and not by the C++ class.
        int Type() const override { return HALFSPACE_BV + 1; }
    } kUnknown;
    EXPECT_EQ(CreateVolumeWireframe(&kUnknown, RED, 1.0f, nullptr), nullptr);
}

TEST(VolumeWireframe, NodeIsExcludedFromCollisionsAndDrawnInTheFlatColour)
{
    NiSphereBV kSphere(1.0f, NiVec3::ZERO);
    const NiColor kColor{0.25f, 0.5f, 0.75f};
    ObjectRef<NiNode> spNode = CreateVolumeWireframe(&kSphere, kColor, 1.0f, nullptr);
    auto* pkData = NiDynamicCast<NiCollisionData>(spNode->GetCollisionObject());
    ASSERT_NE(pkData, nullptr);
    // Without this mode the drawn shape could itself take part in collision tests once attached to
    // a scene.
    EXPECT_EQ(pkData->GetPropagationMode(), NiCollisionData::NO_TEST);

    auto* pkWireframe = static_cast<NiWireframeProperty*>(spNode->FindProperty(NiProperty::WIREFRAME));
    ASSERT_NE(pkWireframe, nullptr);
    EXPECT_TRUE(pkWireframe->GetSwitch());
    auto* pkVertexColor = static_cast<NiVertexColorProperty*>(spNode->FindProperty(NiProperty::VERTEX_COLOR));
    ASSERT_NE(pkVertexColor, nullptr);
    EXPECT_EQ(pkVertexColor->m_eSource, 0u);
    EXPECT_EQ(pkVertexColor->m_eLighting, 0u);
    auto* pkMaterial = static_cast<NiMaterialProperty*>(spNode->FindProperty(NiProperty::MATERIAL));
    ASSERT_NE(pkMaterial, nullptr);
    // The colour is carried by the material's emittance, with both vertex colour settings at 0.
    EXPECT_EQ(pkMaterial->GetEmittance(), kColor);
    // Compared with a fresh property, so the check does not depend on the starting number: setting
    // up the material must raise the revision exactly once.
    EXPECT_EQ(pkMaterial->GetRevisionID(), NiMaterialProperty().GetRevisionID() + 1);
}

TEST(VolumeWireframe, UnionAttachesChildMeshesAndASubNodePerNestedUnion)
{
    NiUnionBV kUnion;
    kUnion.AddChild(new NiSphereBV(1.0f, NiVec3::ZERO));
    auto* pkInner = new NiUnionBV;
    pkInner->AddChild(new NiBoxBV(NiVec3(1.0f, 1.0f, 1.0f), NiVec3::ZERO, NiVec3::UNIT_X, NiVec3::UNIT_Y,
                                  NiVec3::UNIT_Z));
    pkInner->AddChild(new NiBoxBV(NiVec3(2.0f, 2.0f, 2.0f), NiVec3::ZERO, NiVec3::UNIT_X, NiVec3::UNIT_Y,
                                  NiVec3::UNIT_Z));
    kUnion.AddChild(pkInner);
    kUnion.AddChild(new NiLozengeBV);
    kUnion.AddChild(new NiHalfSpaceBV);
    // A half-space gives no mesh without a sizing object, so the fourth child depends on this one
    // being passed.
    ObjectRef<NiNode> spSizing = Sizing();
    ObjectRef<NiNode> spNode = CreateVolumeWireframe(&kUnion, RED, 1.0f, spSizing);
    // Children come out in the order they were added: sphere, nested union, lozenge, half-space.
    // The nested union counts as one child, however many volumes it holds.
    ASSERT_EQ(spNode->GetChildCount(), 4u);
    EXPECT_EQ(DataOf(spNode->GetChildAt(0)).GetTriangleCount(), 80);
    auto* pkSubNode = NiDynamicCast<NiNode>(spNode->GetChildAt(1));
    ASSERT_NE(pkSubNode, nullptr);
    ASSERT_EQ(pkSubNode->GetChildCount(), 2u);
    EXPECT_EQ(DataOf(pkSubNode->GetChildAt(0)).GetVertexCount(), 8);
    // Vertex 7 is the all-positive corner, so (2, 2, 2) identifies the second box and shows that
    // order is kept inside the sub-node too.
    EXPECT_EQ(DataOf(pkSubNode->GetChildAt(1)).GetVertices()[7], NiVec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(DataOf(spNode->GetChildAt(2)).GetTriangleCount(), 84);
    EXPECT_EQ(DataOf(spNode->GetChildAt(3)).GetTriangleCount(), 6);
}

}  // namespace
