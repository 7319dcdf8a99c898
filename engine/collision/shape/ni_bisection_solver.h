#pragma once

#include <cstdint>

// Finds the first time at which a gap function g(t) (positive while two
// shapes are apart, negative once they overlap) changes sign: a left-first
// search for a bracketing interval, then bisection.
class NiBisectionSolver {
public:
    using GapFunction = float (*)(float fT, void* pvData);

    NiBisectionSolver(GapFunction pfnGap, uint32_t uiLevels, uint32_t uiIterations, void* pvData);

    // Whether an interval with a strict sign change is found within the
    // given number of halving levels.
    bool HasSignChange(uint32_t uiLevel, float fT0, float fG0, float fT1, float fG1) const;
    // The same search, reporting the first (earliest) interval found.
    bool Bracket(uint32_t uiLevel, float fT0, float fG0, float fT1, float fG1, float& fLeft,
                 float& fRight) const;
    // The approximate first root in [t0, t1]; false when no sign change is
    // found. With zero iterations the root is left unwritten.
    bool FindRoot(float fT0, float fG0, float fT1, float fG1, float& fRoot) const;

private:
    GapFunction m_pfnGap;
    uint32_t m_uiLevels;
    uint32_t m_uiIterations;
    void* m_pvData;
};
