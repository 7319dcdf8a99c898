#include <gtest/gtest.h>

#include <cmath>

#include "engine/collision/shape/ni_bisection_solver.h"

namespace {

struct Dip {
    float m_fStart;
    float m_fEnd;
    int m_iCalls = 0;
};

// Negative only inside [start, end].
float DipGap(float fT, void* pvData)
{
    auto* pkDip = static_cast<Dip*>(pvData);
    ++pkDip->m_iCalls;
    return (fT >= pkDip->m_fStart && fT <= pkDip->m_fEnd) ? -1.0f : 1.0f;
}

float Linear(float fT, void*) { return 0.6f - fT; }

TEST(BisectionSolver, SignChangeSearchDepth)
{
    // Dips are found when a sample point of the 4-level search falls inside.
    Dip kEighth{0.70f, 0.80f};
    const NiBisectionSolver kFinds(DipGap, 4, 4, &kEighth);
    EXPECT_TRUE(kFinds.HasSignChange(4, 0.0f, 1.0f, 1.0f, 1.0f));
    Dip kSixteenth{0.88f, 0.93f};
    const NiBisectionSolver kMisses(DipGap, 4, 4, &kSixteenth);
    EXPECT_FALSE(kMisses.HasSignChange(4, 0.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(kMisses.HasSignChange(0, 0.0f, 1.0f, 1.0f, -1.0f));
    float fLeft = 0, fRight = 0;
    EXPECT_TRUE(kFinds.Bracket(4, 0.0f, 1.0f, 1.0f, 1.0f, fLeft, fRight));
    EXPECT_FLOAT_EQ(fLeft, 0.5f);
    EXPECT_FLOAT_EQ(fRight, 0.75f);
}

TEST(BisectionSolver, RootsAndTolerance)
{
    const NiBisectionSolver kSolver(Linear, 4, 4, nullptr);
    float fRoot = -1.0f;
    // Negative at the end: bisected over the whole step; the last midpoint.
    ASSERT_TRUE(kSolver.FindRoot(0.0f, 0.6f, 1.0f, -0.4f, fRoot));
    EXPECT_NEAR(fRoot, 0.6f, 1.0f / 16.0f);
    // Stops at once when a midpoint is within the tolerance.
    const NiBisectionSolver kExact(Linear, 4, 4, nullptr);
    ASSERT_TRUE(kExact.FindRoot(0.2f, 0.4f, 1.0f, -0.4f, fRoot));
    EXPECT_FLOAT_EQ(fRoot, 0.6f);
    // No sign change anywhere: no root.
    Dip kNone{2.0f, 3.0f};
    const NiBisectionSolver kApart(DipGap, 4, 4, &kNone);
    EXPECT_FALSE(kApart.FindRoot(0.0f, 1.0f, 1.0f, 1.0f, fRoot));
    // Zero iterations leave the root unwritten.
    const NiBisectionSolver kNoSteps(Linear, 4, 0, nullptr);
    fRoot = 42.0f;
    EXPECT_TRUE(kNoSteps.FindRoot(0.0f, 0.6f, 1.0f, -0.4f, fRoot));
    EXPECT_EQ(fRoot, 42.0f);
}

}  // namespace
