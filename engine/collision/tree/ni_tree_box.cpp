/*
 * Places oriented boxes in the world and tests them against each other in motion, against rays,
 * and for a surface direction at a point. The pair tests share BoxPairAxes, which projects centre
 * offset, relative velocity and combined radius on each candidate axis; Overlaps asks whether an
 * axis separates the boxes for the whole step, and FindContact takes the latest time at which one
 * stops separating them. All queries read the world box, so SetWorld has to follow any change of
 * transform.
 */
#include "engine/collision/tree/ni_tree_box.h"

#include <cmath>
#include <limits>

#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/tree/ni_box_tree.h"

using NiShapeHelpers::Sign;

namespace {

// The projections of the centre offset, the relative velocity and the
// radius of two world boxes on the fifteen axes, numbered 1 to 15.
class BoxPairAxes {
public:
    BoxPairAxes(const NiBoxShape& kA, const NiBoxShape& kB, const NiVec3& kD, const NiVec3& kW) : m_kA(kA), m_kB(kB)
    {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // With unit axes these are the cosines between the two frames. They are computed
                // once because the radii and the cross-product axes below reuse them.
                m_afC[i][j] = kA.m_akAxis[i].Dot(kB.m_akAxis[j]);
                m_afAbsC[i][j] = std::fabs(m_afC[i][j]);
            }
            m_afAD[i] = kA.m_akAxis[i].Dot(kD);
            m_afAW[i] = kA.m_akAxis[i].Dot(kW);
            m_afBD[i] = kB.m_akAxis[i].Dot(kD);
            m_afBW[i] = kB.m_akAxis[i].Dot(kW);
        }
    }

    // Centre distance p, its rate along the relative velocity and radius R.
    void Axis(int iNumber, float& fP, float& fRate, float& fR) const
    {
        const float* a = m_kA.m_afExtent;
        const float* b = m_kB.m_afExtent;
        if (iNumber <= 3) {
            const int i = iNumber - 1;
            fP = m_afAD[i];
            fRate = m_afAW[i];
            fR = a[i] + b[0] * m_afAbsC[i][0] + b[1] * m_afAbsC[i][1] + b[2] * m_afAbsC[i][2];
            return;
        }
        if (iNumber <= 6) {
            const int j = iNumber - 4;
            fP = m_afBD[j];
            fRate = m_afBW[j];
            fR = b[j] + a[0] * m_afAbsC[0][j] + a[1] * m_afAbsC[1][j] + a[2] * m_afAbsC[2][j];
            return;
        }
        // Numbers 7 to 15 stand for A's axis i crossed with B's axis j, counted as 7 + 3i + j:
        // number 12 gives i = 1 and j = 2. The other indices follow cyclically, here k = 2, l = 0,
        // m = 0 and n = 1.
        const int i = (iNumber - 7) / 3, j = (iNumber - 7) % 3;
        const int k = (i + 1) % 3, l = (i + 2) % 3, m = (j + 1) % 3, n = (j + 2) % 3;
        // The cross product is never formed or normalised. Its length scales distance, rate and
        // radius alike, so comparisons and times hold. For exactly parallel axes all three are
        // zero, and the strict comparisons of the callers find no separation.
        fP = m_afC[k][j] * m_afAD[l] - m_afC[l][j] * m_afAD[k];
        fRate = m_afC[k][j] * m_afAW[l] - m_afC[l][j] * m_afAW[k];
        fR = a[k] * m_afAbsC[l][j] + a[l] * m_afAbsC[k][j] + b[m] * m_afAbsC[i][n] + b[n] * m_afAbsC[i][m];
    }

    float C(int i, int j) const { return m_afC[i][j]; }

private:
    // The boxes are held by reference and their extents are read in Axis, so both must outlive
    // this object.
    const NiBoxShape& m_kA;
    const NiBoxShape& m_kB;
    float m_afC[3][3];
    float m_afAbsC[3][3];
    float m_afAD[3], m_afAW[3], m_afBD[3], m_afBW[3];
};

constexpr int kAxisCount = 15;

}  // namespace

void NiTreeBox::SetWorld(const NiXform& kTransform)
{
    m_kWorldBox.m_kCenter = kTransform.m_fScale * kTransform.m_kRotate.Apply(m_kModelBox.m_kCenter) +
                            kTransform.m_kTranslate;
    for (int i = 0; i < 3; ++i) {
        // Axes are only rotated and so stay unit length; the scale goes into the extents instead.
        m_kWorldBox.m_akAxis[i] = kTransform.m_kRotate.Apply(m_kModelBox.m_akAxis[i]);
        m_kWorldBox.m_afExtent[i] = kTransform.m_fScale * m_kModelBox.m_afExtent[i];
    }
}

bool NiTreeBox::Overlaps(const NiTreeBox& kOther) const
{
    const float fStep = m_pkTree->m_fTimeStep;
    const NiVec3 kD = kOther.m_kWorldBox.m_kCenter - m_kWorldBox.m_kCenter;
    const NiVec3 kW = kOther.m_pkTree->m_kVelocity - m_pkTree->m_kVelocity;
    const BoxPairAxes kAxes(m_kWorldBox, kOther.m_kWorldBox, kD, kW);
    for (int iAxis = 1; iAxis <= kAxisCount; ++iAxis) {
        float fP0, fRate, fR;
        kAxes.Axis(iAxis, fP0, fRate, fR);
        const float fP1 = fP0 + fStep * fRate;
        // The distance changes linearly, so being outside on the same side at both ends means
        // being outside throughout. With radius 2, going from 5 to 3 separates the boxes, while
        // going from 5 to 1 or to -5 does not. Each axis is judged alone, so true may also come
        // from boxes that different axes separate at different times.
        if ((fP0 > fR && fP1 > fR) || (fP0 < -fR && fP1 < -fR))
            return false;
    }
    return true;
}

bool NiTreeBox::FindContact(const NiTreeBox& kOther, float& fTime, NiVec3& kPoint) const
{
    const NiBoxShape& kA = m_kWorldBox;
    const NiBoxShape& kB = kOther.m_kWorldBox;
    const float fStep = m_pkTree->m_fTimeStep;
    const NiVec3& kVelA = m_pkTree->m_kVelocity;
    const NiVec3& kVelB = kOther.m_pkTree->m_kVelocity;
    const NiVec3 kD = kB.m_kCenter - kA.m_kCenter;
    const NiVec3 kW = kVelB - kVelA;
    const BoxPairAxes kAxes(kA, kB, kD, kW);

    float fFirst = 0.0f;
    int iContactAxis = 0;
    float fSide = 0.0f;
    for (int iAxis = 1; iAxis <= kAxisCount; ++iAxis) {
        float fP0, fRate, fR;
        kAxes.Axis(iAxis, fP0, fRate, fR);
        const float fP1 = fP0 + fStep * fRate;
        if (fP0 > fR) {
            if (fP1 > fR)
                return false;
            // With distance 5 falling to 1 in a step of 1 and radius 2, this gives 0.75. The
            // divisor cannot be zero, as the distance starts beyond the radius and ends within it.
            // The boxes can touch only once every axis has let go, so the latest of these times is
            // kept.
            const float fT = (fR - fP0) * fStep / (fP1 - fP0);
            if (fT > fFirst) {
                fFirst = fT;
                iContactAxis = iAxis;
                fSide = 1.0f;
            }
        } else if (fP0 < -fR) {
            if (fP1 < -fR)
                return false;
            const float fT = (-fR - fP0) * fStep / (fP1 - fP0);
            if (fT > fFirst) {
                fFirst = fT;
                iContactAxis = iAxis;
                fSide = -1.0f;
            }
        }
    }
    fTime = fFirst;
    if (iContactAxis == 0) {
        // Already overlapping: the mid-point of the two centres stands for
        // the contact.
        kPoint = 0.5f * (kA.m_kCenter + kB.m_kCenter);
        return true;
    }

    const NiVec3 kCenterA = kA.m_kCenter + fFirst * kVelA;
    const NiVec3 kCenterB = kB.m_kCenter + fFirst * kVelB;
    const NiVec3 kDAtTime = kD + fFirst * kW;
    const float* a = kA.m_afExtent;
    const float* b = kB.m_afExtent;
    if (iContactAxis <= 3) {
        const int i = iContactAxis - 1;
        kPoint = kCenterB;
        // A face of A is met by B, so the point is the corner of B that reaches furthest back
        // towards A. fSide tells on which side of A the other box lies, and the sign of each
        // cosine picks the matching end of B's axis.
        for (int j = 0; j < 3; ++j)
            kPoint += (-fSide * Sign(kAxes.C(i, j)) * b[j]) * kB.m_akAxis[j];
        return true;
    }
    if (iContactAxis <= 6) {
        const int j = iContactAxis - 4;
        kPoint = kCenterA;
        for (int i = 0; i < 3; ++i)
            kPoint += (fSide * Sign(kAxes.C(i, j)) * a[i]) * kA.m_akAxis[i];
        return true;
    }
    const int i = (iContactAxis - 7) / 3, j = (iContactAxis - 7) % 3;
    const int k = (i + 1) % 3, l = (i + 2) % 3, m = (j + 1) % 3, n = (j + 2) % 3;
    // Two edges meet. These offsets pick the edge of A along axis i and the edge of B along axis j
    // that face each other across the contact axis.
    const float fXk = -fSide * Sign(kAxes.C(l, j)) * a[k];
    const float fXl = fSide * Sign(kAxes.C(k, j)) * a[l];
    const float fYm = -fSide * Sign(kAxes.C(i, n)) * b[m];
    const float fYn = fSide * Sign(kAxes.C(i, m)) * b[n];
    const float fCij = kAxes.C(i, j);
    // This is the squared sine of the angle between the edges. When they are nearly parallel no
    // single crossing exists, and fS stays 0, which gives the middle of A's edge.
    const float fE = 1.0f - fCij * fCij;
    float fS = 0.0f;
    if (std::fabs(fE) > 0.000001f) {
        fS = (kA.m_akAxis[i].Dot(kDAtTime) +
              fCij * (kAxes.C(k, j) * fXk + kAxes.C(l, j) * fXl - kB.m_akAxis[j].Dot(kDAtTime)) +
              kAxes.C(i, m) * fYm + kAxes.C(i, n) * fYn) /
             fE;
    }
    kPoint = kCenterA + fS * kA.m_akAxis[i] + fXk * kA.m_akAxis[k] + fXl * kA.m_akAxis[l];
    return true;
}

bool NiTreeBox::RayHits(const NiVec3& kOrigin, const NiVec3& kDirection) const
{
    float fMin = -std::numeric_limits<float>::max();
    float fMax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // A negative scale in SetWorld makes the extents negative; the absolute value keeps the
        // slab the right way round.
        const float fE = std::fabs(m_kWorldBox.m_afExtent[i]);
        const float fF = m_kWorldBox.m_akAxis[i].Dot(kDirection);
        const float fG = m_kWorldBox.m_akAxis[i].Dot(m_kWorldBox.m_kCenter - kOrigin);
        if (std::fabs(fF) > 1e-7f) {
            // The ray's stay between each pair of faces is intersected with the stays found so
            // far. With the centre 5 ahead, an extent of 1 and a direction component of 2, it runs
            // from 2 to 3. A negative fMax means the box lies wholly behind the origin.
            float fT1 = (fG + fE) / fF;
            float fT2 = (fG - fE) / fF;
            if (fT1 > fT2)
                std::swap(fT1, fT2);
            fMin = std::max(fMin, fT1);
            fMax = std::min(fMax, fT2);
            if (fMin > fMax || fMax < 0.0f)
                return false;
        } else if (std::fabs(fG) > fE) {
            return false;
        }
    }
    return true;
}

void NiTreeBox::NormalAt(const NiVec3& kPoint, NiVec3& kNormal) const
{
    const NiBoxShape& kBox = m_kWorldBox;
    NiVec3 kShape(kBox.m_afExtent[0], kBox.m_afExtent[1], kBox.m_afExtent[2]);
    kShape.Unitize();
    const float afShape[3] = {kShape.x, kShape.y, kShape.z};
    for (int i = 0; i < 3; ++i) {
        // The extents were scaled to a unit vector, so flatness is judged by proportion and not by
        // size. Returning here also keeps a zero extent out of the division below.
        if (afShape[i] <= 0.0001f) {
            kNormal = kBox.m_akAxis[i];
            return;
        }
    }
    const NiVec3 kD = kPoint - kBox.m_kCenter;
    kNormal = NiVec3::ZERO;
    for (int i = 0; i < 3; ++i)
        kNormal += (kD.Dot(kBox.m_akAxis[i]) / (kBox.m_afExtent[i] * kBox.m_afExtent[i])) * kBox.m_akAxis[i];
    kNormal.Unitize();
}
