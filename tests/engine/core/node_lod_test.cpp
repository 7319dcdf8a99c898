/*
 * Tests how switch and level-of-detail nodes pick one child to update, bound and draw, and how the
 * level data makes that choice from the camera. Leaves that count their updates and draws stand
 * under the node, so a test sets an index or moves the camera, runs an update, culls, and then
 * reads the counters. The counters add up over a whole test, so later expectations include earlier
 * draws. The last two tests cover saving, copying and reading an older stream layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/node/ni_screen_lod_data.h"
#include "engine/core/node/ni_switch_node.h"
#include "engine/render/camera/ni_camera.h"
#include "scene_test_support.h"
#include "tests/engine/core/objects/nif_bytes.h"

namespace {

// A leaf with a unit bound that counts its updates and draws.
class CountingLeaf : public NiAVObject {
public:
    // Counts before forwarding to the base, which still has to run so that the leaf's world
    // position and bound become current.
    void UpdateDown(float fTime, bool bRunControllers) override
    {
        ++m_iUpdates;
        m_fLastTime = fTime;
        NiAVObject::UpdateDown(fTime, bRunControllers);
    }
    // Gives the leaf a bound without any geometry, centred on its world position, so a parent's
    // bound centre reveals which child it was taken from.
    void ComputeWorldBound() override { m_kWorldBound = NiSphere(m_worldTranslate, 1.0f); }
    void AppendVisible(NiCamera&) override { ++m_iDraws; }

    int m_iUpdates = 0;
    int m_iDraws = 0;
    float m_fLastTime = -1.0f;
};

// Holds a camera and raw pointers to three leaves at x = 0, 10 and 20. The leaves depend on the
// node to keep them alive, so a test must not read one after taking it out of the node.
struct SwitchFixture {
    ObjectRef<NiCamera> m_spCamera = new NiCamera;
    CountingLeaf* m_apkLeaves[3];

    template <class TNode>
    void Fill(TNode& kNode)
    {
        // With no active planes the frustum cannot reject a leaf, so the draw counts depend on the
        // selected child alone.
        m_spCamera->SetActivePlanes(0);
        for (int i = 0; i < 3; ++i) {
            m_apkLeaves[i] = new CountingLeaf;
            m_apkLeaves[i]->SetTranslation(float(i) * 10.0f, 0, 0);
            kNode.AddChild(m_apkLeaves[i]);
        }
    }
    int Draws(int i) const { return m_apkLeaves[i]->m_iDraws; }
};

TEST(SwitchNode, OnlyTheActiveChildUpdatesAndASwitchCatchesUp)
{
    SwitchFixture kFixture;
    ObjectRef<NiSwitchNode> spSwitch = new NiSwitchNode;
    kFixture.Fill(*spSwitch);
    // Index -1 selects no child: neither the update nor the cull reaches a leaf, which is why leaf
    // 1 later shows one update and not two.
    spSwitch->m_iIndex = -1;
    spSwitch->RunUpdate(1.0f, false);
    spSwitch->Cull(*kFixture.m_spCamera);
    EXPECT_EQ(kFixture.Draws(0) + kFixture.Draws(1) + kFixture.Draws(2), 0);

    spSwitch->m_iIndex = 1;
    spSwitch->RunUpdate(2.0f, false);
    EXPECT_EQ(kFixture.m_apkLeaves[1]->m_iUpdates, 1);
    EXPECT_EQ(kFixture.m_apkLeaves[2]->m_iUpdates, 0);
    EXPECT_EQ(spSwitch->m_kWorldBound.m_kCenter, NiVec3(10, 0, 0));
    // Switched to a child never updated: it is caught up at the draw.
    spSwitch->m_iIndex = 2;
    spSwitch->Cull(*kFixture.m_spCamera);
    EXPECT_EQ(kFixture.m_apkLeaves[2]->m_iUpdates, 1);
    EXPECT_EQ(kFixture.m_apkLeaves[2]->m_fLastTime, 2.0f);
    EXPECT_EQ(kFixture.Draws(2), 1);
    // The second cull finds the child already current, so the catch-up must not repeat.
    spSwitch->Cull(*kFixture.m_spCamera);
    EXPECT_EQ(kFixture.m_apkLeaves[2]->m_iUpdates, 1);

    // With nothing selected, the update keeps the last bound, still that of child 1 at x = 10,
    // instead of emptying it. The draw-time catch-up of child 2 did not move it either.
    spSwitch->m_iIndex = -1;
    spSwitch->RunUpdate(3.0f, false);
    EXPECT_EQ(spSwitch->m_kWorldBound.m_kCenter, NiVec3(10, 0, 0));

    spSwitch->m_iIndex = 2;
    // Removing the selected child resets the index, so it cannot point past the end or at another
    // child.
    spSwitch->RemoveChildAt(2);
    EXPECT_EQ(spSwitch->m_iIndex, -1);
}

TEST(SwitchNode, LevelOfDetailFallsBackToCoarserChildren)
{
    SwitchFixture kFixture;
    ObjectRef<NiLODNode> spLod = new NiLODNode;
    EXPECT_EQ(spLod->m_iIndex, 0);
    kFixture.Fill(*spLod);
    NiRangeLODData* pkRanges = new NiRangeLODData;
    // Level 5 matches near the centre; level 1 a little farther.
    pkRanges->SetRange(5, 0, 5);
    // Setting level 5 first leaves unset entries below it, and these must not match a distance. At
    // distance 2 the data answers 5, which is beyond the three children, so the last child is
    // drawn.
    pkRanges->SetRange(1, 5, 50);
    spLod->SetLODData(pkRanges);
    spLod->RunUpdate(0.0f, false);

    kFixture.m_spCamera->SetTranslation(2, 0, 0);
    // Culling reads the camera's world position, so each move needs an update before it takes
    // effect.
    kFixture.m_spCamera->RunUpdate(0.0f, false);
    spLod->Cull(*kFixture.m_spCamera);
    EXPECT_EQ(kFixture.Draws(2), 1);

    kFixture.m_spCamera->SetTranslation(20, 0, 0);
    kFixture.m_spCamera->RunUpdate(0.0f, false);
    // Distance 20 selects level 1, whose slot is now empty, so the node goes down to child 0.
    spLod->ReplaceChildAt(1, nullptr);
    spLod->Cull(*kFixture.m_spCamera);
    EXPECT_EQ(kFixture.Draws(0), 1);

    kFixture.m_spCamera->SetTranslation(500, 0, 0);
    kFixture.m_spCamera->RunUpdate(0.0f, false);
    spLod->Cull(*kFixture.m_spCamera);
    // Distance 500 lies in no range, so nothing new is drawn and the total stays at the two
    // earlier draws.
    EXPECT_EQ(kFixture.Draws(0) + kFixture.Draws(2), 2);
    EXPECT_EQ(spLod->m_iIndex, -1);
}

TEST(LODData, RangesAndScreenProportionsChooseLevels)
{
    ObjectRef<NiLODNode> spNode = new NiLODNode;
    ObjectRef<NiRangeLODData> spRanges = new NiRangeLODData;
    spRanges->SetRange(0, 0, 10);
    spRanges->SetRange(1, 10, 50);
    spNode->SetLODData(spRanges);
    spNode->RunUpdate(0.0f, false);
    ObjectRef<NiCamera> spCamera = new NiCamera;
    // A range includes its near end and excludes its far end: 10 belongs to level 1, and 50
    // belongs to none and gives -1.
    struct {
        float fDistance;
        int32_t iLevel;
    } const akRanges[] = {{0, 0}, {9.9f, 0}, {10, 1}, {49, 1}, {50, -1}};
    for (const auto& kCase : akRanges) {
        spCamera->SetTranslation(kCase.fDistance, 0, 0);
        spCamera->RunUpdate(0.0f, false);
        EXPECT_EQ(spRanges->GetLODLevel(*spCamera, *spNode), kCase.iLevel) << kCase.fDistance;
    }

    // With ascending ranges a detail is clamped to the levels present: 9 gives 2 and -4 gives 0.
    // With the farthest range stored first, detail 2 gives level 0, so the index is not simply
    // passed through.
    struct {
        std::vector<std::pair<float, float>> kRanges;
        int32_t iDetail, iLevel;
    } const akDetails[] = {
        {{{20, 30}, {0, 5}, {5, 20}}, 0, 0}, {{{20, 30}, {0, 5}, {5, 20}}, 2, 0},
        {{{0, 5}, {5, 20}, {20, 30}}, 2, 2}, {{{0, 5}, {5, 20}, {20, 30}}, 9, 2},
        {{{0, 5}, {5, 20}, {20, 30}}, -4, 0},
    };
    for (const auto& kCase : akDetails) {
        ObjectRef<NiRangeLODData> spData = new NiRangeLODData;
        for (size_t i = 0; i < kCase.kRanges.size(); ++i) {
            spData->SetRange(uint32_t(i), kCase.kRanges[i].first, kCase.kRanges[i].second);
        }
        EXPECT_EQ(spData->LevelForDetail(kCase.iDetail), kCase.iLevel);
    }
    EXPECT_EQ(ObjectRef<NiRangeLODData>(new NiRangeLODData)->LevelForDetail(0), -1);

    // A unit sphere 10 away projects to 0.2 through the default frustum.
    ObjectRef<NiScreenLODData> spScreen = new NiScreenLODData;
    spScreen->SetBound(NiSphere(NiVec3(0, 0, 0), 1.5f));
    spScreen->SetProportions({0.5f, 0.1f});
    spNode->SetLODData(spScreen);
    spNode->RunUpdate(0.0f, false);
    // Two proportions make three levels. Scaling the figure above, radius 1.5 gives 0.3 at
    // distance 10, between the thresholds, so level 1. At distance 2 it exceeds 0.5 and gives
    // level 0, and at 100 it falls below 0.1 and gives level 2.
    struct {
        float fDistance;
        int32_t iLevel;
    } const akScreen[] = {{10, 1}, {2, 0}, {100, 2}};
    for (const auto& kCase : akScreen) {
        spCamera->SetTranslation(kCase.fDistance, 0, 0);
        spCamera->RunUpdate(0.0f, false);
        EXPECT_EQ(spScreen->GetLODLevel(*spCamera, *spNode), kCase.iLevel) << kCase.fDistance;
    }
    // The clamp stops at the number of proportions, not one below it, because the level past the
    // last threshold is valid.
    EXPECT_EQ(spScreen->LevelForDetail(7), 2);
}

TEST(LODData, NodesAndDataSurviveSaveAndLoad)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiSwitchNode* pkSwitch = new NiSwitchNode;
    pkSwitch->m_iIndex = 1;
    pkSwitch->AddChild(new NiNode);
    pkSwitch->AddChild(new NiNode);
    spRoot->AddChild(pkSwitch);
    NiLODNode* pkRange = new NiLODNode;
    NiRangeLODData* pkRanges = new NiRangeLODData;
    pkRanges->SetCenter(NiVec3(1, 2, 3));
    pkRanges->SetRange(0, 0, 10);
    pkRanges->SetRange(1, 10, 80);
    pkRange->SetLODData(pkRanges);
    spRoot->AddChild(pkRange);
    NiLODNode* pkScreen = new NiLODNode;
    NiScreenLODData* pkProportions = new NiScreenLODData;
    pkProportions->SetProportions({0.5f, 0.25f, 0.125f});
    pkProportions->SetBound(NiSphere(NiVec3(1, 1, 1), 4));
    pkScreen->SetLODData(pkProportions);
    spRoot->AddChild(pkScreen);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(SaveToBytes(spRoot));
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    EXPECT_TRUE(spRoot->Matches(spLoaded));
    auto* pkLoadedSwitch = static_cast<NiSwitchNode*>(static_cast<NiNode*>(spLoaded.Get())->GetChildAt(0));
    EXPECT_EQ(pkLoadedSwitch->m_iIndex, 1);

    // A copied node must own separate level data with equal content, so that editing the copy's
    // ranges cannot change the original's.
    ObjectRef<NiObject> spCopy = pkRange->Copy();
    auto* pkCopy = static_cast<NiLODNode*>(spCopy.Get());
    ASSERT_NE(pkCopy->GetLODData(), nullptr);
    EXPECT_NE(pkCopy->GetLODData(), pkRanges);
    EXPECT_TRUE(pkCopy->GetLODData()->Matches(pkRanges));
}

// A 10.0.1.0 level-of-detail node: switch flags from the flag word's high
// byte and the ranges inline.
TEST(LODData, OldNodeCarriesItsRangesInline)
{
    NifBytes kBytes;
    // The fields carry no tags, so their order and widths must match what the loader reads; one
    // misplaced value shifts everything after it.
    kBytes.Header(0x0A000100).U32(1).U16(1).Str("NiLODNode").U16(0).U32(0);
    kBytes.U32(0).Str("lod").U32(0).U32(0xFFFFFFFF).U16(0x0100);
    kBytes.F32(0).F32(0).F32(0);
    // Writes an identity rotation: of the nine entries, 0, 4 and 8 are one.
    for (int i = 0; i < 9; ++i) {
        kBytes.F32(i % 4 == 0 ? 1.0f : 0.0f);
    }
    kBytes.F32(1).U32(0).U32(0xFFFFFFFF);
    kBytes.U32(0).U32(0);
    kBytes.U32(0);
    // The centre comes first, then the count of ranges, then a near and far pair for each: 0 to 10
    // and 10 to 40.
    kBytes.F32(4).F32(5).F32(6).U32(2).F32(0).F32(10).F32(10).F32(40);
    kBytes.U32(1).U32(0);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(std::string(kBytes.Data(), kBytes.Size()));
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    auto* pkLod = static_cast<NiLODNode*>(spLoaded.Get());
    EXPECT_TRUE(pkLod->GetUpdateOnlyActive());
    // The loader has to build a separate range object from the inline values, and the checked cast
    // proves its type before its ranges are read.
    auto* pkRanges = NiDynamicCast<NiRangeLODData>(pkLod->GetLODData());
    ASSERT_NE(pkRanges, nullptr);
    EXPECT_EQ(pkRanges->GetCenter(), NiVec3(4, 5, 6));
    ASSERT_EQ(pkRanges->GetRangeCount(), 2u);
    EXPECT_EQ(pkRanges->GetRange(1).m_fFar, 40.0f);
}

}  // namespace
