#pragma once

#include "engine/collision/volume/ni_box_bv.h"
#include "engine/core/math/ni_xform.h"

class NiBoxTree;

// The box of one oriented-box tree node: in model space, placed in the
// world, and the holder whose time step and velocity apply to it.
class NiTreeBox {
public:
    // World box from the model box.
    void SetWorld(const NiXform& kTransform);
    // True unless one of the fifteen separating axes keeps the two moving
    // world boxes apart over the whole step.
    bool Overlaps(const NiTreeBox& kOther) const;
    // The first contact of the two moving world boxes within the step. Boxes
    // that already overlap give time 0 and the mid-point of their centres.
    bool FindContact(const NiTreeBox& kOther, float& fTime, NiVec3& kPoint) const;
    bool RayHits(const NiVec3& kOrigin, const NiVec3& kDirection) const;
    // The outward direction of the world box at a point; the plane normal
    // of a flat box.
    void NormalAt(const NiVec3& kPoint, NiVec3& kNormal) const;

    NiBoxShape m_kModelBox;
    NiBoxShape m_kWorldBox;
    NiBoxTree* m_pkTree = nullptr;
};
