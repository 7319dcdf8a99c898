/*
 * Keeps the scene nodes under which trees are hung, one root with a pool of child nodes per kind,
 * held in Trees().kRoots. Creation tears down the old set first, fills the pools and attaches the
 * roots to the world node. A lookup only hands out a pool node with room, judged by its current
 * child count, so the caller attaches the tree itself and a node that loses children is offered
 * again.
 */
#include "game/environment/trees/tree_batch_roots.h"

#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/scene/scene_helpers.h"

namespace {

constexpr int kFirstPoolNodes = 50;
constexpr int kPoolGrowth = 30;
constexpr unsigned kTreesPerPoolNode = 10;

void GrowPool(TreeBatchRoot& kRoot, int iNodes)
{
    for (int i = 0; i < iNodes; ++i) {
        ObjectRef<NiNode> spNode = new NiNode;
        kRoot.spRoot->AddChild(spNode);
        // New nodes go to the front; GetTreeBatchNode() relies on this when it returns front()
        // after growing.
        kRoot.kPool.insert(kRoot.kPool.begin(), spNode);
    }
}

}  // namespace

void CreateTreeBatchRoots(NiNode* pkWorldNode)
{
    if (!pkWorldNode)
        return;
    DestroyTreeBatchRoots();
    auto& kRoots = Trees().kRoots;
    kRoots[TREE_BATCH_BRANCHES].spRoot = new NiNode;
    kRoots[TREE_BATCH_LEAVES].spRoot = new NiNode;
    // With another flag value the classic root stays null after the teardown above, and so do
    // lookups for it.
    if (TreeModes().iTreeFlag == 0) {
        kRoots[TREE_BATCH_CLASSIC].spRoot = new NiNode;
        GrowPool(kRoots[TREE_BATCH_CLASSIC], kFirstPoolNodes);
        pkWorldNode->AddChild(kRoots[TREE_BATCH_CLASSIC].spRoot);
    }
    for (int iKind : {TREE_BATCH_BRANCHES, TREE_BATCH_LEAVES}) {
        GrowPool(kRoots[size_t(iKind)], kFirstPoolNodes);
        pkWorldNode->AddChild(kRoots[size_t(iKind)].spRoot);
    }
    RefreshSceneObject(pkWorldNode);
}

void DestroyTreeBatchRoots()
{
    for (TreeBatchRoot& kRoot : Trees().kRoots) {
        for (const ObjectRef<NiNode>& spNode : kRoot.kPool)
            DetachFromParent(spNode);
        kRoot.kPool.clear();
        if (kRoot.spRoot)
            DetachFromParent(kRoot.spRoot);
        kRoot.spRoot = nullptr;
    }
}

NiNode* GetTreeBatchNode(int iKind)
{
    if (iKind < 0 || iKind >= TREE_BATCH_KINDS)
        return nullptr;
    TreeBatchRoot& kRoot = Trees().kRoots[size_t(iKind)];
    if (!kRoot.spRoot)
        return nullptr;
    // The first 50 nodes take 500 children; the next request adds 30 nodes, room for 300 more.
    for (const ObjectRef<NiNode>& spNode : kRoot.kPool)
        if (spNode->GetChildCount() < kTreesPerPoolNode)
            return spNode;
    GrowPool(kRoot, kPoolGrowth);
    return kRoot.kPool.front();
}

NiNode* GetTreeBatchRoot(int iKind)
{
    return iKind >= 0 && iKind < TREE_BATCH_KINDS ? Trees().kRoots[size_t(iKind)].spRoot.Get() : nullptr;
}
