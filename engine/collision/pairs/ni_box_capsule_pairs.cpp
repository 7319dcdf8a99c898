/*
 * Collides a moving capsule with a moving box by working in the box's rest frame, where only the
 * capsule's core segment moves, with the relative velocity. CapsuleGap gives the squared
 * core-to-box distance less the squared radius at a given time, and the bisection solver searches
 * that function for a zero inside the step. Shapes that already touch, or that share one velocity,
 * are handed to the sphere pair, with a probe sphere placed at the core point nearest the box.
 */
#include "engine/collision/pairs/ni_box_capsule_pairs.h"

#include "engine/collision/pairs/ni_box_sphere_pairs.h"
#include "engine/collision/shape/ni_bisection_solver.h"
#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/shape/ni_shape_helpers.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"

using NiShapeHelpers::kTolerance;

namespace {

constexpr uint32_t kLevels = 4;
constexpr uint32_t kIterations = 4;

// The capsule's core moved by the relative velocity against the resting box,
// less the squared radius; the box parameters of the last evaluation.
struct CapsuleGap {
    // The solver passes this struct back through a void pointer, so it must stay alive and in
    // place while the solver is in use.
    NiSegmentShape m_kSegment;
    NiVec3 m_kRelativeVelocity;
    NiParallelepipedShape m_kBox;
    float m_fRadiusSq;
    float m_afBox[3] = {0.0f, 0.0f, 0.0f};

    static float Evaluate(float fTime, void* pvData)
    {
        // Each call overwrites m_afBox, so the stored box parameters belong to the latest time
        // evaluated, whichever that was.
        auto* pkGap = static_cast<CapsuleGap*>(pvData);
        const NiSegmentShape kMoved{pkGap->m_kSegment.m_kOrigin + fTime * pkGap->m_kRelativeVelocity,
                                    pkGap->m_kSegment.m_kDirection};
        float r;
        return NiShapeDistance::SegmentToParallelepiped(kMoved, pkGap->m_kBox, r, pkGap->m_afBox[0],
                                                        pkGap->m_afBox[1], pkGap->m_afBox[2]) -
               pkGap->m_fRadiusSq;
    }
};

// The tolerance is compared with the squared speed, not with the speed itself.
bool IsSlow(const NiVec3& kW) { return kW == NiVec3::ZERO || kW.SqrLength() <= kTolerance; }

// Maps a box parameter to the face it lies on: 0 is the negative face, 1 the positive one, and a
// value between them no face. The comparison is exact, so parameters (1, 0.3, 0) give signs (1, 0,
// -1), an edge.
int FaceSign(float fParameter) { return fParameter == 0.0f ? -1 : (fParameter == 1.0f ? 1 : 0); }

}  // namespace

namespace NiBoxCapsulePairs {

bool BoxCapsuleTest(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule)
{
    const NiBoxShape& kShape = static_cast<const NiBoxBV&>(kBox).GetBox();
    const NiCapsuleBV& kC = static_cast<const NiCapsuleBV&>(kCapsule);
    const NiSegmentShape& kSegment = kC.GetSegment();
    const float fRadiusSq = kC.GetRadius() * kC.GetRadius();
    const NiVec3 kW = kVelocityCapsule - kVelocityBox;
    CapsuleGap kGap{kSegment, kW, kShape.ToParallelepiped(), fRadiusSq};
    if (kW == NiVec3::ZERO) {
        float u, s, t, v;
        const float fGap = NiShapeDistance::SegmentToParallelepiped(kSegment, kGap.m_kBox, u, s, t, v) - fRadiusSq;
        if (fGap > 0.0f)
            return false;
        // The capsule's radius around the nearest core point stands in for the whole capsule, as
        // no other core point is closer to the box.
        const NiSphereBV kProbe(kC.GetRadius(), kSegment.PointAt(u));
        return NiBoxSpherePairs::BoxSphereTest(fStep, kBox, kVelocityBox, kProbe, kVelocityCapsule);
    }
    if (IsSlow(kW))
        return false;
    float r0, r1, s, t, v;
    // The core segment swept by the relative motion covers a parallelogram, so one distance query
    // covers the whole step.
    const float fSwept = NiShapeDistance::ParallelogramToParallelepiped(
        {kSegment.m_kOrigin, kSegment.m_kDirection, fStep * kW}, kGap.m_kBox, r0, r1, s, t, v);
    const float fG0 = CapsuleGap::Evaluate(0.0f, &kGap);
    // A capsule that starts clear must also show a sign change of the gap within the step; one
    // that starts in overlap skips this search.
    if (fG0 >= 0.0f) {
        const NiBisectionSolver kSolver(CapsuleGap::Evaluate, kLevels, kIterations, &kGap);
        if (!kSolver.HasSignChange(kLevels, 0.0f, fG0, fStep, CapsuleGap::Evaluate(fStep, &kGap)))
            return false;
    }
    return fSwept <= fRadiusSq;
}

bool BoxCapsuleFind(float fStep, const NiBoundingVolume& kBox, const NiVec3& kVelocityBox,
                    const NiBoundingVolume& kCapsule, const NiVec3& kVelocityCapsule, float& fTime, NiVec3& kPoint,
                    bool bCalcNormals, NiVec3& kNormalBox, NiVec3& kNormalCapsule)
{
    const NiBoxShape& kShape = static_cast<const NiBoxBV&>(kBox).GetBox();
    const NiCapsuleBV& kC = static_cast<const NiCapsuleBV&>(kCapsule);
    const NiSegmentShape& kSegment = kC.GetSegment();
    const NiVec3 kW = kVelocityCapsule - kVelocityBox;
    CapsuleGap kGap{kSegment, kW, kShape.ToParallelepiped(), kC.GetRadius() * kC.GetRadius()};
    float u, s, t, v;
    const float fG0 = NiShapeDistance::SegmentToParallelepiped(kSegment, kGap.m_kBox, u, s, t, v) - kGap.m_fRadiusSq;
    // Touching at the start counts as contact, and the sphere pair then fills in the time, point
    // and normals.
    if (fG0 <= 0.0f) {
        const NiSphereBV kProbe(kC.GetRadius(), kSegment.PointAt(u));
        return NiBoxSpherePairs::BoxSphereFind(fStep, kBox, kVelocityBox, kProbe, kVelocityCapsule, fTime, kPoint,
                                               bCalcNormals, kNormalBox, kNormalCapsule);
    }
    if (IsSlow(kW))
        return false;
    const NiBisectionSolver kSolver(CapsuleGap::Evaluate, kLevels, kIterations, &kGap);
    float fRoot = fStep;
    if (!kSolver.FindRoot(0.0f, fG0, fStep, CapsuleGap::Evaluate(fStep, &kGap), fRoot))
        return false;
    fTime = fRoot;
    // The solver's last evaluation need not have been at the root, so the gap is evaluated again
    // to make m_afBox match fTime.
    CapsuleGap::Evaluate(fTime, &kGap);
    const float* afBox = kGap.m_afBox;
    NiParallelepipedShape kMoved = kGap.m_kBox;
    // The parameters were found on the resting box, so the box is moved to its place at fTime
    // before they are turned into a world point. With a box velocity of (2, 0, 0) and fTime 0.5,
    // the origin shifts by (1, 0, 0).
    kMoved.m_kOrigin += fTime * kVelocityBox;
    kPoint = kMoved.PointAt(afBox[0], afBox[1], afBox[2]);
    if (bCalcNormals) {
        kNormalBox = kShape.FeatureNormal(FaceSign(afBox[0]), FaceSign(afBox[1]), FaceSign(afBox[2]));
        kNormalCapsule = -kNormalBox;
    }
    return true;
}

}  // namespace NiBoxCapsulePairs
