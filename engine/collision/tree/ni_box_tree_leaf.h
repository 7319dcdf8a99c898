#pragma once

#include "engine/collision/tree/ni_box_tree_node.h"

// A box tree leaf over one triangle; its box is flat across the third axis.
class NiBoxTreeLeaf : public NiBoxTreeNode {
public:
    NiBoxTreeLeaf(NiBoxTree* pkTree, const NiBoxTreeMesh& kMesh, uint32_t uiTriangle);

    bool IsLeaf() const override { return true; }
    bool TestTree(NiBoxTreeNode* pkOther, int iDepthA, int iDepthB) override;
    int FindTree(NiBoxTreeNode* pkOther, const NiBoxTreeSearch& kSearch, int iDepth0, int iDepth1) override;
    int PickRay(const NiVec3& kOrigin, const NiVec3& kDirection, NiRayPicker& kPicker, bool& bHit,
                NiAVObject* pkObject, uint32_t uiRevision) override;

    // The first contact of two leaves' world triangles moving with their
    // holders' velocities over A's step: the earlier of A's edges against B
    // and B's edges against A (ties to A's edges).
    static bool FindTriangleContact(const NiBoxTreeLeaf& kA, const NiBoxTreeLeaf& kB, float& fTime, NiVec3& kPoint);

    // The edges of triangle P moving with velocity v against triangle Q
    // standing still, over [0, step]: lowers the earliest time and its point.
    static bool EdgesAgainstTriangle(const NiVec3 akP[3], const NiVec3 akQ[3], const NiVec3& kVelocity, float fStep,
                                     float& fMinTime, NiVec3& kPoint);
    static bool EdgeAgainstTriangle(const NiVec3& kE0, const NiVec3& kE1, const NiVec3 akQ[3], const NiVec3& kNormal,
                                    float fPlane, const NiVec3& kVelocity, float fStep, float& fMinTime,
                                    NiVec3& kPoint);
    // The entry and exit of the moving edge through the plane N.x = k
    // within [0, step]; false when it does not reach the plane.
    static bool EdgePlaneCrossing(float fStep, const NiVec3& kNormal, float fPlane, const NiVec3& kVelocity,
                                  const NiVec3& kE0, const NiVec3& kE1, float& fTimeA, NiVec3& kPointA,
                                  float& fTimeB, NiVec3& kPointB);
    // The weights of X for Q0, Q1, Q2.
    static void Barycentric(const NiVec3& kQ0, const NiVec3& kQ1, const NiVec3& kQ2, const NiVec3& kX,
                            float afWeight[3]);

    NiVec3* m_apkWorldVertex[3];

private:
    int ReportTriangleContact(NiBoxTreeLeaf& kOther, const NiBoxTreeSearch& kSearch);
};
