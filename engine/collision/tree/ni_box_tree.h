#pragma once

#include <cstdint>
#include <memory>

#include "engine/collision/tree/ni_box_tree_node.h"
#include "engine/core/math/ni_xform.h"

class NiAVObject;
class NiRayPicker;

// The oriented-box tree over a triangle mesh, built once in model space;
// its world boxes are placed lazily per transform revision.
class NiBoxTree {
public:
    // The mesh: three vertex indices per triangle (triangle t's at list
    // positions 3t to 3t + 2), model vertices and the world vertex array
    // the leaves read. An empty mesh gives a tree without root.
    NiBoxTree(uint32_t uiCount, const uint16_t* pusIndices, const NiVec3* pkModelVertices, NiVec3* pkWorldVertices,
              int iLeafSize);
    NiBoxTree(const NiBoxTree&) = delete;
    NiBoxTree& operator=(const NiBoxTree&) = delete;

    void SetWorldTransform(const NiXform& kWorld);
    bool TestCollision(NiBoxTree* pkOther, int iDepthA, int iDepthB);
    // 1 when a collide callback asked to stop, else 0.
    int FindCollisions(NiBoxTree* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObject0,
                       NiAVObject* pkObject1, int iDepth0, int iDepth1);
    int PickRay(const NiVec3& kOrigin, const NiVec3& kDirection, NiRayPicker& kPicker, bool& bHit,
                NiAVObject* pkObject, uint32_t uiRevision);

    float m_fTimeStep = 0.0f;
    std::unique_ptr<NiBoxTreeNode> m_pkRoot;
    bool m_bTransformChanged = false;
    NiVec3 m_kVelocity;
    NiXform m_kWorldTransform;
    uint32_t m_uiRevision = 0;
};
