/*
 * Locates a sign change of the gap function by recursive halving, then narrows it by bisection.
 * FindRoot calls Bracket only when the end value is not negative; otherwise the whole interval
 * already serves as the bracket. The callback receives the stored data pointer on each evaluation.
 */
#include "engine/collision/shape/ni_bisection_solver.h"

#include <cmath>

#include "engine/collision/shape/ni_shape_helpers.h"

using NiShapeHelpers::kTolerance;

NiBisectionSolver::NiBisectionSolver(GapFunction pfnGap, uint32_t uiLevels, uint32_t uiIterations,
                                     void* pvData)
    : m_pfnGap(pfnGap), m_uiLevels(uiLevels), m_uiIterations(uiIterations), m_pvData(pvData)
{
}

bool NiBisectionSolver::HasSignChange(uint32_t uiLevel, float fT0, float fG0, float fT1, float fG1) const
{
    float fLeft, fRight;
    return Bracket(uiLevel, fT0, fG0, fT1, fG1, fLeft, fRight);
}

// Level L tests pieces as short as the interval divided by 2^(L-1), and a fruitless search costs
// 2^L - 1 evaluations: 7 for level 3. Briefer overlaps can slip through.
bool NiBisectionSolver::Bracket(uint32_t uiLevel, float fT0, float fG0, float fT1, float fG1,
                                float& fLeft, float& fRight) const
{
    if (uiLevel == 0)
        return false;
    if (fG0 * fG1 < 0.0f) {
        fLeft = fT0;
        fRight = fT1;
        return true;
    }
    const float fMid = (fT0 + fT1) * 0.5f;
    const float fGMid = m_pfnGap(fMid, m_pvData);
    // The left half goes first, and short-circuiting keeps a later bracket from replacing an
    // earlier one.
    return Bracket(uiLevel - 1, fT0, fG0, fMid, fGMid, fLeft, fRight) ||
           Bracket(uiLevel - 1, fMid, fGMid, fT1, fG1, fLeft, fRight);
}

bool NiBisectionSolver::FindRoot(float fT0, float fG0, float fT1, float fG1, float& fRoot) const
{
    float fLeft = fT0;
    float fRight = fT1;
    float fGLeft = fG0;
    // The bracket's left end has the sign of g at t0, so g0 stands for it.
    if (fG1 >= 0.0f && !Bracket(m_uiLevels, fT0, fG0, fT1, fG1, fLeft, fRight))
        return false;
    for (uint32_t i = 0; i < m_uiIterations; ++i) {
        const float fMid = (fLeft + fRight) * 0.5f;
        fRoot = fMid;
        const float fGMid = m_pfnGap(fMid, m_pvData);
        if (std::fabs(fGMid) <= kTolerance)
            return true;
        if (fGLeft * fGMid >= 0.0f) {
            fLeft = fMid;
            fGLeft = fGMid;
        } else {
            fRight = fMid;
        }
    }
    // Running out of iterations still counts as success, with the last midpoint as the root.
    return true;
}
