/*
 * Owns the box hierarchy of one mesh and starts paired walks and ray picks at its root. A new
 * transform is only recorded, with a flag and a higher revision; boxes are moved later, when a
 * query needs them. TestCollision goes by the flag, while FindCollisions hands both revisions down
 * the walk. The tree's velocity and time step are read by the leaves when they time a contact.
 */
#include "engine/collision/tree/ni_box_tree.h"

#include <initializer_list>

#include "engine/collision/tree/ni_box_tree_leaf.h"

NiBoxTree::NiBoxTree(uint32_t uiCount, const uint16_t* pusIndices, const NiVec3* pkModelVertices,
                     NiVec3* pkWorldVertices, int iLeafSize)
{
    // Leaves keep pointers into pkWorldVertices, so that array must stay in place for as long as
    // the tree is used.
    const NiBoxTreeMesh kMesh{uiCount, pusIndices, pkModelVertices, pkWorldVertices, iLeafSize};
    if (uiCount == 1)
        m_pkRoot = std::make_unique<NiBoxTreeLeaf>(this, kMesh, 0);
    else if (uiCount > 1)
        m_pkRoot = std::make_unique<NiBoxTreeNode>(this, kMesh);
}

void NiBoxTree::SetWorldTransform(const NiXform& kWorld)
{
    if (!m_kWorldTransform.Differs(kWorld))
        return;
    m_kWorldTransform = kWorld;
    m_bTransformChanged = true;
    ++m_uiRevision;
}

bool NiBoxTree::TestCollision(NiBoxTree* pkOther, int iDepthA, int iDepthB)
{
    if (pkOther == this || !pkOther || !m_pkRoot || !pkOther->m_pkRoot)
        return false;
    // Both trees are brought up to date before the walk, since a leaf's TestTree compares the
    // boxes as it finds them.
    for (NiBoxTree* pkTree : {pkOther, this}) {
        if (pkTree->m_bTransformChanged) {
            pkTree->m_pkRoot->RefreshWorldBox(pkTree->m_kWorldTransform);
            pkTree->m_bTransformChanged = false;
        }
    }
    return m_pkRoot->TestTree(pkOther->m_pkRoot.get(), iDepthA, iDepthB);
}

int NiBoxTree::FindCollisions(NiBoxTree* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObject0,
                              NiAVObject* pkObject1, int iDepth0, int iDepth1)
{
    if (pkOther == this || !pkOther || !m_pkRoot || !pkOther->m_pkRoot)
        return 0;
    const NiBoxTreeSearch kSearch{pkRoot0, pkRoot1, pkObject0, pkObject1, m_uiRevision, pkOther->m_uiRevision};
    return m_pkRoot->FindTree(pkOther->m_pkRoot.get(), kSearch, iDepth0, iDepth1);
}

int NiBoxTree::PickRay(const NiVec3& kOrigin, const NiVec3& kDirection, NiRayPicker& kPicker, bool& bHit,
                       NiAVObject* pkObject, uint32_t uiRevision)
{
    if (!m_pkRoot)
        return 0;
    return m_pkRoot->PickRay(kOrigin, kDirection, kPicker, bHit, pkObject, uiRevision);
}
