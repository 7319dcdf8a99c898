#include "engine/core/math/ni_math_constants.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_collision_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A leaf with a fixed model-space bound, placed by its world transform.
class BoundLeaf : public NiAVObject {
public:
    explicit BoundLeaf(float fRadius) : m_fModelRadius(fRadius) {}
    void ComputeWorldBound() override
    {
        // The sphere sits at the model origin, so its world centre is the leaf's world translation
        // and its radius grows with the world scale: radius 1 under scale 2 gives 2.
        m_kWorldBound.Transform(NiSphere(NiVec3::ZERO, m_fModelRadius), GetWorldTransform());
    }
    // Counts instead of drawing, so a cull test can tell whether the leaf got through.
    void AppendVisible(NiCamera&) override { ++m_iAppended; }

    float m_fModelRadius;
    int m_iAppended = 0;
};

class TestCollision : public NiCollisionObject {
public:
    void UpdateWorldData() override { ++m_iWorldUpdates; }
    int m_iWorldUpdates = 0;
};

// Compares each component within an absolute 1e-5, since turned and scaled positions carry float
// rounding.
void ExpectNear(const NiVec3& kActual, const NiVec3& kExpected)
{
    EXPECT_NEAR(kActual.x, kExpected.x, 1e-5f);
    EXPECT_NEAR(kActual.y, kExpected.y, 1e-5f);
    EXPECT_NEAR(kActual.z, kExpected.z, 1e-5f);
}

TEST(SceneNode, ChildSlotsCountsAndParents)
{
    // Built with 2 but given three children, so the slot array has to grow.
    ObjectRef<NiNode> spNode = new NiNode(2);
    ObjectRef<NiAVObject> aspChild[3] = {new NiNode, new NiNode, new NiNode};
    for (auto& spChild : aspChild) {
        spNode->AddChild(spChild);
    }
    EXPECT_EQ(spNode->GetArrayCount(), 3u);
    EXPECT_EQ(aspChild[1]->GetParent(), spNode.Get());
    // One reference is the test's own and one is the node's slot.
    EXPECT_EQ(aspChild[1]->GetRefCount(), 2u);

    // Middle removed: an empty slot; last removed: used size drops by one.
    ObjectRef<NiAVObject> spRemoved = spNode->RemoveChild(aspChild[1]);
    EXPECT_EQ(spRemoved.Get(), aspChild[1].Get());
    EXPECT_EQ(aspChild[1]->GetParent(), nullptr);
    EXPECT_EQ(spNode->GetArrayCount(), 3u);
    EXPECT_EQ(spNode->GetChildCount(), 2u);
    EXPECT_EQ(spNode->GetChildAt(1), nullptr);
    // Slots 0 and 2 were in use. Dropping the last slot leaves a used size of 2, and the empty
    // slot 1 still counts towards it although only one child remains.
    spNode->RemoveChildAt(2);
    EXPECT_EQ(spNode->GetArrayCount(), 2u);
    EXPECT_EQ(spNode->GetChildCount(), 1u);

    // firstFree fills slot 1; otherwise children are appended.
    spNode->AddChild(aspChild[1], true);
    EXPECT_EQ(spNode->GetChildAt(1), aspChild[1].Get());
    spNode->AddChild(aspChild[2]);
    EXPECT_EQ(spNode->GetChildAt(2), aspChild[2].Get());

    // Not a child: nothing happens.
    ObjectRef<NiNode> spStranger = new NiNode;
    // Neither a foreign node nor an index past the used slots is an error: both give back a null
    // reference and leave the three children alone.
    EXPECT_EQ(spNode->RemoveChild(spStranger).Get(), nullptr);
    EXPECT_EQ(spNode->RemoveChildAt(99).Get(), nullptr);
    EXPECT_EQ(spNode->GetChildCount(), 3u);

    // Adding to another node moves the child.
    ObjectRef<NiNode> spOther = new NiNode;
    spOther->AddChild(aspChild[0]);
    EXPECT_EQ(aspChild[0]->GetParent(), spOther.Get());
    EXPECT_EQ(spNode->GetChildAt(0), nullptr);
    EXPECT_EQ(spNode->GetChildCount(), 2u);

    // The incoming child is taken from spOther first, as with AddChild, and the displaced child
    // comes back to the caller with its parent cleared.
    ObjectRef<NiAVObject> spPrevious = spNode->ReplaceChildAt(1, aspChild[0]);
    EXPECT_EQ(spPrevious.Get(), aspChild[1].Get());
    EXPECT_EQ(aspChild[1]->GetParent(), nullptr);
    EXPECT_EQ(spOther->GetChildCount(), 0u);
    EXPECT_EQ(aspChild[0]->GetParent(), spNode.Get());

    spNode->RemoveAllChildren();
    EXPECT_EQ(spNode->GetChildCount(), 0u);
    EXPECT_EQ(aspChild[0]->GetParent(), nullptr);
    EXPECT_EQ(aspChild[0]->GetRefCount(), 1u);
}

TEST(SceneNode, DestroyingANodeReleasesItsChildren)
{
    ObjectRef<NiAVObject> spKept = new NiNode;
    {
        ObjectRef<NiNode> spNode = new NiNode;
        spNode->AddChild(spKept);
        spNode->AddChild(new NiNode);
    }
    // The kept child outlives its parent, so its parent pointer must be cleared or it would point
    // at a destroyed node.
    EXPECT_EQ(spKept->GetParent(), nullptr);
    EXPECT_EQ(spKept->GetRefCount(), 1u);
}

// A node that notes, as its destruction starts, its name and whether it still
// had a parent then.
class NotingNode : public NiNode {
public:
    NotingNode(std::vector<std::string>& kLog, std::string kName) : m_kLog(kLog), m_kName(std::move(kName)) {}
    // A derived destructor body runs before the NiNode destructor, so a node's name is logged
    // before those of the children released by its base part.
    ~NotingNode() override { m_kLog.push_back(m_kName + (GetParent() ? " (parented)" : "")); }

private:
    std::vector<std::string>& m_kLog;
    std::string m_kName;
};

TEST(SceneNode, ChildrenDieInIndexOrderEachWithItsSubtreeBeforeTheReleaseReturns)
{
    // Declared before the nodes because they hold a reference to it: spShared is destroyed at the
    // end of the test, before the log, and still writes to it.
    std::vector<std::string> kLog;
    ObjectRef<NiAVObject> spShared = new NotingNode(kLog, "shared");
    {
        ObjectRef<NiNode> spTop = new NotingNode(kLog, "top");
        NiNode* pkFirst = new NotingNode(kLog, "first");
        spTop->AddChild(pkFirst);
        pkFirst->AddChild(new NotingNode(kLog, "first.0"));
        pkFirst->AddChild(spShared);
        NiNode* pkDeep = new NotingNode(kLog, "first.2");
        pkFirst->AddChild(pkDeep);
        pkDeep->AddChild(new NotingNode(kLog, "first.2.0"));
        // Slot 3 lies past the single used slot, so slots 1 and 2 stay empty and the teardown has
        // to step over them.
        spTop->ReplaceChildAt(3, new NotingNode(kLog, "second"));
    }
    // Parents come before their children and siblings go in slot order. "shared" is missing
    // because the test still holds it, and no entry says "(parented)", so each link was cut before
    // the child died.
    EXPECT_EQ(kLog, (std::vector<std::string>{"top", "first", "first.0", "first.2", "first.2.0", "second"}));
    EXPECT_EQ(spShared->GetParent(), nullptr);
    EXPECT_EQ(spShared->GetRefCount(), 1u);
}

// Runs the call on a thread of its own with the given stack size.
void RunWithStack(size_t uiStackBytes, void (*pfnCall)())
{
    // std::thread offers no way to choose a stack size, hence the pthread calls. A failed ASSERT
    // returns from this helper only, and the calling test carries on.
    pthread_attr_t kAttr;
    ASSERT_EQ(pthread_attr_init(&kAttr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&kAttr, uiStackBytes), 0);
    pthread_t kThread;
    ASSERT_EQ(pthread_create(
                  &kThread, &kAttr,
                  [](void* pvCall) -> void* {
                      reinterpret_cast<void (*)()>(pvCall)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(pfnCall)),
              0);
    pthread_join(kThread, nullptr);
    pthread_attr_destroy(&kAttr);
}

TEST(SceneNode, ADeepChainIsTakenApartOnASmallStack)
{
    // Static because the lambda must not capture: only a captureless lambda converts to the plain
    // function pointer that RunWithStack takes. It is cleared first since it would keep its
    // entries if the test ran again in the same process.
    static std::vector<std::string> s_kLog;
    s_kLog.clear();
    RunWithStack(256 * 1024, [] {
        // 256 KiB spread over 100000 levels is under 3 bytes a level, so a teardown that recursed
        // once per node would overflow the stack.
        constexpr int kDepth = 100000;
        ObjectRef<NiNode> spTop = new NotingNode(s_kLog, "node");
        NiNode* pkBottom = spTop;
        for (int i = 1; i < kDepth; ++i) {
            auto* pkChild = new NotingNode(s_kLog, "node");
            pkBottom->AddChild(pkChild);
            pkBottom = pkChild;
        }
        // Released here, on the small stack, so that the whole chain is gone before the count is
        // checked.
        spTop = nullptr;
        EXPECT_EQ(s_kLog.size(), static_cast<size_t>(kDepth));
    });
    // Checked again after the join, which also catches a thread that never started.
    EXPECT_EQ(s_kLog.size(), 100000u);
}

TEST(SceneUpdate, WorldTransformsAndBoundsDownTheGraph)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkArm = new NiNode;
    BoundLeaf* pkHand = new BoundLeaf(1.0f);
    BoundLeaf* pkFar = new BoundLeaf(2.0f);
    spRoot->AddChild(pkArm);
    pkArm->AddChild(pkHand);
    spRoot->AddChild(pkFar);

    spRoot->SetTranslation(10, 0, 0);
    spRoot->m_fLocalScale = 2.0f;
    pkArm->m_localRotate.SetRotationZ(-NI_HALF_PI);  // turns x towards y
    pkArm->SetTranslation(1, 0, 0);
    pkHand->SetTranslation(3, 0, 0);
    pkFar->SetTranslation(0, 0, 10);

    // The hand's (3,0,0) is turned to (0,3,0) and shifted to (1,3,0) by the arm, then doubled and
    // shifted by the root to (12,6,0). The far leaf's (0,0,10) becomes (10,0,20).
    spRoot->RunUpdate(0.0f, false);
    // hand: root(scale 2, +10x) . arm(turn, +1x) . (3,0,0)
    ExpectNear(pkHand->m_worldTranslate, {12, 6, 0});
    EXPECT_FLOAT_EQ(pkHand->m_worldScale, 2.0f);
    EXPECT_FLOAT_EQ(pkHand->m_kWorldBound.m_fRadius, 2.0f);
    ExpectNear(pkFar->m_worldTranslate, {10, 0, 20});

    // The root's bound holds both leaves.
    const NiSphere& kBound = spRoot->m_kWorldBound;
    for (const BoundLeaf* pkLeaf : {pkHand, pkFar}) {
        // A leaf lies inside the root's sphere when the distance between centres plus the leaf's
        // radius does not exceed the root's radius; the factor allows for rounding.
        const float fReach = (pkLeaf->m_kWorldBound.m_kCenter - kBound.m_kCenter).Length() +
                             pkLeaf->m_kWorldBound.m_fRadius;
        EXPECT_LE(fReach, kBound.m_fRadius * 1.0001f);
    }

    // Moving a leaf and updating only it refreshes every ancestor's bound.
    pkFar->SetTranslation(0, 0, 100);
    pkFar->RunUpdate(0.0f, false);
    // The far leaf is now at (10,0,200) with radius 4 and the hand is still near (12,6,0) with
    // radius 2, so a sphere around both needs a radius of about 103.
    EXPECT_GT(spRoot->m_kWorldBound.m_fRadius, 100.0f);

    // A node whose children all have empty bounds has an empty bound.
    ObjectRef<NiNode> spEmpty = new NiNode;
    spEmpty->AddChild(new NiNode);
    spEmpty->RunUpdate(0.0f, false);
    EXPECT_EQ(spEmpty->m_kWorldBound.m_fRadius, 0.0f);
}

TEST(SceneUpdate, ControllersRunOnlyWhenAsked)
{
    ObjectRef<NiNode> spNode = new NiNode;
    CountingController* pkOwn = new CountingController;
    CountingController* pkMaterial = new CountingController;
    spNode->PushController(pkOwn);
    NiMaterialProperty* pkProperty = new NiMaterialProperty;
    pkProperty->PushController(pkMaterial);
    spNode->AddProperty(pkProperty);
    spNode->RunUpdate(1.5f, false);
    EXPECT_EQ(pkOwn->m_iUpdates, 0);
    // The second argument switches controllers on, for the node and for the properties attached to
    // it. The recorded time is that of this call, as the one at 1.5 ran none.
    spNode->RunUpdate(2.5f, true);
    EXPECT_EQ(pkOwn->m_iUpdates, 1);
    EXPECT_EQ(pkMaterial->m_iUpdates, 1);
    EXPECT_EQ(pkOwn->m_fLastTime, 2.5f);
}

TEST(SceneUpdate, SelectiveFlagsAndSelectiveUpdate)
{
    // A plain object without controllers.
    ObjectRef<NiNode> spPlain = new NiNode;
    bool bSelective = true;
    bool bRigid = false;
    // The qualified call runs the NiAVObject version itself. Both flags start opposite to the
    // expected results, so the checks show that the call wrote them.
    spPlain->NiAVObject::ComputeSelectiveFlags(bSelective, false, bRigid);
    EXPECT_FALSE(bSelective);
    EXPECT_TRUE(bRigid);
    EXPECT_EQ(spPlain->GetFlags() & 0x1E, 0x10);

    // Only one leaf moves: it and its ancestors are selective, the ancestors
    // do not recompute transforms and are not rigid.
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkMiddle = new NiNode;
    BoundLeaf* pkMoving = new BoundLeaf(1.0f);
    BoundLeaf* pkStill = new BoundLeaf(1.0f);
    spRoot->AddChild(pkMiddle);
    pkMiddle->AddChild(pkMoving);
    spRoot->AddChild(pkStill);
    pkMoving->PushController(new CountingController(true));
    spRoot->ComputeSelectiveFlags(bSelective, false, bRigid);
    EXPECT_TRUE(bSelective);
    EXPECT_FALSE(bRigid);
    EXPECT_EQ(pkMoving->GetFlags() & 0x06, 0x06);
    for (NiAVObject* pkAncestor : {static_cast<NiAVObject*>(spRoot.Get()), static_cast<NiAVObject*>(pkMiddle)}) {
        EXPECT_TRUE(pkAncestor->GetFlags() & NiAVObject::SELECTIVE_UPDATE_MASK);
        EXPECT_FALSE(pkAncestor->GetFlags() & NiAVObject::SELECTIVE_XFORMS_MASK);
        EXPECT_FALSE(pkAncestor->GetFlags() & NiAVObject::SELECTIVE_RIGID_MASK);
    }
    EXPECT_FALSE(pkStill->GetFlags() & NiAVObject::SELECTIVE_UPDATE_MASK);

    // The selective update moves the animated leaf; the still leaf keeps and
    // contributes its last bound.
    spRoot->UpdateDown(0.0f, false);
    // A copy, not a reference, so that it keeps the bound from before the selective update.
    const NiSphere kStillBound = pkStill->m_kWorldBound;
    pkStill->SetTranslation(50, 0, 0);
    pkMoving->SetTranslation(0, 5, 0);
    spRoot->UpdateDownSelective(0.0f);
    ExpectNear(pkMoving->m_worldTranslate, {0, 5, 0});
    EXPECT_EQ(pkStill->m_kWorldBound, kStillBound);
    // The moved leaf at y 5 and the still leaf's old bound at the origin, both of radius 1, need a
    // radius of 3.5; the moved leaf alone would give 1.
    EXPECT_GT(spRoot->m_kWorldBound.m_fRadius, 2.9f);
}

TEST(SceneUpdate, RigidUpdateCarriesTheModelBound)
{
    ObjectRef<NiNode> spNode = new NiNode;
    BoundLeaf* pkLeaf = new BoundLeaf(1.0f);
    pkLeaf->SetTranslation(2, 0, 0);
    spNode->AddChild(pkLeaf);
    spNode->SetTranslation(10, 0, 0);
    spNode->m_fLocalScale = 3.0f;
    spNode->RunUpdate(0.0f, false);
    spNode->ComputeModelBound();
    // In world space the leaf sits at 10 + 3 * 2 = 16 with radius 3; in the node's own frame that
    // is (2,0,0) with radius 1.
    ExpectNear(spNode->GetModelBound().m_kCenter, {2, 0, 0});
    EXPECT_NEAR(spNode->GetModelBound().m_fRadius, 1.0f, 1e-6f);

    // Moved and updated rigidly: the bound follows from model space while
    // the leaf, without its selective bit, is not visited.
    spNode->SetFlags(spNode->GetFlags() | NiAVObject::SELECTIVE_XFORMS_MASK);
    spNode->SetTranslation(0, 20, 0);
    spNode->UpdateDownRigid(0.0f);
    // The model centre (2,0,0) is scaled by 3 and shifted by (0,20,0), giving (6,20,0). The leaf
    // keeps its old (16,0,0), which shows it was not reached.
    ExpectNear(spNode->m_kWorldBound.m_kCenter, {6, 20, 0});
    EXPECT_NEAR(spNode->m_kWorldBound.m_fRadius, 3.0f, 1e-5f);
    ExpectNear(pkLeaf->m_worldTranslate, {16, 0, 0});
}

// A leaf that records the transform baked into it.
class BakeLeaf : public NiAVObject {
public:
    void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative) override
    {
        m_kRotate = kRotate;
        m_kTranslate = kTranslate;
        m_bRelative = bRelative;
    }
    // Starts as zero, which equals no rotation, so a bake that never arrived would fail the
    // checks.
    NiMat3x3 m_kRotate = NiMat3x3::ZERO;
    NiVec3 m_kTranslate;
    bool m_bRelative = false;
};

TEST(SceneUpdate, BakeTransformPassesItIntoTheNodesFrame)
{
    ObjectRef<NiNode> spNode = new NiNode;
    BakeLeaf* pkLeaf = new BakeLeaf;
    spNode->AddChild(pkLeaf);
    spNode->m_localRotate.SetRotationZ(-NI_HALF_PI);
    spNode->SetTranslation(1, 0, 0);
    spNode->m_fLocalScale = 2.0f;

    NiMat3x3 kTurn;
    kTurn.SetRotationX(0.3f);
    const NiVec3 kShift(0, 4, 0);
    // Called with false, the node hands the rotation and shift to its child unchanged but passes
    // true on as the flag.
    spNode->BakeTransform(kTurn, kShift, false);
    EXPECT_TRUE(pkLeaf->m_kRotate.Equals(kTurn));
    EXPECT_EQ(pkLeaf->m_kTranslate, kShift);
    EXPECT_TRUE(pkLeaf->m_bRelative);

    spNode->BakeTransform(NiMat3x3::IDENTITY, kShift, true);
    // A pure shift of (0,4,0) seen in the node's frame: turned back by the
    // node's rotation and divided by its scale.
    ExpectNear(pkLeaf->m_kTranslate, {2, 0, 0});
    for (int r = 0; r < 3; ++r) {
        ExpectNear(pkLeaf->m_kRotate.GetRow(r), NiMat3x3::IDENTITY.GetRow(r));
    }
}

TEST(SceneSearch, FindByNameIsExactAndDepthFirst)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->SetName("Root");
    NiNode* pkA = new NiNode;
    NiNode* pkDeep = new NiNode;
    NiNode* pkB = new NiNode;
    pkDeep->SetName("target");
    pkB->SetName("target");
    spRoot->AddChild(pkA);
    pkA->AddChild(pkDeep);
    spRoot->AddChild(pkB);
    EXPECT_EQ(spRoot->FindByName("Root"), spRoot.Get());
    EXPECT_EQ(spRoot->FindByName("root"), nullptr);
    // The deeper match wins over pkB because the whole subtree of pkA is searched before the next
    // child.
    EXPECT_EQ(spRoot->FindByName("target"), pkDeep);
    EXPECT_EQ(spRoot->FindByName(nullptr), nullptr);
    pkB->SetName("Root");
    EXPECT_EQ(spRoot->FindByName("Root"), spRoot.Get());
}

TEST(SceneProperties, ListOrderFindAndTake)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiAlphaProperty> spFirst = new NiAlphaProperty;
    ObjectRef<NiAlphaProperty> spSecond = new NiAlphaProperty;
    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    spNode->AddProperty(spFirst);
    spNode->AddProperty(spMaterial);
    spNode->AddProperty(spSecond);
    // Properties go in at the front, so the list now reads second, material, first, and a search
    // by type finds the latest one added.
    EXPECT_EQ(spNode->GetPropertyAt(0), spSecond.Get());
    EXPECT_EQ(spNode->FindProperty(NiProperty::ALPHA), spSecond.Get());
    EXPECT_EQ(spNode->FindProperty(NiProperty::FOG), nullptr);

    ObjectRef<NiProperty> spTaken = spNode->TakeProperty(NiProperty::ALPHA);
    EXPECT_EQ(spTaken.Get(), spSecond.Get());
    // Only the first match was taken, which uncovers the older alpha property behind it.
    EXPECT_EQ(spNode->FindProperty(NiProperty::ALPHA), spFirst.Get());
    spNode->RemoveProperty(spFirst);
    EXPECT_EQ(spNode->GetPropertyCount(), 1u);
    EXPECT_EQ(spFirst->GetRefCount(), 1u);
}

TEST(SceneCollision, PairStaysConsistentFromEitherSide)
{
    ObjectRef<NiNode> spNode = new NiNode;
    TestCollision* pkCollision = new TestCollision;
    spNode->SetCollisionObject(pkCollision);
    EXPECT_EQ(pkCollision->GetSceneObject(), spNode.Get());

    ObjectRef<NiNode> spOther = new NiNode;
    ObjectRef<TestCollision> spSecond = new TestCollision;
    // The link may be made from either object: here the collision object names its node, and the
    // node must then report it in turn.
    spSecond->SetSceneObject(spOther);
    EXPECT_EQ(spOther->GetCollisionObject(), spSecond.Get());

    spNode->RunUpdate(0.0f, false);
    EXPECT_EQ(pkCollision->m_iWorldUpdates, 1);
}

TEST(SceneCull, PlaneMaskNarrowsAndIsRestored)
{
    ObjectRef<NiCamera> spCamera = new NiCamera;
    NiCamera& kCamera = *spCamera;
    // Only plane 0 matters here: inside is x > 0.
    kCamera.SetFrustumPlane(0, NiPlaneEq({1, 0, 0}, 0.0f));
    // The active planes are a bit mask; 1 leaves just plane 0 in use.
    kCamera.SetActivePlanes(1);

    ObjectRef<BoundLeaf> spLeaf = new BoundLeaf(1.0f);
    struct Case {
        float fX;
        int iAppended;
    };
    // Touching at -radius is outside; at +radius wholly inside.
    const Case akCases[] = {{-1.0f, 0}, {-0.5f, 1}, {1.0f, 1}, {5.0f, 1}};
    for (const Case& kCase : akCases) {
        spLeaf->m_iAppended = 0;
        spLeaf->SetTranslation(kCase.fX, 0, 0);
        spLeaf->RunUpdate(0.0f, false);
        spLeaf->Cull(kCamera);
        EXPECT_EQ(spLeaf->m_iAppended, kCase.iAppended) << kCase.fX;
        // Culling may clear bits for planes an object is wholly inside, so the mask must be back
        // to 1 afterwards or the next object would skip that plane.
        EXPECT_EQ(kCamera.GetActivePlanes(), 1u);
    }

    // An app-culled object is never appended, even with every plane passed.
    kCamera.SetActivePlanes(0);
    spLeaf->SetAppCulled(true);
    spLeaf->Cull(kCamera);
    // Still 1 from the last case at x = 5, so this cull added nothing.
    EXPECT_EQ(spLeaf->m_iAppended, 1);
}

TEST(SceneCull, EmptyNodeCullsNoChild)
{
    NiCamera* pkCamera = new NiCamera;
    ObjectRef<NiCamera> spCamera(pkCamera);
    spCamera->SetActivePlanes(0);
    ObjectRef<NiNode> spNode = new NiNode;
    // Radius 0 gives the node an empty bound. With no active plane to reject anything, that bound
    // alone has to stop the cull.
    BoundLeaf* pkLeaf = new BoundLeaf(0.0f);
    spNode->AddChild(pkLeaf);
    spNode->RunUpdate(0.0f, false);
    spNode->Cull(*spCamera);
    EXPECT_EQ(pkLeaf->m_iAppended, 0);
    pkLeaf->m_fModelRadius = 1.0f;
    // The new radius reaches the world bounds only through another update.
    spNode->RunUpdate(0.0f, false);
    spNode->Cull(*spCamera);
    EXPECT_EQ(pkLeaf->m_iAppended, 1);
}

}  // namespace
