/*
 * Checks the distance solvers that involve parallelepipeds, first against grid sampling of random
 * shapes and then against cases with known answers. GridOf turns a shape into a visitor of its
 * grid points, and SampledDistance nests two visitors to find the smallest squared distance. The
 * solver's value must not exceed the sampled one, and the points at its parameters must reproduce
 * it unless it is 0. All values compared are squared distances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/collision/shape/ni_shape_distance.h"

namespace {

// The smallest squared distance over a dense grid of both shapes' points: an
// upper bound of the true distance that the solvers must not exceed, and
// that they approach within the grid's spacing.
template <class PointsA, class PointsB>
float SampledDistance(PointsA&& kA, PointsB&& kB)
{
    float fBest = 3.4e38f;
    kA([&](const NiVec3& kPointA) { kB([&](const NiVec3& kPointB) { fBest = std::min(fBest, (kPointA - kPointB).SqrLength()); }); });
    return fBest;
}

// Eight steps give 81 points on a parallelogram, 45 on a triangle and 729 in a parallelepiped. Two
// parallelepipeds already need 729 * 729 = 531441 pairs per case, so raising this number is
// costly.
constexpr int kSteps = 8;

auto GridOf(const NiParallelogramShape& kRect)
{
    return [kRect](auto&& kVisit) {
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j)
                kVisit(kRect.PointAt(float(i) / kSteps, float(j) / kSteps));
    };
}

auto GridOf(const NiTriangleShape& kTriangle)
{
    return [kTriangle](auto&& kVisit) {
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; i + j <= kSteps; ++j)
                kVisit(kTriangle.PointAt(float(i) / kSteps, float(j) / kSteps));
    };
}

auto GridOf(const NiParallelepipedShape& kBox)
{
    return [kBox](auto&& kVisit) {
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j)
                for (int k = 0; k <= kSteps; ++k)
                    kVisit(kBox.PointAt(float(i) / kSteps, float(j) / kSteps, float(k) / kSteps));
    };
}

NiVec3 RandomVector(std::mt19937& kRandom, float fSpread)
{
    std::uniform_real_distribution<float> kCoord(-fSpread, fSpread);
    return {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)};
}

NiParallelepipedShape RandomBox(std::mt19937& kRandom)
{
    return {RandomVector(kRandom, 3.0f), RandomVector(kRandom, 1.5f), RandomVector(kRandom, 1.5f),
            RandomVector(kRandom, 1.5f)};
}

// Limits the solver from both sides. Points that lie on the shapes cannot be closer than the true
// distance, so agreement with fReported rules out a value that is too small, while fSampled limits
// how large it may be. The last tolerance grows with the value, as the rounding error of a squared
// distance does.
void ExpectBoundedBySampling(float fSolver, float fSampled, float fReported, int iCase)
{
    EXPECT_GE(fSolver, 0.0f) << iCase;
    EXPECT_LE(fSolver, fSampled + 1e-3f) << iCase;
    // The grid point nearest the true closest points is at most one cell away.
    EXPECT_NEAR(fReported, fSolver, 1e-3f + 1e-3f * fSolver) << iCase;
}

TEST(SolidDistance, ParallelogramToParallelepipedBoundedBySampling)
{
    std::mt19937 kRandom(5);
    for (int iCase = 0; iCase < 60; ++iCase) {
        const NiParallelogramShape kRect{RandomVector(kRandom, 3.0f), RandomVector(kRandom, 2.0f),
                                         RandomVector(kRandom, 2.0f)};
        const NiParallelepipedShape kBox = RandomBox(kRandom);
        float r0, r1, s, t, u;
        const float fDist = NiShapeDistance::ParallelogramToParallelepiped(kRect, kBox, r0, r1, s, t, u);
        for (float f : {r0, r1, s, t, u}) {
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
        }
        const float fReported = (kRect.PointAt(r0, r1) - kBox.PointAt(s, t, u)).SqrLength();
        // A result of exactly 0 means overlap, where the parameters are not required to name a
        // shared point, so 0 is passed in place of the reported distance.
        ExpectBoundedBySampling(fDist, SampledDistance(GridOf(kRect), GridOf(kBox)), fDist == 0.0f ? 0.0f : fReported,
                                iCase);
    }
}

TEST(SolidDistance, TriangleToParallelepipedBoundedBySampling)
{
    std::mt19937 kRandom(6);
    for (int iCase = 0; iCase < 60; ++iCase) {
        const NiTriangleShape kTriangle(RandomVector(kRandom, 3.0f), RandomVector(kRandom, 3.0f),
                                        RandomVector(kRandom, 3.0f));
        const NiParallelepipedShape kBox = RandomBox(kRandom);
        float s, t, u0, u1, u2;
        const float fDist = NiShapeDistance::TriangleToParallelepiped(kTriangle, kBox, s, t, u0, u1, u2);
        const float fReported = (kTriangle.PointAt(s, t) - kBox.PointAt(u0, u1, u2)).SqrLength();
        ExpectBoundedBySampling(fDist, SampledDistance(GridOf(kTriangle), GridOf(kBox)),
                                fDist == 0.0f ? 0.0f : fReported, iCase);
    }
}

TEST(SolidDistance, ParallelepipedToParallelepipedBoundedBySampling)
{
    std::mt19937 kRandom(8);
    for (int iCase = 0; iCase < 30; ++iCase) {
        const NiParallelepipedShape kA = RandomBox(kRandom);
        const NiParallelepipedShape kB = RandomBox(kRandom);
        float a0, a1, a2, b0, b1, b2;
        const float fDist = NiShapeDistance::ParallelepipedToParallelepiped(kA, kB, a0, a1, a2, b0, b1, b2);
        const float fReported = (kA.PointAt(a0, a1, a2) - kB.PointAt(b0, b1, b2)).SqrLength();
        ExpectBoundedBySampling(fDist, SampledDistance(GridOf(kA), GridOf(kB)), fDist == 0.0f ? 0.0f : fReported,
                                iCase);
    }
}

TEST(SolidDistance, CasesTable)
{
    const NiParallelepipedShape kUnit{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // m_fExpected is a squared distance: the parallelogram at z = 3 lies 2 above the cube's top
    // and gives 4, and the point (2, 2, 2) is off the corner by 1 on each axis and gives 3.
    struct Case {
        const char* m_pcName;
        NiParallelogramShape m_kRect;
        float m_fExpected;
    };
    // In the cutting case the parallelogram spans -1 to 2 in x and y, so its corners and edges all
    // miss the cube and only its interior meets it.
    const Case akCases[] = {
        {"wholly inside", {{0.25f, 0.25f, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}}, 0.0f},
        {"lying on the top face", {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, 0.0f},
        {"parallel above the top face", {{0, 0, 3}, {1, 0, 0}, {0, 1, 0}}, 4.0f},
        {"cutting through, corners outside", {{-1, -1, 0.5f}, {3, 0, 0}, {0, 3, 0}}, 0.0f},
        {"beside an edge", {{2, 2, 0}, {1, 0, 0}, {0, 0, 1}}, 2.0f},
        {"degenerate (a point) off a corner", {{2, 2, 2}, {0, 0, 0}, {0, 0, 0}}, 3.0f},
    };
    for (const Case& kCase : akCases) {
        float r0, r1, s, t, u;
        EXPECT_NEAR(NiShapeDistance::ParallelogramToParallelepiped(kCase.m_kRect, kUnit, r0, r1, s, t, u),
                    kCase.m_fExpected, 1e-5f)
            << kCase.m_pcName;
    }
    float a0, a1, a2, b0, b1, b2;
    EXPECT_EQ(NiShapeDistance::ParallelepipedToParallelepiped(kUnit, kUnit, a0, a1, a2, b0, b1, b2), 0.0f);
    // The inner cube spans 0.4 to 0.6 and touches no face of the outer one; comparing faces alone
    // would give 0.4 * 0.4 = 0.16. Both argument orders are tried because either shape may be the
    // container.
    const NiParallelepipedShape kInside{{0.4f, 0.4f, 0.4f}, {0.2f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.2f}};
    EXPECT_EQ(NiShapeDistance::ParallelepipedToParallelepiped(kUnit, kInside, a0, a1, a2, b0, b1, b2), 0.0f);
    EXPECT_EQ(NiShapeDistance::ParallelepipedToParallelepiped(kInside, kUnit, a0, a1, a2, b0, b1, b2), 0.0f);
    const NiParallelepipedShape kApart{{3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_NEAR(NiShapeDistance::ParallelepipedToParallelepiped(kUnit, kApart, a0, a1, a2, b0, b1, b2), 4.0f, 1e-5f);
    // A zero third edge leaves a solid without volume. The gap in x from 1 to 3 is unchanged, so
    // the answer is still 4.
    const NiParallelepipedShape kFlat{{3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    EXPECT_NEAR(NiShapeDistance::ParallelepipedToParallelepiped(kUnit, kFlat, a0, a1, a2, b0, b1, b2), 4.0f, 1e-5f);
}

}  // namespace
