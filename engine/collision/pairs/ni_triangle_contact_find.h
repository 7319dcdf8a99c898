#pragma once

#include "engine/collision/shape/ni_bisection_solver.h"
#include "engine/collision/shape/ni_shape_helpers.h"

// The first contact of a shape moving against a triangle, found on a gap
// g(t) = squared distance - squared radius. Gap holds the triangle, the
// relative velocity and the squared radius, and each evaluation leaves the
// triangle's (s, t) of the nearest point in it. Touching at the start gives
// time zero; otherwise a slow relative motion, or one kRecedes finds moving
// away, gives no contact, and the first root over the step gives the time. The
// point lies on the triangle; the triangle's normal is its face normal and
// the shape's the opposite.
template <class Gap, class Recedes>
bool FindTriangleContact(float fStep, Gap& kGap, const NiVec3& kTriangleVelocity, Recedes&& kRecedes,
                         float& fTime, NiVec3& kPoint, bool bCalcNormals, NiVec3& kNormalShape,
                         NiVec3& kNormalTriangle)
{
    const float fG0 = Gap::Evaluate(0.0f, &kGap);
    if (fG0 <= 0.0f) {
        fTime = 0.0f;
        kPoint = kGap.m_kTriangle.PointAt(kGap.m_fS, kGap.m_fT);
    } else {
        if (kGap.m_kRelativeVelocity.SqrLength() <= NiShapeHelpers::kTolerance || kRecedes())
            return false;
        const NiBisectionSolver kSolver(Gap::Evaluate, 4, 4, &kGap);
        const float fG1 = Gap::Evaluate(fStep, &kGap);
        float fRoot = fStep;
        if (!kSolver.FindRoot(0.0f, fG0, fStep, fG1, fRoot))
            return false;
        fTime = fRoot;
        kPoint = kGap.m_kTriangle.PointAt(kGap.m_fS, kGap.m_fT) + fTime * kTriangleVelocity;
    }
    if (bCalcNormals) {
        kNormalTriangle = kGap.m_kTriangle.Normal();
        kNormalShape = -kNormalTriangle;
    }
    return true;
}
