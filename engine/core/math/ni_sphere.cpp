/*
 * Builds, merges and moves bounding spheres and sorts them against a plane. Merge does the
 * geometric work, and MergeAll folds a list through it one sphere at a time. The results are
 * written into the sphere the method is called on.
 */
#include "engine/core/math/ni_sphere.h"

#include "engine/core/object/ni_describe.h"

#include <cmath>

void NiSphere::FitPoints(unsigned int uiCount, const NiVec3* pkPoints)
{
    if (uiCount < 1) {
        m_kCenter = NiVec3::ZERO;
        m_fRadius = 0.0f;
        return;
    }
    NiVec3 kMin = pkPoints[0];
    NiVec3 kMax = pkPoints[0];
    for (unsigned int i = 1; i < uiCount; ++i) {
        const NiVec3& kPoint = pkPoints[i];
        kMin = NiVec3(std::fmin(kMin.x, kPoint.x), std::fmin(kMin.y, kPoint.y),
                      std::fmin(kMin.z, kPoint.z));
        kMax = NiVec3(std::fmax(kMax.x, kPoint.x), std::fmax(kMax.y, kPoint.y),
                      std::fmax(kMax.z, kPoint.z));
    }
    // The box centre is cheap but need not give the smallest sphere. The radius comes from the
    // points themselves, not the box corners, so it is never larger than needed for this centre.
    m_kCenter = (kMin + kMax) * 0.5f;
    float fMaxSqr = 0.0f;
    for (unsigned int i = 0; i < uiCount; ++i) {
        const float fSqr = (pkPoints[i] - m_kCenter).SqrLength();
        if (fSqr > fMaxSqr) {
            fMaxSqr = fSqr;
        }
    }
    m_fRadius = std::sqrt(fMaxSqr);
}

void NiSphere::Merge(const NiSphere& kOther)
{
    const float fDeltaRadius = kOther.m_fRadius - m_fRadius;
    const float fDist2 = (m_kCenter - kOther.m_kCenter).SqrLength();
    // When the radii differ by at least the centre distance, one sphere holds the other and the
    // larger is kept whole.
    if (fDeltaRadius * fDeltaRadius >= fDist2) {
        if (fDeltaRadius >= 0.0f) {
            *this = kOther;
        }
        return;
    }
    const float fDist = std::sqrt(fDist2);
    if (fDist > 1e-6f) {
        // The new centre lies on the line between the old ones. Radius 1 at x = 0 and radius 3 at
        // x = 10 give factor 0.4, centre 6 and radius 7, spanning -1 to 13.
        m_kCenter = kOther.m_kCenter +
                    (m_kCenter - kOther.m_kCenter) * ((fDist - fDeltaRadius) / (2.0f * fDist));
    }
    m_fRadius = (fDist + m_fRadius + kOther.m_fRadius) / 2.0f;
}

void NiSphere::MergeAll(const NiPtrArray<NiSphere>& kSpheres)
{
    bool bFirst = true;
    for (uint32_t i = 0; i < kSpheres.GetSize(); ++i) {
        const NiSphere* pkSphere = kSpheres.GetAt(i);
        if (!pkSphere) {
            continue;
        }
        // The first sphere found replaces the old contents instead of merging with them, so a
        // previous bound doesn't linger.
        if (bFirst) {
            *this = *pkSphere;
            bFirst = false;
        } else {
            Merge(*pkSphere);
        }
    }
}

void NiSphere::Transform(const NiSphere& kSphere, const NiXform& kXform)
{
    m_kCenter = kXform.Apply(kSphere.m_kCenter);
    m_fRadius = kSphere.m_fRadius * kXform.m_fScale;
}

char* NiSphere::Describe(const char* pcName) const
{
    return NiDescribeFormat("%s = (%g, %g, %g) , %g", pcName, m_kCenter.x, m_kCenter.y, m_kCenter.z,
                        m_fRadius);
}

int NiPlane::SphereSide(const NiSphere& kSphere, const NiPlaneEq& kPlane)
{
    const float fDistance = kPlane.Distance(kSphere.m_kCenter);
    // Touching counts as wholly on that side: with radius 2, distance -2 gives 2, distance 1 gives
    // 0 and distance 2 gives 1.
    if (fDistance <= -kSphere.m_fRadius) {
        return 2;
    }
    if (fDistance >= kSphere.m_fRadius) {
        return 1;
    }
    return 0;
}
