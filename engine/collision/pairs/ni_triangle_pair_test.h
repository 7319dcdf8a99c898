#pragma once

#include "engine/core/math/ni_vec3.h"

// Two triangles moving with constant velocities, tested by separating axes
// over a time step: the face normals, then the nine edge-against-edge axes,
// or six in-plane axes for parallel faces. Built on the caller's stack for
// one pair; keeps pointers to the caller's vertices and velocities.
class NiTrianglePairTest {
public:
    NiTrianglePairTest(const NiVec3* const apkP[3], const NiVec3& kVel0, const NiVec3* const apkQ[3],
                       const NiVec3& kVel1);

    // True when the triangles touch within [0, tmax]: writes the first
    // contact time, a contact point and, on request, both unit face normals.
    bool Find(float fTMax, float& fTime, NiVec3& kPoint, bool bNormals, NiVec3& kNormal0, NiVec3& kNormal1);

private:
    // One triangle's three projections on the contact axis, sorted, with the
    // vertex number at the minimum, middle and maximum.
    struct Interval {
        float m_afValue[3];
        int m_aiVertex[3];
    };
    static Interval SortInterval(const float afValue[3]);
    // False when the axis keeps the triangles apart for the whole step.
    bool UpdateFirstContact(const float afP[3], const float afQ[3], float fSpeed);
    void ComputeContactPoint();
    void EdgeEdgePoint(const NiVec3& kA0, const NiVec3& kA1, const NiVec3& kB0, const NiVec3& kB1);
    void EdgeFacePoint(const NiVec3& kA0, const NiVec3& kA1);
    void FaceEdgePoint(const NiVec3& kB0, const NiVec3& kB1);
    void FaceFacePoint();

    // Projections on axis L, relative to P0: triangle 0's, triangle 1's with
    // the vertices of its edge j (-1 for none) made equal, and the speed.
    bool TestAxis(const NiVec3& kAxis, int iEdge0, int iEdge1);

    NiVec3 P(int k) const { return *m_apkP[k]; }
    NiVec3 Q(int k) const { return *m_apkQ[k]; }

    const NiVec3* m_apkP[3];
    const NiVec3* m_pkVel0;
    const NiVec3* m_apkQ[3];
    const NiVec3* m_pkVel1;
    NiVec3 m_kDelta;
    NiVec3 m_kW;
    // The relative velocity the contact point is placed with; the parallel
    // case tests its in-plane axes with a zero W but keeps this one.
    NiVec3 m_kPointW;
    NiVec3 m_kE00, m_kE01, m_kE02;
    NiVec3 m_kE10, m_kE11, m_kE12;
    NiVec3 m_kF0, m_kF1;
    float m_fF0SqrLength = 0.0f;
    float m_fF1SqrLength = 0.0f;
    float m_fTMax = 0.0f;
    float m_fTFirst = 0.0f;
    bool m_bHasContactAxis = false;
    Interval m_kConfig0{};
    Interval m_kConfig1{};
    NiVec3 m_kPoint;
};
