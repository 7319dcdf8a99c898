/*
 * Tests two moving oriented boxes over a time step with separating axes, and finds their contact.
 * Both entry points project the boxes through BoxPairFrame onto 15 axes; the test adds six axes
 * across the relative motion. The find keeps the latest entry time over all axes, since the boxes
 * touch only once every axis overlaps. The axis of that time tells which features meet, and from
 * it come the point, a snap onto both surfaces, and the normals. Boxes that overlap from the start
 * are handled by backing the faster one out and searching once more.
 */
#include "engine/collision/pairs/ni_box_box_pairs.h"

#include <cmath>

#include "engine/collision/pairs/ni_box_sphere_pairs.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::Sign;

namespace {

// Compared with a difference of squared speeds, not of speeds.
constexpr float kSpeedLimit = 1e-6f;
// Compared with 1 - c * c, the squared sine of the angle between two edges.
constexpr float kParallelLimit = 1e-6f;
constexpr float kFeatureShare = 0.99f;
constexpr float kProbeRadius = 0.01f;
// Backing a box out of an overlap gives up after this many steps.
constexpr int kMaxBackOffSteps = 64;

const NiBoxShape& ShapeOf(const NiBoundingVolume& kVolume) { return static_cast<const NiBoxBV&>(kVolume).GetBox(); }

// The scratch values every axis of a pair shares: c_ij = A_i . B_j, their
// absolute values, and the centre offset and relative velocity on each axis.
struct BoxPairFrame {
    const NiBoxShape& m_kA;
    const NiBoxShape& m_kB;
    float m_aafC[3][3];
    float m_aafAbsC[3][3];
    float m_afAD0[3], m_afAW[3], m_afBD0[3], m_afBW[3];

    // kD is the centre of B minus that of A and kW the velocity of B minus that of A, so A can be
    // treated as standing still.
    BoxPairFrame(const NiBoxShape& kA, const NiBoxShape& kB, const NiVec3& kD, const NiVec3& kW)
        : m_kA(kA), m_kB(kB)
    {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m_aafC[i][j] = kA.m_akAxis[i].Dot(kB.m_akAxis[j]);
                m_aafAbsC[i][j] = std::fabs(m_aafC[i][j]);
            }
            m_afAD0[i] = kA.m_akAxis[i].Dot(kD);
            m_afAW[i] = kA.m_akAxis[i].Dot(kW);
            m_afBD0[i] = kB.m_akAxis[i].Dot(kD);
            m_afBW[i] = kB.m_akAxis[i].Dot(kW);
        }
    }

    // Axis number 1 to 15: the projected distance at the start, its change
    // over the step, and the radius.
    void Project(int iAxis, float fStep, float& fP0, float& fP1, float& fR) const
    {
        const float* a = m_kA.m_afExtent;
        const float* b = m_kB.m_afExtent;
        float fDelta;
        // Axes 1 to 3 are the face normals of A, 4 to 6 those of B, and 7 to 15 the cross products
        // of one edge from each.
        if (iAxis <= 3) {
            const int i = iAxis - 1;
            fP0 = m_afAD0[i];
            fDelta = m_afAW[i];
            fR = a[i] + b[0] * m_aafAbsC[i][0] + b[1] * m_aafAbsC[i][1] + b[2] * m_aafAbsC[i][2];
        } else if (iAxis <= 6) {
            const int j = iAxis - 4;
            fP0 = m_afBD0[j];
            fDelta = m_afBW[j];
            fR = b[j] + a[0] * m_aafAbsC[0][j] + a[1] * m_aafAbsC[1][j] + a[2] * m_aafAbsC[2][j];
        } else {
            // Axis 12 gives 12 - 7 = 5, so i = 1 and j = 2, and the other indices follow
            // cyclically: k = 2, l = 0, m = 0, n = 1.
            const int i = (iAxis - 7) / 3, j = (iAxis - 7) % 3;
            const int k = (i + 1) % 3, l = (i + 2) % 3, m = (j + 1) % 3, n = (j + 2) % 3;
            // The cross product is not scaled to unit length. Distance and radius carry the same
            // factor, so comparisons and time ratios still hold. For parallel edges all values
            // become 0, and the axis separates nothing.
            fP0 = m_aafC[k][j] * m_afAD0[l] - m_aafC[l][j] * m_afAD0[k];
            fDelta = m_aafC[k][j] * m_afAW[l] - m_aafC[l][j] * m_afAW[k];
            fR = a[k] * m_aafAbsC[l][j] + a[l] * m_aafAbsC[k][j] + b[m] * m_aafAbsC[i][n] + b[n] * m_aafAbsC[i][m];
        }
        fP1 = fP0 + fStep * fDelta;
    }
};

// Whether one of the six axes across the relative motion separates the boxes.
bool MotionAxisSeparates(const BoxPairFrame& kF, const NiVec3& kD, const NiVec3& kW)
{
    // The axes are the cross products of the relative velocity with each box axis. The distance
    // along them does not change during the motion, so one comparison per axis covers the whole
    // step. Without relative motion everything is 0 and nothing separates.
    const NiVec3 kK = kW.Cross(kD);
    const float* a = kF.m_kA.m_afExtent;
    const float* b = kF.m_kB.m_afExtent;
    for (int i = 0; i < 3; ++i) {
        const int k = (i + 1) % 3, l = (i + 2) % 3;
        float fR = a[k] * std::fabs(kF.m_afAW[l]) + a[l] * std::fabs(kF.m_afAW[k]);
        for (int j = 0; j < 3; ++j)
            fR += b[j] * std::fabs(kF.m_aafC[k][j] * kF.m_afAW[l] - kF.m_aafC[l][j] * kF.m_afAW[k]);
        if (std::fabs(kF.m_kA.m_akAxis[i].Dot(kK)) > fR)
            return true;
    }
    for (int j = 0; j < 3; ++j) {
        const int m = (j + 1) % 3, n = (j + 2) % 3;
        float fR = b[m] * std::fabs(kF.m_afBW[n]) + b[n] * std::fabs(kF.m_afBW[m]);
        for (int i = 0; i < 3; ++i)
            fR += a[i] * std::fabs(kF.m_aafC[i][m] * kF.m_afBW[n] - kF.m_aafC[i][n] * kF.m_afBW[m]);
        if (std::fabs(kF.m_kB.m_akAxis[j].Dot(kK)) > fR)
            return true;
    }
    return false;
}

// The contact point of the axis at the contact time, before snapping.
NiVec3 FeaturePoint(const BoxPairFrame& kF, int iAxis, float fSide, const NiVec3& kC0, const NiVec3& kC1)
{
    const NiBoxShape& kA = kF.m_kA;
    const NiBoxShape& kB = kF.m_kB;
    // On a face axis of A the contact is the corner of B that reaches furthest back towards A.
    // With fSide 1, c = -1 and extent 2 the offset is +2 along B's axis, which points against A's.
    if (iAxis <= 3) {
        const int i = iAxis - 1;
        NiVec3 kPoint = kC1;
        for (int j = 0; j < 3; ++j)
            kPoint += (-fSide * Sign(kF.m_aafC[i][j]) * kB.m_afExtent[j]) * kB.m_akAxis[j];
        return kPoint;
    }
    // On a face axis of B the roles change: it is the corner of A furthest towards B.
    if (iAxis <= 6) {
        const int j = iAxis - 4;
        NiVec3 kPoint = kC0;
        for (int i = 0; i < 3; ++i)
            kPoint += (fSide * Sign(kF.m_aafC[i][j]) * kA.m_afExtent[i]) * kA.m_akAxis[i];
        return kPoint;
    }
    const int i = (iAxis - 7) / 3, j = (iAxis - 7) % 3;
    const int k = (i + 1) % 3, l = (i + 2) % 3, m = (j + 1) % 3, n = (j + 2) % 3;
    // Two edges meet. These four offsets choose, among the four parallel edges of each box, the
    // one that faces the other box.
    const float xk = -fSide * Sign(kF.m_aafC[l][j]) * kA.m_afExtent[k];
    const float xl = fSide * Sign(kF.m_aafC[k][j]) * kA.m_afExtent[l];
    const float ym = -fSide * Sign(kF.m_aafC[i][n]) * kB.m_afExtent[m];
    const float yn = fSide * Sign(kF.m_aafC[i][m]) * kB.m_afExtent[n];
    const NiVec3 kDelta = kC1 - kC0;
    const float c = kF.m_aafC[i][j];
    const float fDenominator = 1.0f - c * c;
    // s is the place along A's edge that is closest to B's edge. For nearly parallel edges the
    // division would blow up, so s stays 0 and the middle of the edge is used.
    float s = 0.0f;
    if (std::fabs(fDenominator) > kParallelLimit)
        s = (kA.m_akAxis[i].Dot(kDelta) + ym * kF.m_aafC[i][m] + yn * kF.m_aafC[i][n] -
             c * (kB.m_akAxis[j].Dot(kDelta) - xk * kF.m_aafC[k][j] - xl * kF.m_aafC[l][j])) /
            fDenominator;
    return kC0 + xk * kA.m_akAxis[k] + xl * kA.m_akAxis[l] + s * kA.m_akAxis[i];
}

// The unit outward normal of the box (centre at the contact time) at a point.
NiVec3 SurfaceNormal(const NiBoxShape& kBox, const NiVec3& kCenter, const NiVec3& kPoint)
{
    const NiVec3 d = kPoint - kCenter;
    NiVec3 kNormal;
    for (int i = 0; i < 3; ++i) {
        const float q = d.Dot(kBox.m_akAxis[i]);
        // Near an edge or corner several faces count and their normals are added. With extents of
        // 2, the local point (2, 2, 0) gives about (0.71, 0.71, 0).
        if (std::fabs(q) > kFeatureShare * kBox.m_afExtent[i]) {
            NiVec3 kFace = q * kBox.m_akAxis[i];
            kFace.Unitize();
            kNormal += kFace;
        }
    }
    // The point is near no face, so the direction from the centre is used instead.
    if (kNormal == NiVec3::ZERO)
        kNormal = d;
    kNormal.Unitize();
    return kNormal;
}

// Moves the point onto the box's surface along the axes where it lies near a
// face; whether the probe touched the box before.
bool SnapToBox(float fStep, const NiBoxBV& kBox, const NiVec3& kVelocity, float fTime, const NiSphereBV& kProbe,
               NiVec3& kPoint)
{
    // The probe stands still while the box moves through the step. If they touch, the point is
    // close enough and stays unchanged.
    const bool bTouching = NiBoxSpherePairs::BoxSphereTest(fStep, kBox, kVelocity, kProbe, NiVec3::ZERO);
    if (bTouching)
        return true;
    const NiBoxShape& kShape = kBox.GetBox();
    // Snapping uses the box where it is at the contact time, not at the start of the step.
    const NiVec3 kCenter = kShape.m_kCenter + fTime * kVelocity;
    const NiVec3 d = kPoint - kCenter;
    NiVec3 kSnapped = kCenter;
    for (int i = 0; i < 3; ++i) {
        float q = d.Dot(kShape.m_akAxis[i]);
        const float fExtent = kShape.m_afExtent[i];
        // With extent 2, a coordinate of 1.99 or 7 becomes 2, while 1.5 stays as it is.
        if (q > kFeatureShare * fExtent)
            q = fExtent;
        else if (q < -kFeatureShare * fExtent)
            q = -fExtent;
        kSnapped += q * kShape.m_akAxis[i];
    }
    kPoint = kSnapped;
    return false;
}

// A copy of the faster box moved back along its velocity until it clears the
// other box, within a bounded number of steps and while the move still
// changes its centre.
NiBoxBV BackedOff(float fStep, const NiBoxBV& kMoving, const NiVec3& kVelocity, const NiBoxBV& kOther,
                  const NiVec3& kOtherVelocity, bool bMovingFirst)
{
    NiBoxBV kCopy(kMoving);
    NiBoxShape kShape = kCopy.GetBox();
    for (int i = 0; i < kMaxBackOffSteps; ++i) {
        // Goes back by the full velocity each time, regardless of fStep: centre 10 with velocity 2
        // gives 8, 6, 4 and so on.
        const NiVec3 kBack = kShape.m_kCenter - kVelocity;
        // In float arithmetic a tiny velocity can vanish beside a large centre; further steps
        // would then change nothing.
        if (kBack == kShape.m_kCenter)
            break;
        kShape.m_kCenter = kBack;
        kCopy.SetBox(kShape);
        // The copy is tested at rest, while the other box keeps its velocity. The argument order
        // of the pair is preserved.
        const bool bTouching = bMovingFirst
                                   ? NiBoxBoxPairs::BoxBoxTest(fStep, kCopy, NiVec3::ZERO, kOther, kOtherVelocity)
                                   : NiBoxBoxPairs::BoxBoxTest(fStep, kOther, kOtherVelocity, kCopy, NiVec3::ZERO);
        if (!bTouching)
            break;
    }
    // May still overlap if the step limit was reached; the caller's second search then falls back
    // to the midpoint.
    return kCopy;
}

bool FindBoxes(float fStep, const NiBoxBV& kBox0, const NiVec3& kVelocity0, const NiBoxBV& kBox1,
               const NiVec3& kVelocity1, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0,
               NiVec3& kNormal1, bool bMayBackOff);

// The point of boxes overlapping at the start: the contact of the faster box
// backed out of the overlap, else the midpoint of the centres.
void OverlapPoint(float fStep, const NiBoxBV& kBox0, const NiVec3& kVelocity0, const NiBoxBV& kBox1,
                  const NiVec3& kVelocity1, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0, NiVec3& kNormal1,
                  bool bMayBackOff, bool& bFound)
{
    bFound = false;
    // Positive when box 1 is faster. Speeds of 3 and 2 give 4 - 9 = -5, so box 0 is backed out.
    const float fFaster = kVelocity1.SqrLength() - kVelocity0.SqrLength();
    float fScratch = 0.0f;
    if (bMayBackOff && fFaster > kSpeedLimit) {
        const NiBoxBV kCopy = BackedOff(fStep, kBox1, kVelocity1, kBox0, kVelocity0, false);
        // The last argument forbids another back-off, so the recursion is one level deep. The time
        // found goes to a scratch value, because the contact time of the real boxes stays 0.
        bFound = FindBoxes(fStep, kBox0, kVelocity0, kCopy, kVelocity1, fScratch, kPoint, bCalcNormals,
                                    kNormal0, kNormal1, false);
    } else if (bMayBackOff && fFaster < -kSpeedLimit) {
        const NiBoxBV kCopy = BackedOff(fStep, kBox0, kVelocity0, kBox1, kVelocity1, true);
        bFound = FindBoxes(fStep, kCopy, kVelocity0, kBox1, kVelocity1, fScratch, kPoint, bCalcNormals,
                                    kNormal0, kNormal1, false);
    }
    // Reached when the speeds are nearly equal, when backing off is not allowed, or when the
    // second search finds no contact.
    if (!bFound)
        kPoint = 0.5f * (kBox0.GetBox().m_kCenter + kBox1.GetBox().m_kCenter);
}

bool FindBoxes(float fStep, const NiBoxBV& kBox0, const NiVec3& kVelocity0, const NiBoxBV& kBox1,
               const NiVec3& kVelocity1, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0,
               NiVec3& kNormal1, bool bMayBackOff)
{
    const NiBoxShape& kA = kBox0.GetBox();
    const NiBoxShape& kB = kBox1.GetBox();
    const NiVec3 kD = kB.m_kCenter - kA.m_kCenter;
    const BoxPairFrame kF(kA, kB, kD, kVelocity1 - kVelocity0);
    // Written before the outcome is known, so on a false result fTime may hold a partial value.
    fTime = 0.0f;
    // 0 means that no axis separated the boxes at the start, so they already overlap.
    int iContactAxis = 0;
    float fSide = 1.0f;
    for (int iAxis = 1; iAxis <= 15; ++iAxis) {
        float fP0, fP1, fR;
        kF.Project(iAxis, fStep, fP0, fP1, fR);
        if (fP0 > fR) {
            // Beyond the radius on the same side at both ends of a straight motion: the boxes stay
            // apart for the whole step.
            if (fP1 > fR)
                return false;
            // Time at which the distance shrinks to the radius. From 5 to 1 with radius 3 and step
            // 1 it is (3 - 5) / (1 - 5) = 0.5. The divisor cannot be 0, since fP1 is at most fR
            // and fP0 is above it.
            const float t = fStep * (fR - fP0) / (fP1 - fP0);
            // The strict comparison keeps the earlier axis on a tie, so face axes are preferred
            // over edge pairs.
            if (t > fTime) {
                fTime = t;
                iContactAxis = iAxis;
                fSide = 1.0f;
            }
        } else if (fP0 < -fR) {
            if (fP1 < -fR)
                return false;
            const float t = fStep * (-fR - fP0) / (fP1 - fP0);
            if (t > fTime) {
                fTime = t;
                iContactAxis = iAxis;
                fSide = -1.0f;
            }
        }
    }

    if (iContactAxis == 0) {
        bool bFromBackOff = false;
        OverlapPoint(fStep, kBox0, kVelocity0, kBox1, kVelocity1, kPoint, bCalcNormals, kNormal0, kNormal1,
                     bMayBackOff, bFromBackOff);
        if (bFromBackOff)
            return true;
    } else {
        const NiVec3 kC0 = kA.m_kCenter + fTime * kVelocity0;
        const NiVec3 kC1 = kB.m_kCenter + fTime * kVelocity1;
        kPoint = FeaturePoint(kF, iContactAxis, fSide, kC0, kC1);
        // The box snapped last has the final say on the point. For a face of A that is box 0, the
        // owner of the face; for all other axes it is box 1.
        if (iContactAxis <= 3)
            NiBoxBoxPairs::SnapContactToBoxes(fStep, kBox1, kVelocity1, kBox0, kVelocity0, fTime, kPoint);
        else
            NiBoxBoxPairs::SnapContactToBoxes(fStep, kBox0, kVelocity0, kBox1, kVelocity1, fTime, kPoint);
    }

    if (bCalcNormals) {
        // Happens when overlapping boxes share a centre: the midpoint is then that centre and
        // gives no direction, so fixed opposite normals are used.
        if (kPoint - kA.m_kCenter == NiVec3::ZERO) {
            kNormal0 = NiVec3::UNIT_Z;
            kNormal1 = -NiVec3::UNIT_Z;
        } else {
            kNormal0 = SurfaceNormal(kA, kA.m_kCenter + fTime * kVelocity0, kPoint);
            kNormal1 = SurfaceNormal(kB, kB.m_kCenter + fTime * kVelocity1, kPoint);
        }
    }
    return true;
}

}  // namespace

namespace NiBoxBoxPairs {

bool BoxBoxTest(float fStep, const NiBoundingVolume& kBox0, const NiVec3& kVelocity0, const NiBoundingVolume& kBox1,
                const NiVec3& kVelocity1)
{
    const NiBoxShape& kA = ShapeOf(kBox0);
    const NiBoxShape& kB = ShapeOf(kBox1);
    const NiVec3 kD = kB.m_kCenter - kA.m_kCenter;
    const NiVec3 kW = kVelocity1 - kVelocity0;
    const BoxPairFrame kF(kA, kB, kD, kW);
    for (int iAxis = 1; iAxis <= 15; ++iAxis) {
        float fP0, fP1, fR;
        kF.Project(iAxis, fStep, fP0, fP1, fR);
        // The same rejection as in FindBoxes, without computing a time. Just touching, with
        // distance equal to radius, does not separate.
        if ((fP0 > fR && fP1 > fR) || (fP0 < -fR && fP1 < -fR))
            return false;
    }
    // The 15 axes can each overlap at a different moment of the step; these six also reject boxes
    // that pass each other sideways.
    return !MotionAxisSeparates(kF, kD, kW);
}

bool BoxBoxFind(float fStep, const NiBoundingVolume& kBox0, const NiVec3& kVelocity0, const NiBoundingVolume& kBox1,
                const NiVec3& kVelocity1, float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormal0,
                NiVec3& kNormal1)
{
    // Starts with backing off allowed; only the nested search switches it off.
    return FindBoxes(fStep, static_cast<const NiBoxBV&>(kBox0), kVelocity0, static_cast<const NiBoxBV&>(kBox1),
                     kVelocity1, fTime, kPoint, bCalcNormals, kNormal0, kNormal1, true);
}

bool SnapContactToBoxes(float fStep, const NiBoundingVolume& kBoxX, const NiVec3& kVelocityX,
                        const NiBoundingVolume& kBoxY, const NiVec3& kVelocityY, float fTime, NiVec3& kPoint)
{
    // Built once from the unsnapped point, so both boxes are tested against the same probe even if
    // the first snap moves kPoint.
    const NiSphereBV kProbe(kProbeRadius, kPoint);
    SnapToBox(fStep, static_cast<const NiBoxBV&>(kBoxX), kVelocityX, fTime, kProbe, kPoint);
    // The result concerns box Y only; what the snap to box X returned is dropped.
    return SnapToBox(fStep, static_cast<const NiBoxBV&>(kBoxY), kVelocityY, fTime, kProbe, kPoint);
}

}  // namespace NiBoxBoxPairs
