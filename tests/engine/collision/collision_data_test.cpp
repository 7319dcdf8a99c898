/*
 * Exercises the collision data attached to scene objects: its volumes, velocities, stream form,
 * copies, callbacks and world-space arrays. Constructing the data with an object attaches it
 * there, so many tests keep only a raw pointer while the object holds it. World values depend on
 * the scene update, so tests set transforms and call RunUpdate before reading them. Stream tests
 * look for expected bytes inside the saved image, and damage those bytes to see how loading copes.
 * The velocity switch and the callback recorder are shared state, which tests must set or reset
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/collision/volume/ni_union_bv.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// Returns a raw array from new[], so its final owner must release it with delete[]. The tests hand
// these arrays to geometry and don't free them.
template <class T>
T* Array(std::initializer_list<T> kValues)
{
    T* pkArray = new T[kValues.size()];
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

// Two triangles over four vertices; the second repeats a vertex.
NiTriShape* MakeShape()
{
    // The second triangle, 1 3 3, has no area; the world triangle test relies on it being refused.
    return new NiTriShape(4, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
                          Array<NiVec3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}), nullptr, nullptr, 0, 0, 2,
                          Array<uint16_t>({0, 1, 2, 1, 3, 3}));
}

TEST(CollisionData, DefaultsAndVolumes)
{
    ObjectRef<NiNode> spNode = new NiNode;
    NiCollisionData* pkData = new NiCollisionData(spNode);
    EXPECT_EQ(spNode->GetCollisionObject(), pkData);
    EXPECT_EQ(pkData->GetPropagationMode(), NiCollisionData::USE_OBBS);
    EXPECT_EQ(pkData->GetLocalVelocity(), NiVec3::ZERO);
    EXPECT_EQ(pkData->GetWorldVelocity(), NiVec3::ZERO);
    EXPECT_EQ(pkData->GetModelABV(), nullptr);
    EXPECT_EQ(pkData->GetWorldABV(), nullptr);
    EXPECT_EQ(pkData->GetWorldVertices(), nullptr);

    NiXform kXform;
    kXform.m_kTranslate = {0, 0, 5};
    spNode->SetLocalTransform(kXform);
    spNode->RunUpdate(0.0f, false);
    // Setting the model volume builds the world volume at once from the node's current world
    // transform, without another update: (1, 0, 0) moved by 5 along z.
    pkData->SetModelABV(new NiSphereBV(1.0f, {1, 0, 0}));
    ASSERT_NE(pkData->GetWorldABV(), nullptr);
    EXPECT_EQ(static_cast<NiSphereBV*>(pkData->GetWorldABV())->GetCenter(), NiVec3(1, 0, 5));
    // Clearing the model volume takes the world volume with it.
    pkData->SetModelABV(nullptr);
    EXPECT_EQ(pkData->GetModelABV(), nullptr);
    EXPECT_EQ(pkData->GetWorldABV(), nullptr);
}

TEST(CollisionData, WorldVelocityFollowsTheParent)
{
    ObjectRef<NiNode> spParent = new NiNode;
    ObjectRef<NiNode> spChild = new NiNode;
    spParent->AddChild(spChild);
    NiXform kTurn;
    kTurn.m_kRotate.SetRotationZ(1.5707964f);
    // The sign convention of SetRotationZ isn't assumed: whichever quarter turn takes x to +y is
    // used, because the expected values depend on it.
    if (kTurn.m_kRotate.Apply(NiVec3::UNIT_X).y < 0.0f)
        kTurn.m_kRotate.SetRotationZ(-1.5707964f);
    spParent->SetLocalTransform(kTurn);
    NiCollisionData* pkParentData = new NiCollisionData(spParent);
    NiCollisionData* pkChildData = new NiCollisionData(spChild);
    pkParentData->SetLocalVelocity({1, 0, 0});
    pkChildData->SetLocalVelocity({0, 1, 0});

    // The switch is static and so affects all collision data. While it is off, an update leaves
    // the world velocity at zero.
    NiCollisionData::ms_bComputeWorldVelocity = false;
    spParent->RunUpdate(0.0f, false);
    EXPECT_EQ(pkChildData->GetWorldVelocity(), NiVec3::ZERO);

    NiCollisionData::ms_bComputeWorldVelocity = true;
    spParent->RunUpdate(0.0f, false);
    // The child's (0, 1, 0) is turned by its parent to (-1, 0, 0), and adding the parent's (1, 0,
    // 0) cancels it. Without either the turn or the sum the result wouldn't be zero.
    EXPECT_NEAR(pkChildData->GetWorldVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(pkChildData->GetWorldVelocity().y, 0.0f, 1e-6f);
    spChild->SetCollisionObject(nullptr);
    ObjectRef<NiNode> spLone = new NiNode;
    NiCollisionData* pkLoneData = new NiCollisionData(spLone);
    pkLoneData->SetLocalVelocity({0, 1, 0});
    spLone->RunUpdate(0.0f, false);
    // With no parent there is nothing to turn or add, so the local velocity comes through
    // unchanged.
    EXPECT_EQ(pkLoneData->GetWorldVelocity(), NiVec3(0, 1, 0));
    // Put back because the static value would otherwise carry over into later tests.
    NiCollisionData::ms_bComputeWorldVelocity = false;
}

TEST(CollisionData, StreamBodyBytesAndRoundTrip)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    spData->SetPropagationMode(NiCollisionData::USE_TRIANGLES);
    spData->SetModelABV(new NiSphereBV(0.5f, {1, 2, 3}));
    const std::string kBytes = SaveToBytes(spData);
    // Mode 1, a byte saying that a volume follows, kind 0 for a sphere, then centre and radius.
    // The record stores the centre first, although the constructor takes the radius first.
    const std::string kBody =
        ByteImage().Add(uint32_t(1)).Add(uint8_t(1)).Add(int32_t(0)).Add(1.0f).Add(2.0f).Add(3.0f).Add(0.5f).Bytes();
    EXPECT_NE(kBytes.find(kBody), std::string::npos);

    ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
    auto* pkLoaded = NiDynamicCast<NiCollisionData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetPropagationMode(), NiCollisionData::USE_TRIANGLES);
    ASSERT_NE(pkLoaded->GetModelABV(), nullptr);
    EXPECT_TRUE(pkLoaded->GetModelABV()->IsEqual(*spData->GetModelABV()));
    // Only the model volume is in the expected bytes, yet a world volume of the same kind exists
    // after loading.
    ASSERT_NE(pkLoaded->GetWorldABV(), nullptr);
    EXPECT_EQ(pkLoaded->GetWorldABV()->Type(), NiBoundingVolume::SPHERE_BV);
    EXPECT_TRUE(pkLoaded->Matches(spData));

    // A collision data without volume writes the byte 0 and nothing more.
    ObjectRef<NiCollisionData> spBare = new NiCollisionData;
    const std::string kBareBytes = SaveToBytes(spBare);
    ObjectRef<NiObject> spBareLoaded = LoadFromBytes(kBareBytes);
    auto* pkBare = NiDynamicCast<NiCollisionData>(spBareLoaded.Get());
    ASSERT_NE(pkBare, nullptr);
    EXPECT_EQ(pkBare->GetModelABV(), nullptr);
    EXPECT_TRUE(pkBare->Matches(spBare));
}

TEST(CollisionData, UnionRecordRoundTrip)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    NiUnionBV* pkUnion = new NiUnionBV;
    pkUnion->AddChild(new NiSphereBV(1.0f, {0, 0, 0}));
    NiUnionBV* pkInner = new NiUnionBV;
    pkInner->AddChild(new NiSphereBV(2.0f, {4, 0, 0}));
    pkUnion->AddChild(pkInner);
    spData->SetModelABV(pkUnion);
    const std::string kBytes = SaveToBytes(spData);
    // A union writes kind 4 and its child count, then its children one after another, the first
    // being a sphere of kind 0. The nested union makes the reader go down a second level.
    const std::string kRecord = ByteImage().Add(int32_t(4)).Add(uint32_t(2)).Add(int32_t(0)).Bytes();
    EXPECT_NE(kBytes.find(kRecord), std::string::npos);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
    auto* pkLoaded = NiDynamicCast<NiCollisionData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_NE(pkLoaded->GetModelABV(), nullptr);
    // pkUnion is still valid here because spData holds it until the test ends.
    EXPECT_TRUE(pkLoaded->GetModelABV()->IsEqual(*pkUnion));
}

// The offset of a byte pattern that must occur exactly once.
size_t OnlyOffset(const std::string& kBytes, const std::string& kPattern)
{
    const size_t uiAt = kBytes.find(kPattern);
    EXPECT_NE(uiAt, std::string::npos);
    // Starting one byte further on would find a second occurrence, even an overlapping one. The
    // checks don't stop the test, so a missing pattern is reported and npos still returned.
    EXPECT_EQ(kBytes.find(kPattern, uiAt + 1), std::string::npos);
    return uiAt;
}

TEST(CollisionData, DamagedVolumeRecords)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    NiUnionBV* pkUnion = new NiUnionBV;
    pkUnion->AddChild(new NiSphereBV(1.0f, {0, 0, 0}));
    spData->SetModelABV(pkUnion);
    const std::string kBytes = SaveToBytes(spData);
    // Adding 4 steps over the kind, so uiCount is the offset of the child count. The child's
    // record starts 4 bytes later and takes 20: its kind, three centre coordinates and the radius.
    // The truncation loop below cuts inside those 20 bytes.
    const size_t uiCount = OnlyOffset(kBytes, ByteImage().Add(int32_t(4)).Add(uint32_t(1)).Bytes()) + 4;

    // A child count beyond the remaining bytes fails the load.
    std::string kHuge = kBytes;
    // Replacing four bytes by four keeps the rest in place, so the count of over a billion
    // children is the only damage.
    kHuge.replace(uiCount, 4, ByteImage().Add(uint32_t(0x40000000)).Bytes());
    EXPECT_EQ(LoadFromBytes(kHuge).Get(), nullptr);

    // A truncated sphere body fails the load.
    for (size_t uiCut = uiCount + 4; uiCut < uiCount + 24; uiCut += 3)
        EXPECT_EQ(LoadFromBytes(kBytes.substr(0, uiCut)).Get(), nullptr) << uiCut;

    // An unknown kind leaves the data without volumes.
    std::string kUnknown = kBytes;
    kUnknown.replace(uiCount - 4, 4, ByteImage().Add(int32_t(9)).Bytes());
    // Nothing is left after the unknown kind, so no bytes of the old union body can be taken for
    // something else.
    kUnknown.resize(uiCount);
    ObjectRef<NiObject> spUnknown = LoadFromBytes(kUnknown);
    // Either outcome is accepted: the load may fail altogether, but if it yields collision data,
    // that must have no model volume.
    if (auto* pkUnknown = NiDynamicCast<NiCollisionData>(spUnknown.Get())) {
        EXPECT_EQ(pkUnknown->GetModelABV(), nullptr);
    }
}

TEST(CollisionData, MatchesComparesModesAndVolumeKinds)
{
    ObjectRef<NiCollisionData> spA = new NiCollisionData;
    ObjectRef<NiCollisionData> spB = new NiCollisionData;
    spA->SetModelABV(new NiSphereBV(1.0f, {0, 0, 0}));
    EXPECT_FALSE(spA->Matches(spB));
    spB->SetModelABV(new NiSphereBV(3.0f, {1, 0, 0}));
    // Radius and centre differ, but the kind of volume and the mode agree, and that is all Matches
    // asks for here.
    EXPECT_TRUE(spA->Matches(spB));
    spB->SetModelABV(new NiUnionBV);
    EXPECT_FALSE(spA->Matches(spB));
    spB->SetModelABV(new NiSphereBV);
    // The volumes are both spheres again, so only the mode can make the difference.
    spB->SetPropagationMode(NiCollisionData::NONE);
    EXPECT_FALSE(spA->Matches(spB));
}

TEST(CollisionData, CopyAndViewerText)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    spData->SetPropagationMode(NiCollisionData::CONTINUE);
    spData->SetModelABV(new NiSphereBV(2.0f, {1, 0, 0}));
    spData->SetLocalVelocity({1, 2, 3});
    NiCopyContext kContext;
    ObjectRef<NiObject> spCopy = spData->MakeCopy(kContext);
    auto* pkCopy = NiDynamicCast<NiCollisionData>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->GetPropagationMode(), NiCollisionData::CONTINUE);
    ASSERT_NE(pkCopy->GetModelABV(), nullptr);
    // The copy has a volume of its own with equal values, so changing or deleting one leaves the
    // other alone.
    EXPECT_NE(pkCopy->GetModelABV(), spData->GetModelABV());
    EXPECT_TRUE(pkCopy->GetModelABV()->IsEqual(*spData->GetModelABV()));
    // The velocity isn't carried over; the copy starts at rest.
    EXPECT_EQ(pkCopy->GetLocalVelocity(), NiVec3::ZERO);

    NiTextList kTexts;
    spData->Describe(kTexts);
    std::string kText;
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i)
        kText += std::string(kTexts.GetAt(i) ? kTexts.GetAt(i) : "") + "\n";
    // The texts can be released now because kText holds its own copies.
    NiFreeTextList(kTexts);
    EXPECT_NE(kText.find("m_ePropagate = CONTINUE\nm_pkModelABV->Type = SPHERE_BV\n"), std::string::npos) << kText;
    EXPECT_NE(kText.find("m_kLocalVelocity = (1,2,3)"), std::string::npos);
    // The name comes back as a new[] string that the caller has to delete.
    char* pcName = NiCollisionData::GetModeName("mode", 4);
    EXPECT_STREQ(pcName, "mode = NO_TEST");
    delete[] pcName;
}

// The callback takes nothing but the intersection, so what it saw has to be left in globals.
// giCalls keeps counting across tests unless it is reset.
NiCollisionIntersect gkSeen;
int giCalls = 0;

// Stores a copy, so the checks can still read the values after the call has returned. Returning 0
// lets processing go on.
int RecordingCallback(NiCollisionIntersect& kIntersect)
{
    gkSeen = kIntersect;
    ++giCalls;
    return 0;
}

// Any value other than 0 would do; 7 shows that CallCollideCallbacks turns it into its own 1.
int StoppingCallback(NiCollisionIntersect&) { return 7; }

TEST(CollisionData, CallbacksSeeTheirOwnRootFirst)
{
    ObjectRef<NiNode> spRoot0 = new NiNode;
    ObjectRef<NiNode> spRoot1 = new NiNode;
    ObjectRef<NiNode> spObject0 = new NiNode;
    // Root 0 has collision data but no callback, so only root 1 is called.
    new NiCollisionData(spRoot0);
    NiCollisionData* pkData1 = new NiCollisionData(spRoot1);
    pkData1->SetCollideCallback(RecordingCallback);

    NiCollisionIntersect kIntersect;
    kIntersect.m_pkRoot0 = spRoot0;
    kIntersect.m_pkRoot1 = spRoot1;
    kIntersect.m_pkObject0 = spObject0;
    kIntersect.m_kNormal0 = {1, 0, 0};
    kIntersect.m_kNormal1 = {-1, 0, 0};
    giCalls = 0;
    EXPECT_EQ(NiCollisionData::CallCollideCallbacks(kIntersect), 0);
    EXPECT_EQ(giCalls, 1);
    // The callback belongs to root 1, so roots and normals arrive swapped: its own root is in slot
    // 0, and the original first normal (1, 0, 0) is in slot 1. m_pkObject0 isn't swapped along
    // with them.
    EXPECT_EQ(gkSeen.m_pkRoot0, spRoot1.Get());
    EXPECT_EQ(gkSeen.m_kNormal1, NiVec3(1, 0, 0));
    EXPECT_EQ(gkSeen.m_pkObject0, spObject0.Get());
    // The swap must not show in the caller's structure.
    EXPECT_EQ(kIntersect.m_pkRoot0, spRoot0.Get());
    EXPECT_EQ(kIntersect.m_kNormal0, NiVec3(1, 0, 0));

    NiCollisionData::FromObject(spRoot0)->SetCollideCallback(StoppingCallback);
    EXPECT_EQ(NiCollisionData::CallCollideCallbacks(kIntersect), 1);
}

TEST(CollisionData, WorldVerticesFollowTheGeometry)
{
    ObjectRef<NiTriShape> spShape = MakeShape();
    NiXform kXform;
    kXform.m_kTranslate = {0, 0, 2};
    spShape->SetLocalTransform(kXform);
    spShape->RunUpdate(0.0f, false);
    NiCollisionData* pkData = new NiCollisionData(spShape);
    // Creating sets up the arrays; the update calls below bring them to the current transform.
    // Vertices move with the translation, (1, 1, 0) to (1, 1, 2), and normals don't.
    pkData->CreateWorldVertices();
    pkData->CreateWorldNormals();
    ASSERT_EQ(pkData->GetWorldVertexCount(), 4u);
    pkData->UpdateWorldVertices();
    pkData->UpdateWorldNormals();
    EXPECT_EQ(pkData->GetWorldVertices()[3], NiVec3(1, 1, 2));
    EXPECT_EQ(pkData->GetWorldNormals()[0], NiVec3(0, 0, 1));
    EXPECT_FALSE(pkData->GetWorldVerticesDirty());

    NiVec3 *pkP0, *pkP1, *pkP2;
    EXPECT_TRUE(pkData->GetWorldTriangle(0, pkP0, pkP1, pkP2));
    EXPECT_EQ(*pkP1, NiVec3(1, 0, 2));
    // Triangle 1 repeats a vertex, so it is refused and the pointers are set to null rather than
    // left on triangle 0. Index 2 is past the last triangle.
    EXPECT_FALSE(pkData->GetWorldTriangle(1, pkP0, pkP1, pkP2));
    EXPECT_EQ(pkP0, nullptr);
    EXPECT_FALSE(pkData->GetWorldTriangle(2, pkP0, pkP1, pkP2));

    // The geometry grows: the arrays follow its new vertex count.
    spShape->GetModelData()->Replace(6, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {2, 2, 0}}),
                                     Array<NiVec3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}}),
                                     nullptr, nullptr, 0, 0);
    // The arrays were made for four vertices. After the scene update, the two calls below must
    // bring both to six entries, or index 5 would read past the end.
    spShape->RunUpdate(0.0f, false);
    pkData->UpdateWorldVertices();
    pkData->UpdateWorldNormals();
    ASSERT_EQ(pkData->GetWorldVertexCount(), 6u);
    ASSERT_EQ(pkData->GetWorldNormalCount(), 6u);
    EXPECT_EQ(pkData->GetWorldVertices()[5], NiVec3(2, 2, 2));
    EXPECT_EQ(pkData->GetWorldNormals()[5], NiVec3(0, 1, 0));

    // Scene objects that are not geometry get no arrays.
    ObjectRef<NiNode> spNode = new NiNode;
    NiCollisionData* pkNodeData = new NiCollisionData(spNode);
    pkNodeData->CreateWorldVertices();
    EXPECT_EQ(pkNodeData->GetWorldVertices(), nullptr);
    EXPECT_FALSE(pkNodeData->GetWorldTriangle(0, pkP0, pkP1, pkP2));
}

TEST(CollisionData, SubTreeHelpers)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkBranch = new NiNode;
    NiTriShape* pkShape = MakeShape();
    NiTriShape* pkPrepared = MakeShape();
    // Once added, the branch and the shapes are kept alive by spRoot, so the raw pointers stay
    // good for the whole test.
    spRoot->AddChild(pkBranch);
    pkBranch->AddChild(pkShape);
    spRoot->AddChild(pkPrepared);
    NiCollisionData* pkKept = new NiCollisionData(pkPrepared);
    pkKept->SetPropagationMode(NiCollisionData::NONE);
    spRoot->RunUpdate(0.0f, false);

    NiCollisionHelpers::CreateWorldVertices(spRoot);
    // Only geometry receives collision data here; the plain nodes on the way down stay without.
    EXPECT_EQ(spRoot->GetCollisionObject(), nullptr);
    EXPECT_EQ(pkBranch->GetCollisionObject(), nullptr);
    ASSERT_NE(NiCollisionData::FromObject(pkShape), nullptr);
    EXPECT_NE(NiCollisionData::FromObject(pkShape)->GetWorldVertices(), nullptr);
    NiCollisionHelpers::UpdateWorldVertices(spRoot);
    EXPECT_FALSE(NiCollisionData::FromObject(pkShape)->GetWorldVerticesDirty());
    NiCollisionHelpers::CreateWorldNormals(spRoot);
    NiCollisionHelpers::UpdateWorldNormals(spRoot);
    // pkPrepared had its own data before the helpers ran, and it gets arrays just as the shape
    // without any did.
    EXPECT_NE(NiCollisionData::FromObject(pkPrepared)->GetWorldNormals(), nullptr);

    NiCollisionHelpers::CreateCollisionData(spRoot);
    ASSERT_NE(NiCollisionData::FromObject(spRoot), nullptr);
    EXPECT_EQ(NiCollisionData::FromObject(spRoot)->GetPropagationMode(), NiCollisionData::USE_OBBS);
    // Objects that already have collision data keep it, mode included; only those without get a
    // new one with the default mode.
    EXPECT_EQ(NiCollisionData::FromObject(pkPrepared), pkKept);
    EXPECT_EQ(pkKept->GetPropagationMode(), NiCollisionData::NONE);
    // A null root is allowed; returning at all is what is checked.
    NiCollisionHelpers::CreateCollisionData(nullptr);
}

}  // namespace
