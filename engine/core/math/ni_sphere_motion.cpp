/*
 * Tests two spheres in constant motion by treating their squared centre distance as a quadratic in
 * time, fA t² + 2 fB t + fDD, and comparing it with the squared radius sum. Approach holds the
 * coefficients for both tests. TestIntersect answers without a square root or division, while
 * FindIntersect solves for the first contact and derives point and normals from it.
 */
#include "engine/core/math/ni_sphere.h"

#include <cmath>

namespace {

// The quantities both moving-sphere tests work from.
struct Approach {
    // Keep kD and kV declared before the products, because members initialise in declaration order
    // and the products read them.
    NiVec3 kD;   // centre difference, sphere 1 minus sphere 0
    NiVec3 kV;   // relative velocity
    float fA;    // V . V
    float fB;    // D . V
    float fDD;   // D . D
    float fR;    // (r0 + r1) squared

    Approach(const NiSphere& kS0, const NiVec3& kV0, const NiSphere& kS1, const NiVec3& kV1)
        : kD(kS1.m_kCenter - kS0.m_kCenter), kV(kV1 - kV0), fA(kV.Dot(kV)), fB(kD.Dot(kV)),
          fDD(kD.Dot(kD))
    {
        const float fSum = kS0.m_fRadius + kS1.m_fRadius;
        fR = fSum * fSum;
    }

    // Without relative motion, or with the gap growing, the distance is smallest at time 0, so the
    // starting positions decide.
    bool Separating() const { return fA <= 0.0f || fB > 0.0f; }
    // The closest moment is -fB / fA; this is the same comparison multiplied out, valid once
    // Separating has ruled out fA = 0.
    bool ClosestWithin(float fT) const { return fB >= -fA * fT; }
    // This is a squared distance, to be compared with fR.
    float DistanceAtEnd(float fT) const { return fDD + fT * (fA * fT + 2.0f * fB); }
};

void SetNormals(const NiVec3& kDirection, NiVec3& kNormal0, NiVec3& kNormal1)
{
    kNormal0 = kDirection;
    // Coincident centres give no direction, and Unitize then leaves both normals zero.
    kNormal0.Unitize();
    kNormal1 = -kNormal0;
}

}  // namespace

bool NiSphere::TestIntersect(float fDuration, const NiSphere& kSphere0, const NiVec3& kVelocity0,
                             const NiSphere& kSphere1, const NiVec3& kVelocity1)
{
    const Approach k(kSphere0, kVelocity0, kSphere1, kVelocity1);
    if (k.Separating()) {
        return k.fDD <= k.fR;
    }
    if (k.ClosestWithin(fDuration)) {
        // Smallest squared distance against fR, with both sides multiplied by fA. For kD =
        // (10,0,0), kV = (-2,0,0) and radii of 1, that is 16 >= 400 - 400, a hit.
        return k.fA * k.fR >= k.fA * k.fDD - k.fB * k.fB;
    }
    return k.DistanceAtEnd(fDuration) <= k.fR;
}

// The outputs are written only when true is returned, and the normals only if bCalcNormals is set.
bool NiSphere::FindIntersect(float fDuration, const NiSphere& kSphere0, const NiVec3& kVelocity0,
                             const NiSphere& kSphere1, const NiVec3& kVelocity1, float& fTime,
                             NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0, NiVec3& kNormal1)
{
    const Approach k(kSphere0, kVelocity0, kSphere1, kVelocity1);
    const NiVec3 kMidpoint = (kSphere0.m_kCenter + kSphere1.m_kCenter) * 0.5f;
    // Already touching: contact at the start, midway between the centres.
    const auto TouchingAtStart = [&]() {
        fTime = 0.0f;
        kPoint = kMidpoint;
        if (bCalcNormals) {
            SetNormals(k.kD, kNormal0, kNormal1);
        }
        return true;
    };
    if (k.Separating()) {
        if (k.fDD > k.fR) {
            return false;
        }
        return TouchingAtStart();
    }
    if (!k.ClosestWithin(fDuration) && k.DistanceAtEnd(fDuration) > k.fR) {
        return false;
    }
    const float fE = k.fDD - k.fR;
    const float fDiscriminant = k.fB * k.fB - fE * k.fA;
    if (fDiscriminant < 0.0f) {
        return false;
    }
    if (fE <= 0.0f) {
        return TouchingAtStart();
    }
    // The smaller root is the first contact. In the example above the discriminant is 16 and the
    // time is -(4 - 20) / 4 = 4, when the centres are 2 apart. The clamp below absorbs rounding at
    // either end.
    fTime = -(std::sqrt(fDiscriminant) + k.fB) / k.fA;
    if (fTime < 0.0f) {
        fTime = 0.0f;
    } else if (fTime > fDuration) {
        fTime = fDuration;
    }
    const NiVec3 kDAtTime = k.kD + k.kV * fTime;
    const float fRadiusSum = kSphere0.m_fRadius + kSphere1.m_fRadius;
    // The point divides the centre line by the radii: with radii 1 and 3 it lies a quarter of the
    // way from sphere 0.
    kPoint = kSphere0.m_kCenter + kVelocity0 * fTime +
             kDAtTime * (kSphere0.m_fRadius / fRadiusSum);
    if (bCalcNormals) {
        SetNormals(kDAtTime, kNormal0, kNormal1);
    }
    return true;
}
