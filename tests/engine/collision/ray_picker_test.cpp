/*
 * Checks the ray picker on small scenes whose answers can be worked out by hand, and on a bumpy
 * terrain where Bullet serves as the reference. Each test builds a tree, runs RunUpdate on it,
 * hands the root to a NiRayPicker and reads m_kResults after PickObjects. The scene helpers build
 * upward-facing triangles, so a ray going down meets front faces. A picker keeps its settings from
 * one pick to the next, so the order of statements inside a test matters.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/core/node/ni_switch_node.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// Returns a raw new[] array that the callers here pass straight to a shape constructor and do not
// delete themselves. Callers that write a braced list must name T, because it cannot be deduced
// from braces.
template <class T>
T* Copy(const std::vector<T>& kValues)
{
    T* pkArray = new T[kValues.size()];
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

// A bumpy grid of cells x cells squares in the z = 0 plane, faces up.
struct Terrain {
    std::vector<NiVec3> m_kVertices;
    // Three entries per triangle, two triangles per cell. MakeShape casts the triangle count to 16
    // bits, which limits the grid to 181 cells a side (2 * 181 * 181 = 65522); the 40 cells used
    // below give 1681 vertices and 3200 triangles.
    std::vector<uint16_t> m_kIndices;

    explicit Terrain(int iCells)
    {
        std::mt19937 kRandom(31);
        std::uniform_real_distribution<float> kHeight(-0.4f, 0.4f);
        for (int y = 0; y <= iCells; ++y) {
            for (int x = 0; x <= iCells; ++x)
                m_kVertices.emplace_back(float(x), float(y), kHeight(kRandom));
        }
        for (int y = 0; y < iCells; ++y) {
            for (int x = 0; x < iCells; ++x) {
                const uint16_t a = uint16_t(y * (iCells + 1) + x), b = uint16_t(a + 1);
                const uint16_t c = uint16_t(a + iCells + 1), d = uint16_t(c + 1);
                // Both triangles share the diagonal a-d and run counterclockwise seen from +z,
                // which makes them face up; swapping two indices would turn a triangle into a back
                // face.
                m_kIndices.insert(m_kIndices.end(), {a, b, d, a, d, c});
            }
        }
    }
    NiTriShape* MakeShape() const
    {
        return new NiTriShape(uint16_t(m_kVertices.size()), Copy(m_kVertices), nullptr, nullptr, nullptr, 0, 0,
                              uint16_t(m_kIndices.size() / 3), Copy(m_kIndices));
    }
};

// Builds one upward-facing triangle at height fZ. At y = 0 it spans x from -0.5 to 0.5, so
// vertical rays through the origin pass through its interior.
NiTriShape* Triangle(float fZ)
{
    return new NiTriShape(3, Copy<NiVec3>({{-1, -1, fZ}, {1, -1, fZ}, {0, 1, fZ}}),
                          Copy<NiVec3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}), nullptr, nullptr, 0, 0, 1,
                          Copy<uint16_t>({0, 1, 2}));
}

// Places the nearer triangle second among the children, so for a downward ray the order of
// discovery differs from the order by distance and only sorted results pass.
TEST(RayPicker, OrderingAndClosestOnly)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->AddChild(Triangle(-5));  // found first, farther
    spRoot->AddChild(Triangle(-3));
    spRoot->RunUpdate(0.0f, false);
    NiRayPicker kPicker;
    kPicker.m_spRoot = spRoot.Get();
    // The triangles face up: from below they are seen from behind.
    EXPECT_FALSE(kPicker.PickObjects({0, 0, -10}, {0, 0, 1}, false));
    EXPECT_TRUE(kPicker.m_kResults.empty());
    kPicker.m_bFrontFacesOnly = false;
    ASSERT_TRUE(kPicker.PickObjects({0, 0, -10}, {0, 0, 1}, false));
    EXPECT_FLOAT_EQ(kPicker.m_kResults[0]->m_fDistance, 5.0f);

    ASSERT_TRUE(kPicker.PickObjects({0, 0, 0}, {0, 0, -1}, false));
    ASSERT_EQ(kPicker.m_kResults.size(), 2u);
    EXPECT_FLOAT_EQ(kPicker.m_kResults[0]->m_fDistance, 3.0f);
    EXPECT_FLOAT_EQ(kPicker.m_kResults[1]->m_fDistance, 5.0f);

    // Appending keeps the earlier results and orders all of them.
    ASSERT_TRUE(kPicker.PickObjects({0, 0, 1}, {0, 0, -1}, true));
    ASSERT_EQ(kPicker.m_kResults.size(), 4u);
    EXPECT_FLOAT_EQ(kPicker.m_kResults[0]->m_fDistance, 3.0f);
    EXPECT_FLOAT_EQ(kPicker.m_kResults[3]->m_fDistance, 6.0f);

    kPicker.m_eHitMode = NiRayPicker::HIT_FIRST;
    // The direction has length 2 and is not normalized: the distance counts multiples of the
    // direction vector, so z = -3 is reached at 1.5.
    ASSERT_TRUE(kPicker.PickObjects({0, 0, 0}, {0, 0, -2}, false));
    ASSERT_NE(kPicker.m_kResults[0], nullptr);
    EXPECT_FLOAT_EQ(kPicker.m_kResults[0]->m_fDistance, 1.5f);
    EXPECT_EQ(kPicker.m_kResults[1], nullptr);
    EXPECT_EQ(kPicker.m_kResults[0]->m_spObject.Get(), spRoot->GetChildAt(1));

    // Pointing away: nothing is reached.
    EXPECT_FALSE(kPicker.PickObjects({0, 0, 0}, {0, 0, 1}, false));
}

TEST(RayPicker, FramesNormalsAndSkippedObjects)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiTriShape* pkShape = Triangle(0);
    NiXform kXform;
    kXform.m_fScale = 2.0f;
    kXform.m_kTranslate = {0, 0, -4};
    pkShape->SetLocalTransform(kXform);
    spRoot->AddChild(pkShape);
    spRoot->RunUpdate(0.0f, false);

    NiRayPicker kPicker;
    kPicker.m_spRoot = spRoot.Get();
    kPicker.m_bWantNormal = true;
    ASSERT_TRUE(kPicker.PickObjects({0.5f, 0, 5}, {0, 0, -1}, false));
    ASSERT_EQ(kPicker.m_kResults.size(), 1u);
    const float fWorldDistance = kPicker.m_kResults[0]->m_fDistance;
    EXPECT_FLOAT_EQ(fWorldDistance, 9.0f);
    EXPECT_EQ(kPicker.m_kResults[0]->m_kPoint, NiVec3(0.5f, 0, -4));
    EXPECT_EQ(kPicker.m_kResults[0]->m_kNormal, NiVec3(0, 0, 1));
    EXPECT_EQ(kPicker.m_kResults[0]->m_kColor.a, 1.0f);

    kPicker.m_eResultFrame = NiRayPicker::MODEL_FRAME;
    ASSERT_TRUE(kPicker.PickObjects({0.5f, 0, 5}, {0, 0, -1}, false));
    // Undoing the shift takes the world point (0.5, 0, -4) to (0.5, 0, 0), and dividing by the
    // scale of 2 gives (0.25, 0, 0). The distance stays 9 and is not converted to model units.
    EXPECT_EQ(kPicker.m_kResults[0]->m_kPoint, NiVec3(0.25f, 0, 0));
    EXPECT_FLOAT_EQ(kPicker.m_kResults[0]->m_fDistance, fWorldDistance);

    // Bounds only with one hit: the root itself, without descending.
    kPicker.m_eTestLevel = NiRayPicker::TEST_BOUNDS;
    kPicker.m_eHitMode = NiRayPicker::HIT_FIRST;
    ASSERT_TRUE(kPicker.PickObjects({0.5f, 0, 5}, {0, 0, -1}, false));
    EXPECT_EQ(kPicker.m_kResults[0]->m_spObject.Get(), spRoot.Get());

    // The triangle level has to be restored first: at the bounds level the pick stops at the root
    // and would still succeed, whatever the shape's propagation mode says.
    kPicker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    NiCollisionData* pkData = new NiCollisionData(pkShape);
    pkData->SetPropagationMode(NiCollisionData::NO_TEST);
    EXPECT_FALSE(kPicker.PickObjects({0.5f, 0, 5}, {0, 0, -1}, false));

    ObjectRef<NiSwitchNode> spSwitch = new NiSwitchNode;
    spSwitch->AddChild(Triangle(-1));
    spSwitch->RunUpdate(0.0f, false);
    kPicker.m_spRoot = spSwitch.Get();
    // A fresh switch node shows no child to the picker until an index is set; m_iIndex then takes
    // effect without another RunUpdate.
    EXPECT_FALSE(kPicker.PickObjects({0, 0, 5}, {0, 0, -1}, false));
    spSwitch->m_iIndex = 0;
    EXPECT_TRUE(kPicker.PickObjects({0, 0, 5}, {0, 0, -1}, false));
}

// Moves only the bone, never the shape, so the hit height can follow the bone only if the picker
// tests skinned positions and not the stored vertices.
TEST(RayPicker, SkinnedMeshesArePickedInTheirCurrentPose)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkBone = new NiNode;
    spRoot->AddChild(pkBone);
    NiTriShape* pkShape = Triangle(0);
    spRoot->AddChild(pkShape);

    // One bone carries every vertex with full weight.
    auto* pkBoneData = new NiSkinData::BoneData[1];
    pkBoneData[0].m_usVerts = 3;
    pkBoneData[0].m_pkBoneVertData = new NiSkinData::BoneVertData[3]{{0, 1.0f}, {1, 1.0f}, {2, 1.0f}};
    auto* pkSkinData = new NiSkinData(1, pkBoneData, NiXform(), pkShape->GetModelData()->GetVertices());
    NiAVObject* apkBones[] = {pkBone};
    pkShape->SetSkinInstance(new NiSkinInstance(pkSkinData, spRoot, apkBones));

    NiRayPicker kPicker;
    kPicker.m_spRoot = spRoot.Get();
    kPicker.m_bWantNormal = true;
    const struct {
        float fBoneHeight;
        float fHitHeight;
    } akCases[] = {{0.0f, 0.0f}, {3.0f, 3.0f}, {-2.5f, -2.5f}};
    for (const auto& kCase : akCases) {
        pkBone->SetTranslation(0, 0, kCase.fBoneHeight);
        spRoot->RunUpdate(0.0f, false);
        ASSERT_TRUE(kPicker.PickObjects({0, 0, 10}, {0, 0, -1}, false)) << kCase.fBoneHeight;
        ASSERT_EQ(kPicker.m_kResults.size(), 1u);
        EXPECT_FLOAT_EQ(kPicker.m_kResults[0]->m_kPoint.z, kCase.fHitHeight);
        EXPECT_EQ(kPicker.m_kResults[0]->m_kNormal, NiVec3(0, 0, 1));
    }
}

TEST(RayPicker, ClosestHitsAgreeWithBullet)
{
    const Terrain kTerrain(40);
    ObjectRef<NiTriShape> spShape = kTerrain.MakeShape();
    NiXform kXform;
    kXform.m_kRotate.SetRotationZ(0.3f);
    kXform.m_kTranslate = {-5, 3, 1};
    kXform.m_fScale = 1.5f;
    spShape->SetLocalTransform(kXform);
    spShape->RunUpdate(0.0f, false);

    // Bullet sees the same triangles in world space.
    btTriangleMesh kMesh;
    for (size_t i = 0; i < kTerrain.m_kIndices.size(); i += 3) {
        btVector3 akCorner[3];
        for (int k = 0; k < 3; ++k) {
            const NiVec3 kWorld = kXform.Apply(kTerrain.m_kVertices[kTerrain.m_kIndices[i + k]]);
            akCorner[k] = btVector3(kWorld.x, kWorld.y, kWorld.z);
        }
        kMesh.addTriangle(akCorner[0], akCorner[1], akCorner[2]);
    }
    // kShape refers to kMesh and kObject to kShape without owning them, so the mesh must be
    // declared first and outlive both.
    btBvhTriangleMeshShape kShape(&kMesh, true);
    btCollisionObject kObject;
    kObject.setCollisionShape(&kShape);
    btTransform kIdentity;
    kIdentity.setIdentity();

    NiRayPicker kPicker;
    kPicker.m_spRoot = spShape.Get();
    // Bullet's ray test reports back faces unless a flag filters them, so culling is off to
    // compare like with like.
    kPicker.m_bFrontFacesOnly = false;
    kPicker.m_eHitMode = NiRayPicker::HIT_FIRST;
    std::mt19937 kRandom(37);
    std::uniform_real_distribution<float> kSpread(-20.0f, 60.0f);
    std::uniform_real_distribution<float> kTilt(-0.5f, 0.5f);
    int iHits = 0;
    for (int iRay = 0; iRay < 300; ++iRay) {
        const NiVec3 kOrigin(kSpread(kRandom), kSpread(kRandom), 12.0f);
        const NiVec3 kDirection(kTilt(kRandom), kTilt(kRandom), -1.0f);
        // Bullet needs an end point while the picker takes a ray. Starting at z = 12 and falling 1
        // per unit, 40 units end at z = -28, well below the terrain's heights of 0.4 to 1.6.
        const float fLength = 40.0f;
        const btVector3 kFrom(kOrigin.x, kOrigin.y, kOrigin.z);
        const NiVec3 kEnd = kOrigin + fLength * kDirection;
        const btVector3 kTo(kEnd.x, kEnd.y, kEnd.z);
        btCollisionWorld::ClosestRayResultCallback kCallback(kFrom, kTo);
        btTransform kFromTransform(btQuaternion::getIdentity(), kFrom), kToTransform(btQuaternion::getIdentity(), kTo);
        btCollisionWorld::rayTestSingle(kFromTransform, kToTransform, &kObject, &kShape, kIdentity, kCallback);

        const bool bPicked = kPicker.PickObjects(kOrigin, kDirection, false);
        if (kCallback.hasHit() && kCallback.m_closestHitFraction > 0.001f && kCallback.m_closestHitFraction < 0.999f) {
            ASSERT_TRUE(bPicked) << iRay;
            ++iHits;
            // The fraction times fLength is a multiple of kDirection, the same unit as
            // m_fDistance. A hit at height 1 has fraction 11 / 40 = 0.275 and distance 11.
            EXPECT_NEAR(kPicker.m_kResults[0]->m_fDistance, kCallback.m_closestHitFraction * fLength, 2e-3f) << iRay;
        } else if (!kCallback.hasHit()) {
            EXPECT_FALSE(bPicked) << iRay;
        }
    }
    // Keeps the test from passing on almost nothing but misses.
    EXPECT_GT(iHits, 100);
}

}  // namespace
