#pragma once

class NiNode;

enum TreeBatchKind : int { TREE_BATCH_BRANCHES, TREE_BATCH_LEAVES, TREE_BATCH_CLASSIC, TREE_BATCH_KINDS };

// The roots under which drawn trees hang in pools of small nodes (0
// branches, 1 leaves and fronds, 2 classic NIF trees), so that culling works
// on groups of at most ten trees.

// Replaces the roots: branches and leaves always, the classic root while
// classic trees are chosen; each with 50 pool nodes, attached to the world
// node. Nothing without a world node.
void CreateTreeBatchRoots(NiNode* pkWorldNode);
void DestroyTreeBatchRoots();
// The first pool node with fewer than 10 children; without one the pool
// grows by 30 nodes and the newest is returned. Null without that root.
NiNode* GetTreeBatchNode(int iKind);
NiNode* GetTreeBatchRoot(int iKind);
