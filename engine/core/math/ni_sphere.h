#pragma once

#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/object/ni_ptr_array.h"

class NiObjectStream;

// A bounding sphere.
class NiSphere {
public:
    NiVec3 m_kCenter;
    float m_fRadius = 0.0f;

    NiSphere() = default;
    NiSphere(const NiVec3& kCenter, float fRadius) : m_kCenter(kCenter), m_fRadius(fRadius) {}

    bool operator==(const NiSphere& o) const
    {
        return m_kCenter == o.m_kCenter && m_fRadius == o.m_fRadius;
    }

    // Centre of the points' axis-aligned box, radius to the farthest point.
    void FitPoints(unsigned int uiCount, const NiVec3* pkPoints);
    // Becomes the smallest sphere holding this one and the other.
    void Merge(const NiSphere& kOther);
    // Becomes the first sphere of the list merged in turn with every
    // following one; empty slots are passed over and an empty list changes
    // nothing.
    void MergeAll(const NiPtrArray<NiSphere>& kSpheres);
    // Becomes the sphere moved by the transform.
    void Transform(const NiSphere& kSphere, const NiXform& kXform);

    // Whether two spheres moving at constant velocities touch between time 0
    // and the duration.
    static bool TestIntersect(float fDuration, const NiSphere& kSphere0, const NiVec3& kVelocity0,
                              const NiSphere& kSphere1, const NiVec3& kVelocity1);
    // As TestIntersect, also giving the first contact's time and point and,
    // on request, the unit normals (normal0 from sphere 0 towards sphere 1).
    static bool FindIntersect(float fDuration, const NiSphere& kSphere0, const NiVec3& kVelocity0,
                              const NiSphere& kSphere1, const NiVec3& kVelocity1, float& fTime,
                              NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0,
                              NiVec3& kNormal1);

    // Centre, then radius.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;

    // "name = (x, y, z) , r"
    char* Describe(const char* pcName) const;
};

namespace NiPlane {

// Where a sphere lies against a plane whose normal points inwards: 2 wholly
// outside, 1 wholly inside, 0 straddling.
int SphereSide(const NiSphere& kSphere, const NiPlaneEq& kPlane);

}  // namespace NiPlane
