/*
 * Runs tree placement from zone entry to removal: templates are loaded, instances or clusters are
 * made from them and given colliders, then all is removed and released. Clusters made here under
 * shader mode live in the TreeClusterManager; without it they become placements of single trees,
 * either classic clones or kit instances. Creation returns an id, with 0 for a refusal, and a
 * cluster's fixture kind has to travel with its id so that later calls look in the right store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "game/environment/trees/cluster_fixtures.h"
#include "game/environment/trees/speed_tree_object.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_colliders.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_world.h"
#include "game/state/table/game_object.h"
#include "game/world/log_hooks.h"
#include "game/world/trees/tree_cluster_lod.h"
#include "tests/game/environment/trees/tree_placement_fixture.h"

namespace {

std::vector<std::string>& LogLines()
{
    // The log writer lambda captures nothing, so what it collects sits in a static that it can
    // reach by name. The lines outlast a test, hence the clearing before use.
    static std::vector<std::string> s_kLines;
    return s_kLines;
}

int CountColliders()
{
    int iCount = 0;
    // Ids start at 1, as 0 stands for no object. The active check comes first, so a freed slot is
    // not counted for a leftover mark.
    for (int32_t id = 1; id < GameObjectHighestUsed(); ++id)
        if (IsGameObjectActive(id) && GetGameObject(id).treeProxyCollider)
            ++iCount;
    return iCount;
}

TEST_F(TreePlacementTest, InstancesFallBackToVariantZeroAndAreRefusedWithoutIt)
{
    Enter(1, false);
    const int iOak = FindTreeForFixture("oak.nif");
    const int iAsh = FindTreeForFixture("ash.nif");
    LoadTreeType(iOak);
    LoadTreeType(iOak);  // two fixture templates
    LoadTreeType(iAsh);
    // Variant 1 has seed 0: it uses variant 0; variant 2 is its own.
    const int iFirst = CreateTreeInstance(nullptr, "a", iOak, 1.0f, 100.0f, 200.0f, 0.0f, 1, true);
    const int iSecond = CreateTreeInstance(nullptr, "b", iOak, 1.0f, 100.0f, 200.0f, 0.0f, 5, true);
    ASSERT_EQ(iFirst, 1);
    ASSERT_EQ(iSecond, 2);
    // The variant asked for stays recorded as 1, although the tree itself comes from variant 0.
    // The 5 lies past the three seeds and ends up as 2.
    EXPECT_EQ(Trees().kInstances[1].iVariant, 1);
    EXPECT_EQ(Trees().kInstances[2].iVariant, 2);
    // The ash's only model does not load: no instance, no slot taken.
    EXPECT_EQ(CreateTreeInstance(nullptr, "c", iAsh, 1.0f, 0.0f, 0.0f, 0.0f, 0, true), 0);
    EXPECT_EQ(CreateTreeInstance(nullptr, "d", 99, 1.0f, 0.0f, 0.0f, 0.0f, 0, true), 0);
    EXPECT_EQ(Trees().kTypes[size_t(iOak)].iInstanceCount, 2);
    // Batched: the branch node hangs in a branch pool node, upside down.
    const SpeedTreeObject* pkTree = GetTreeInstance(iFirst);
    EXPECT_EQ(pkTree->GetBranchNode()->GetParent()->GetParent(), GetTreeBatchRoot(TREE_BATCH_BRANCHES));
    EXPECT_EQ(pkTree->GetFrondNode()->GetParent(), pkTree->GetLeafNode()->GetParent());
    EXPECT_NEAR(pkTree->GetBranchNode()->m_localRotate.GetEntry(2, 2), -1.0f, 1e-6f);
    EXPECT_STREQ(pkTree->GetBranchNode()->GetName(), "__speedtree_branch");
    FreeTreeInstance(iFirst);
    EXPECT_EQ(GetTreeInstance(iFirst), nullptr);
    EXPECT_EQ(Trees().kTypes[size_t(iOak)].iInstanceCount, 1);
    // Template uses are counted apart from instances: "b" is still alive here, yet the second
    // release drops variant 0.
    ReleaseTreeType(iOak);
    EXPECT_TRUE(Trees().kTypes[size_t(iOak)].kVariants[0]);  // the second template still holds it
    ReleaseTreeType(iOak);
    EXPECT_FALSE(Trees().kTypes[size_t(iOak)].kVariants[0]);
}

TEST_F(TreePlacementTest, PoolNodesTakeTenTreesAndGrowByThirty)
{
    Enter(1, false);
    NiNode* pkRoot = GetTreeBatchRoot(TREE_BATCH_BRANCHES);
    ASSERT_EQ(pkRoot->GetChildCount(), 50u);
    NiNode* pkFirst = GetTreeBatchNode(TREE_BATCH_BRANCHES);
    for (int i = 0; i < 10; ++i)
        pkFirst->AddChild(new NiNode);
    NiNode* pkNext = GetTreeBatchNode(TREE_BATCH_BRANCHES);
    EXPECT_NE(pkNext, pkFirst);
    // pkFirst is already full, so 49 rounds fill the other nodes and the 50th finds none with
    // room. That request adds 30 nodes to the 50, which makes 80.
    for (int n = 0; n < 50; ++n) {
        NiNode* pkPool = GetTreeBatchNode(TREE_BATCH_BRANCHES);
        while (pkPool->GetChildCount() < 10)
            pkPool->AddChild(new NiNode);
    }
    EXPECT_EQ(pkRoot->GetChildCount(), 80u);
    EXPECT_EQ(GetTreeBatchRoot(TREE_BATCH_CLASSIC), nullptr);  // SpeedTrees chosen
}

TEST_F(TreePlacementTest, ShaderModeUpdatesAThirdOfTheInstancesPerFrame)
{
    Enter(1, true);
    const int iOak = FindTreeForFixture("oak.nif");
    LoadTreeType(iOak);
    for (int i = 1; i <= 7; ++i)
        ASSERT_EQ(CreateTreeInstance(nullptr, "t", iOak, 1.0f, 0.0f, 0.0f, 0.0f, 0, true), i);
    for (int iFrame = 0; iFrame < 2; ++iFrame) {
        // UpdateTrees steps the counter before it picks the turn, so the turn is worked out from
        // the next value. Slots 3 and 6 belong to turn 0, slots 1, 4 and 7 to turn 1, slots 2 and
        // 5 to turn 2.
        const int iTurn = (Trees().iFrameCounter + 1) % 3;
        std::vector<int> kShownBefore;
        for (int i = 1; i <= 7; ++i)
            kShownBefore.push_back(GetTreeInstance(i)->GetShownBranchLevel());
        UpdateTrees(0.02f);
        for (int i = 1; i <= 7; ++i) {
            // A shown level of -1 means the tree has not been updated yet. Just the step away from
            // -1 can be seen from outside, so slots that already had a turn are not checked again.
            const bool bUpdated = kShownBefore[size_t(i - 1)] == -1 && GetTreeInstance(i)->GetShownBranchLevel() != -1;
            if (kShownBefore[size_t(i - 1)] == -1) {
                EXPECT_EQ(bUpdated, i % 3 == iTurn) << "slot " << i << " turn " << iTurn;
            }
        }
    }
}

TEST_F(TreePlacementTest, ClustersOfOneTreeAndSizeShareATemplateUntilTheLastUse)
{
    Enter(1, true);
    TreeClusterManager& kManager = *Trees().pkClusters;
    const int iGrove = FindClusterByName("grove.nif");
    const int iCopse = FindClusterByName("copse.nif");
    // The two clusters have different offsets but the same tree and the same count of three, which
    // is enough to share a template.
    LoadClusterFixtureTemplate(iGrove);
    LoadClusterFixtureTemplate(iCopse);
    EXPECT_EQ(kManager.GetTemplateCount(), 1u);
    ASSERT_EQ(ClusterFixtureKindOf(iGrove), CLUSTER_FIXTURE_MANAGED);
    const int iInstance = CreateClusterFixture(iGrove, nullptr, "g", 1.0f, 1000.0f, 1000.0f, 0.0f, 2048, true);
    ASSERT_NE(iInstance, 0);
    // Heading 2048 turns by nothing: the trees stand at their snapped offsets.
    const TreeClusterLOD& kGeometry = *kManager.GetInstance(iInstance)->pkGeometry;
    // Trees are snapped at their world position and then stored relative to the cluster: 1024 -
    // 1000 = 24, and 768 - 1000 = -232.
    EXPECT_EQ(kGeometry.GetTreePosition(0), NiVec3(24.0f, 24.0f, 0.0f));   // 1100 -> 1024, 1000 -> 1024
    EXPECT_EQ(kGeometry.GetTreePosition(2), NiVec3(-232.0f, 24.0f, 0.0f)); // 900 -> 768

    RemoveClusterFixture(CLUSTER_FIXTURE_MANAGED, iInstance);
    ReleaseClusterFixtureTemplate(iGrove);
    EXPECT_EQ(kManager.GetTemplateCount(), 1u);  // the copse still uses it
    ReleaseClusterFixtureTemplate(iCopse);
    EXPECT_EQ(kManager.GetTemplateCount(), 0u);
}

TEST_F(TreePlacementTest, EveryTreeOfAClusterGetsACollider)
{
    Enter(1, true);
    const int iWood = FindClusterByName("wood.nif");
    LoadClusterFixtureTemplate(iWood);
    // The offsets run from 1 to 10 units, so the trees snap to one grid point: half a turn puts
    // them at 4999 down to 4990, which all fall to 4864. Ten colliders are still wanted, not one.
    const int iInstance = CreateClusterFixture(iWood, nullptr, "w", 1.0f, 5000.0f, 5000.0f, 0.0f, 0, true);
    ASSERT_NE(iInstance, 0);
    CreateClusterColliders(CLUSTER_FIXTURE_MANAGED, iInstance, 5000.0f, 5000.0f, 0.0f, 40);
    CreateClusterColliders(CLUSTER_FIXTURE_MANAGED, iInstance, 5000.0f, 5000.0f, 0.0f, 40);  // once only
    EXPECT_EQ(CountColliders(), 10);
    RemoveClusterColliders(CLUSTER_FIXTURE_MANAGED, iInstance);
    EXPECT_EQ(CountColliders(), 0);
    CreateClusterColliders(CLUSTER_FIXTURE_MANAGED, iInstance, 5000.0f, 5000.0f, 0.0f, 40);
    // Removing the cluster takes its colliders along, without a RemoveClusterColliders call.
    RemoveClusterFixture(CLUSTER_FIXTURE_MANAGED, iInstance);
    EXPECT_EQ(CountColliders(), 0);
}

TEST_F(TreePlacementTest, ClassicTreesCloneTheTreesNifAtTheSnappedPoints)
{
    Enter(0, false);
    const int iGrove = FindClusterByName("grove.nif");
    ASSERT_EQ(ClusterFixtureKindOf(iGrove), CLUSTER_FIXTURE_PLACED);
    LoadClusterFixtureTemplate(iGrove);
    // Heading 0: half a turn.
    const int iPlacement = CreateClusterFixture(iGrove, nullptr, "g", 1.0f, 1000.0f, 1000.0f, 0.0f, 0, true);
    ASSERT_NE(iPlacement, 0);
    // Refers into the placement table, so it must not be used once RemoveClusterFixture has erased
    // the entry.
    const TreePlacement& kPlacement = Trees().kPlacements.at(iPlacement);
    ASSERT_TRUE(kPlacement.bClassic);
    ASSERT_EQ(kPlacement.kNodes.size(), 3u);
    const std::string kName = kPlacement.kNodes[0]->GetName();
    EXPECT_EQ(kName, " NerewynTreeFixture000" + std::to_string(kPlacement.kMembers[0]) + " - 00001");
    // (100, 0) turned half way: 900 -> 768 in x, 1000 -> 1024 in y.
    EXPECT_NEAR(kPlacement.kNodes[0]->m_localTranslate.x, 768.0f, 1e-3f);
    EXPECT_NEAR(kPlacement.kNodes[0]->m_localTranslate.y, 1024.0f, 1e-3f);
    EXPECT_EQ(kPlacement.kNodes[0]->GetParent()->GetParent(), GetTreeBatchRoot(TREE_BATCH_CLASSIC));
    CreateClusterColliders(CLUSTER_FIXTURE_PLACED, iPlacement, 1000.0f, 1000.0f, 0.0f, 40);
    EXPECT_EQ(CountColliders(), 3);
    RemoveClusterFixture(CLUSTER_FIXTURE_PLACED, iPlacement);
    EXPECT_EQ(CountColliders(), 0);
    EXPECT_EQ(Trees().kPlacements.count(iPlacement), 0u);
    // An empty pool node shows that the clones also left the scene graph, not just the placement
    // table.
    EXPECT_EQ(GetTreeBatchNode(TREE_BATCH_CLASSIC)->GetChildCount(), 0u);
}

TEST_F(TreePlacementTest, ASpeedTreeOnlyClusterIsRemovedFromTheStoreThatMadeIt)
{
    // Shader mode with classic trees chosen: the palm cluster lives in the
    // manager, and its removal and colliders must find it there.
    Enter(0, true);
    const int iPalms = FindClusterByName("palms.nif");
    // Kept for the calls below, since the kind names the store that issued the id; the classic
    // trees setting alone would point to the other one.
    const ClusterFixtureKind eKind = ClusterFixtureKindOf(iPalms);
    ASSERT_EQ(eKind, CLUSTER_FIXTURE_MANAGED);
    LoadClusterFixtureTemplate(iPalms);
    const int iId = CreateClusterFixture(iPalms, nullptr, "p", 1.0f, 0.0f, 0.0f, 0.0f, 0, true);
    ASSERT_NE(iId, 0);
    CreateClusterColliders(eKind, iId, 0.0f, 0.0f, 0.0f, 40);
    EXPECT_EQ(CountColliders(), 2);
    RemoveClusterFixture(eKind, iId);
    EXPECT_EQ(CountColliders(), 0);
    EXPECT_EQ(Trees().pkClusters->GetInstance(iId), nullptr);

    // Without shader mode the same cluster is made of kit instances, and its
    // template loads the tree type they need.
    TreesZoneExit();
    Enter(0, false);
    const int iAgain = FindClusterByName("palms.nif");
    LoadClusterFixtureTemplate(iAgain);
    const int iPlacement = CreateClusterFixture(iAgain, nullptr, "p", 1.0f, 0.0f, 0.0f, 0.0f, 0, true);
    ASSERT_NE(iPlacement, 0);
    EXPECT_EQ(Trees().kPlacements.at(iPlacement).kMembers.size(), 2u);
    // A member of 0 would mean that its tree instance was refused, as happens when the type has no
    // loaded model.
    EXPECT_NE(Trees().kPlacements.at(iPlacement).kMembers[0], 0);
}

TEST_F(TreePlacementTest, RemovingAnUnmarkedColliderLogsAndStillRemovesIt)
{
    Enter(1, false);
    SetWorldLogWriters([](const char* pcText) { LogLines().emplace_back(pcText); }, nullptr);
    LogLines().clear();
    const int iCollider = CreateTreeCollider(100.0f, 100.0f, 40);
    ASSERT_NE(iCollider, 0);
    EXPECT_EQ(GetGameObject(iCollider).size, 1024);
    // Takes the mark off by hand to force the mismatch: the removal has to complain, yet must not
    // leave the collider standing.
    GetGameObject(iCollider).treeProxyCollider = 0;
    RemoveTreeCollider(iCollider);
    EXPECT_FALSE(IsGameObjectActive(iCollider));
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0], "TREE LOG: Destroying object " + std::to_string(iCollider) +
                                 " (\"\") as a collider when tree_proxy_collider is not set!\n");
    // The writers are global, so the lambda is unhooked before other tests log.
    SetWorldLogWriters(nullptr, nullptr);
}

TEST(SnapToHeightGridTest, RoundsUpFromSixTenthsOfASquare)
{
    // Squares are 256 wide, so the turning point lies 0.6 × 256 = 153.6 past a square's start.
    // 1000 is 232 past 768 and goes up to 1024; 900 is 132 past it and falls back to 768. Exact
    // multiples stay put.
    const float afCases[][2] = {{1000, 1024}, {900, 768}, {960, 1024}, {800, 768}, {256, 256}, {0, 0}};
    for (const auto& afCase : afCases) {
        float fX = afCase[0];
        float fY = afCase[0];
        SnapToHeightGrid(fX, fY);
        EXPECT_EQ(fX, afCase[1]) << afCase[0];
        EXPECT_EQ(fY, afCase[1]) << afCase[0];
    }
}

}  // namespace
