/*
 * Sweeps the three edges of a moving triangle against a second triangle that stands still, and
 * keeps the earliest contact. Each edge is first cut with the plane of the second triangle over
 * the whole step, which gives a straight path of crossing points; barycentric weights then tell
 * where that path enters the triangle. The caller's fMinTime and kPoint run through all three
 * edges and change only for an earlier contact, so fMinTime needs a starting value.
 */
#include "engine/collision/tree/ni_box_tree_leaf.h"

#include <utility>

bool NiBoxTreeLeaf::EdgesAgainstTriangle(const NiVec3 akP[3], const NiVec3 akQ[3], const NiVec3& kVelocity,
                                         float fStep, float& fMinTime, NiVec3& kPoint)
{
    const NiVec3 kNormal = (akQ[1] - akQ[0]).Cross(akQ[2] - akQ[0]);
    const float fPlane = kNormal.Dot(akQ[0]);
    // The |= runs all three edges even after a hit, because a later edge may touch at an earlier
    // time. The normal need not be unit length: its length cancels in the ratios of plane
    // distances.
    bool bHit = EdgeAgainstTriangle(akP[0], akP[1], akQ, kNormal, fPlane, kVelocity, fStep, fMinTime, kPoint);
    bHit |= EdgeAgainstTriangle(akP[0], akP[2], akQ, kNormal, fPlane, kVelocity, fStep, fMinTime, kPoint);
    bHit |= EdgeAgainstTriangle(akP[1], akP[2], akQ, kNormal, fPlane, kVelocity, fStep, fMinTime, kPoint);
    return bHit;
}

bool NiBoxTreeLeaf::EdgeAgainstTriangle(const NiVec3& kE0, const NiVec3& kE1, const NiVec3 akQ[3],
                                        const NiVec3& kNormal, float fPlane, const NiVec3& kVelocity, float fStep,
                                        float& fMinTime, NiVec3& kPoint)
{
    float fTimeA, fTimeB;
    NiVec3 kPointA, kPointB;
    if (!EdgePlaneCrossing(fStep, kNormal, fPlane, kVelocity, kE0, kE1, fTimeA, kPointA, fTimeB, kPointB))
        return false;
    float afA[3], afB[3];
    Barycentric(akQ[0], akQ[1], akQ[2], kPointA, afA);
    Barycentric(akQ[0], akQ[1], akQ[2], kPointB, afB);

    if (afA[0] >= 0.0f && afA[1] >= 0.0f && afA[2] >= 0.0f) {
        if (fTimeA < fMinTime) {
            fMinTime = fTimeA;
            kPoint = kPointA;
        }
        return true;
    }
    // Only the first negative weight is followed to where the path of the
    // entry and exit points crosses into the triangle.
    for (int i = 0; i < 3; ++i) {
        if (!(afA[i] < 0.0f))
            continue;
        if (afB[i] < 0.0f)
            return false;
        // Weights change linearly along the path, so this is the fraction at which weight i
        // reaches zero: from -0.5 to 0.25 it is 2/3. The check below leaves out i itself, since
        // rounding could make it slightly negative there.
        const float fF = afA[i] / (afA[i] - afB[i]);
        for (int j = 0; j < 3; ++j) {
            if (j != i && (1.0f - fF) * afA[j] + fF * afB[j] < 0.0f)
                return false;
        }
        const float fT = (1.0f - fF) * fTimeA + fF * fTimeB;
        if (!(fT >= fTimeA && fT <= fTimeB))
            return false;  // weights of a degenerate triangle
        if (fT < fMinTime) {
            fMinTime = fT;
            kPoint = (1.0f - fF) * kPointA + fF * kPointB;
        }
        return true;
    }
    // Weights that are not numbers: a degenerate triangle is never entered.
    return false;
}

bool NiBoxTreeLeaf::EdgePlaneCrossing(float fStep, const NiVec3& kNormal, float fPlane, const NiVec3& kVelocity,
                                      const NiVec3& kE0, const NiVec3& kE1, float& fTimeA, NiVec3& kPointA,
                                      float& fTimeB, NiVec3& kPointB)
{
    const NiVec3 kMove = fStep * kVelocity;
    const float fD0 = kNormal.Dot(kE0) - fPlane;
    const float fD1 = kNormal.Dot(kE1) - fPlane;
    const float fF0 = kNormal.Dot(kE0 + kMove) - fPlane;
    const float fF1 = kNormal.Dot(kE1 + kMove) - fPlane;

    auto Whole = [&](float fT0, const NiVec3& kP0, float fT1, const NiVec3& kP1) {
        fTimeA = fT0;
        kPointA = kP0;
        fTimeB = fT1;
        kPointB = kP1;
        return true;
    };
    int iEvents = 0;
    auto Event = [&](float fT, const NiVec3& kP) {
        if (iEvents++ == 0) {
            fTimeA = fT;
            kPointA = kP;
        } else {
            fTimeB = fT;
            kPointB = kP;
        }
    };

    // The edge and its motion span a parallelogram, and a side whose two end distances differ in
    // sign gives an event. With distances 2 and -1 at the start and -2 and -5 at the end, the
    // start edge is cut at 2/3 of its length at time 0, kE0's path is cut at half the step, and
    // the last two sides are skipped.
    if (fD0 * fD1 <= 0.0f) {
        if (fD0 == 0.0f && fD1 == 0.0f)
            return Whole(0.0f, kE0, 0.0f, kE1);
        Event(0.0f, kE0 + (kE1 - kE0) * (fD0 / (fD0 - fD1)));
    }
    if (fD0 * fF0 <= 0.0f) {
        if (fD0 == 0.0f && fF0 == 0.0f)
            return Whole(0.0f, kE0, fStep, kE0 + kMove);
        const float fT = fStep * fD0 / (fD0 - fF0);
        Event(fT, kE0 + fT * kVelocity);
    }
    if (iEvents < 2 && fD1 * fF1 <= 0.0f) {
        if (fD1 == 0.0f && fF1 == 0.0f)
            return Whole(0.0f, kE1, fStep, kE1 + kMove);
        const float fT = fStep * fD1 / (fD1 - fF1);
        Event(fT, kE1 + fT * kVelocity);
    }
    if (iEvents < 2 && fF0 * fF1 <= 0.0f) {
        if (fF0 == 0.0f && fF1 == 0.0f)
            return Whole(fStep, kE0 + kMove, fStep, kE1 + kMove);
        Event(fStep, kE0 + (kE1 - kE0) * (fF0 / (fF0 - fF1)) + kMove);
    }
    if (iEvents == 0)
        return false;
    if (iEvents == 1) {
        fTimeB = fTimeA;
        kPointB = kPointA;
    } else if (fTimeA > fTimeB) {
        // EdgeAgainstTriangle takes A as the entry, but events come in the order of the sides: kE0
        // may cross at 0.8 and kE1 at 0.3.
        std::swap(fTimeA, fTimeB);
        std::swap(kPointA, kPointB);
    }
    return true;
}

void NiBoxTreeLeaf::Barycentric(const NiVec3& kQ0, const NiVec3& kQ1, const NiVec3& kQ2, const NiVec3& kX,
                                float afWeight[3])
{
    const NiVec3 kE = kQ1 - kQ2;
    const NiVec3 kG = kQ0 - kQ2;
    const NiVec3 kD = kX - kQ2;
    const float fEE = kE.Dot(kE), fGG = kG.Dot(kG), fGE = kG.Dot(kE);
    const float fGD = kG.Dot(kD), fED = kE.Dot(kD);
    // This is the squared length of kE x kG, zero when the triangle has no area; the divisions
    // then give no finite weights, which EdgeAgainstTriangle has to reject.
    const float fDenominator = fEE * fGG - fGE * fGE;
    afWeight[0] = (fEE * fGD - fGE * fED) / fDenominator;
    afWeight[1] = (fGG * fED - fGE * fGD) / fDenominator;
    afWeight[2] = 1.0f - afWeight[0] - afWeight[1];
}
