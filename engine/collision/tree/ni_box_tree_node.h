#pragma once

#include <cstdint>
#include <memory>

#include "engine/collision/collision/ni_collision_intersect.h"
#include "engine/collision/tree/ni_tree_box.h"

class NiAVObject;
class NiRayPicker;

// The mesh a tree is built over. Index-list positions are 32-bit, so every
// triangle of a 16-bit mesh is addressed.
struct NiBoxTreeMesh {
    uint32_t m_uiCount;
    const uint16_t* m_pusIndices;
    const NiVec3* m_pkModelVertices;
    NiVec3* m_pkWorldVertices;
    int m_iLeafSize;

    const NiVec3& ModelVertex(uint32_t uiTriangle, int iCorner) const
    {
        return m_pkModelVertices[m_pusIndices[3 * uiTriangle + uint32_t(iCorner)]];
    }
};

// The two sides of one contact search: tree 0's objects and revision, then
// tree 1's.
struct NiBoxTreeSearch {
    NiAVObject* m_pkRoot0;
    NiAVObject* m_pkRoot1;
    NiAVObject* m_pkObject0;
    NiAVObject* m_pkObject1;
    uint32_t m_uiRevision0;
    uint32_t m_uiRevision1;
};

// An inner node of a box tree over a range of triangles.
class NiBoxTreeNode {
public:
    // The root over all triangles of the mesh (at least two).
    NiBoxTreeNode(NiBoxTree* pkTree, const NiBoxTreeMesh& kMesh);
    NiBoxTreeNode(const NiBoxTreeNode&) = delete;
    NiBoxTreeNode& operator=(const NiBoxTreeNode&) = delete;
    virtual ~NiBoxTreeNode() = default;

    virtual bool IsLeaf() const { return false; }
    // Yes/no overlap with the other tree's node, on the world boxes as
    // last placed.
    virtual bool TestTree(NiBoxTreeNode* pkOther, int iDepthA, int iDepthB);
    // Contact search; 1 when a collide callback asked to stop.
    virtual int FindTree(NiBoxTreeNode* pkOther, const NiBoxTreeSearch& kSearch, int iDepth0, int iDepth1);
    // Adds a picker result for every leaf triangle the ray hits below the
    // boxes it meets; always 0.
    virtual int PickRay(const NiVec3& kOrigin, const NiVec3& kDirection, NiRayPicker& kPicker, bool& bHit,
                        NiAVObject* pkObject, uint32_t uiRevision);

    bool HasChildren() const { return m_pkLeft || m_pkRight; }
    void RefreshWorldBox(const NiXform& kWorld) { m_kBox.SetWorld(kWorld); }

    // Places the world box by the object's transform when the revision
    // differs from the one it was last placed for.
    void PlaceFor(NiAVObject* pkObject, uint32_t uiRevision);

    const NiTreeBox& GetBox() const { return m_kBox; }
    NiBoxTreeNode* GetLeft() const { return m_pkLeft.get(); }
    NiBoxTreeNode* GetRight() const { return m_pkRight.get(); }

protected:
    explicit NiBoxTreeNode(NiBoxTree* pkTree);

    // Reports the contact of this node's box with the other's.
    int ReportBoxContact(NiBoxTreeNode* pkOther, const NiBoxTreeSearch& kSearch);
    // Tells the callbacks of both sides about a contact; 1 to stop.
    static int NotifyCollision(NiCollisionIntersect kRecord);

    NiTreeBox m_kBox;
    std::unique_ptr<NiBoxTreeNode> m_pkLeft;
    std::unique_ptr<NiBoxTreeNode> m_pkRight;
    uint32_t m_uiRevision = 0;

private:
    struct Build;
    void BuildRange(Build& kBuild, uint32_t* puiSource, uint32_t* puiTarget, int64_t iFirst, int64_t iLast);
    void FitBox(const Build& kBuild, const uint32_t* puiOrder, int64_t iFirst, int64_t iLast);
    static void Split(const Build& kBuild, const NiBoxShape& kBox, const uint32_t* puiSource, uint32_t* puiTarget,
                      int64_t iFirst, int64_t iLast, int64_t& iLeftLast, int64_t& iRightFirst);
    std::unique_ptr<NiBoxTreeNode> MakeChild(Build& kBuild, uint32_t* puiSource, uint32_t* puiTarget, int64_t iFirst,
                                             int64_t iLast);
};
