/*
 * Checks the distance solvers for points, segments, triangles and parallelograms in two ways:
 * against brute-force sampling of random shapes, and against cases with a known closed answer.
 * Each shape is turned into a visitor, a callable that feeds sample points to a callback, and
 * SampledMinimum nests two of them to take the smallest squared distance. ExpectBoundedBySampling
 * then compares the solver's value, the sampled value and the distance between the points at the
 * returned parameters. The solvers return squared distances and write their parameters through
 * references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/collision/shape/ni_shape_distance.h"

namespace {

// Sixty steps give 61 points on a segment, 61 * 62 / 2 = 1891 on a triangle and 61 * 61 = 3721 on
// a parallelogram, and the cost of a pair is the product of two such counts.
constexpr int kSamples = 60;

NiVec3 RandomPoint(std::mt19937& kRandom, float fRange)
{
    std::uniform_real_distribution<float> kDist(-fRange, fRange);
    return {kDist(kRandom), kDist(kRandom), kDist(kRandom)};
}

// Dense sampling of both shapes: an upper bound of the true squared distance
// that comes within the sampling step of it.
template <class PointsA, class PointsB>
float SampledMinimum(const PointsA& pointsA, const PointsB& pointsB)
{
    float fBest = INFINITY;
    pointsA([&](const NiVec3& kA) { pointsB([&](const NiVec3& kB) { fBest = std::min(fBest, (kA - kB).SqrLength()); }); });
    return fBest;
}

auto SegmentPoints(const NiSegmentShape& kSegment)
{
    // The shape is captured by copy, so the visitor does not depend on the lifetime of the
    // argument; the other visitors do the same.
    return [kSegment](const auto& visit) {
        for (int i = 0; i <= kSamples; ++i)
            visit(kSegment.PointAt(float(i) / kSamples));
    };
}

auto TrianglePoints(const NiTriangleShape& kTriangle)
{
    return [kTriangle](const auto& visit) {
        for (int i = 0; i <= kSamples; ++i) {
            for (int j = 0; i + j <= kSamples; ++j)
                visit(kTriangle.PointAt(float(i) / kSamples, float(j) / kSamples));
        }
    };
}

// The sample count can be lowered for pairs of surfaces: two full grids would need 3721 * 3721
// pairs, about 13.8 million, while 12 steps need 169 * 169 = 28561.
auto ParallelogramPoints(const NiParallelogramShape& kRect, int iSamples = kSamples)
{
    return [kRect, iSamples](const auto& visit) {
        for (int i = 0; i <= iSamples; ++i) {
            for (int j = 0; j <= iSamples; ++j)
                visit(kRect.PointAt(float(i) / iSamples, float(j) / iSamples));
        }
    };
}

auto SinglePoint(const NiVec3& kPoint)
{
    return [kPoint](const auto& visit) { visit(kPoint); };
}

// The solver's distance is at most the sampled one and no further below it
// than the sampling can miss; the parameters reproduce the distance.
void ExpectBoundedBySampling(float fSolved, float fSampled, float fReproduced, float fSlack = 0.15f)
{
    // Roots are taken so that the tolerances are lengths. A negative solver result would become
    // NaN and fail the comparisons below.
    const float fSolvedLength = std::sqrt(fSolved);
    const float fSampledLength = std::sqrt(fSampled);
    EXPECT_LE(fSolvedLength, fSampledLength + 1e-3f);
    EXPECT_GE(fSolvedLength, fSampledLength - fSlack);
    EXPECT_NEAR(std::sqrt(fReproduced), fSolvedLength, 2e-3f);
}

TEST(ShapeDistance, PointToSegmentAgainstSampling)
{
    std::mt19937 kRandom(7);
    for (int iCase = 0; iCase < 200; ++iCase) {
        const NiVec3 kPoint = RandomPoint(kRandom, 4.0f);
        const NiSegmentShape kSegment{RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f)};
        // Starts outside the valid range, so a solver that fails to write t is caught by the
        // checks below.
        float t = -1.0f;
        const float fDist = NiShapeDistance::PointToSegment(kPoint, kSegment, t);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        ExpectBoundedBySampling(fDist, SampledMinimum(SinglePoint(kPoint), SegmentPoints(kSegment)),
                                (kPoint - kSegment.PointAt(t)).SqrLength());
    }
}

TEST(ShapeDistance, SegmentToSegmentAgainstSampling)
{
    std::mt19937 kRandom(11);
    for (int iCase = 0; iCase < 150; ++iCase) {
        const NiSegmentShape kA{RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f)};
        NiSegmentShape kB{RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f)};
        // Every third case reuses the first direction, scaled by 1.5 in even cases and -0.5 in odd
        // ones. For parallel segments the closest pair need not be unique, so the test checks the
        // distance the parameters give and not their values.
        if (iCase % 3 == 0)
            kB.m_kDirection = kA.m_kDirection * (iCase % 2 ? -0.5f : 1.5f);  // parallel
        float s = -1.0f, t = -1.0f;
        const float fDist = NiShapeDistance::SegmentToSegment(kA, kB, s, t);
        ASSERT_TRUE(s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) << s << " " << t;
        ExpectBoundedBySampling(fDist, SampledMinimum(SegmentPoints(kA), SegmentPoints(kB)),
                                (kA.PointAt(s) - kB.PointAt(t)).SqrLength());
    }
}

TEST(ShapeDistance, PointToTriangleAgainstSampling)
{
    std::mt19937 kRandom(13);
    for (int iCase = 0; iCase < 200; ++iCase) {
        const NiVec3 kPoint = RandomPoint(kRandom, 4.0f);
        const NiTriangleShape kTriangle(RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f),
                                        RandomPoint(kRandom, 3.0f));
        float s = -1.0f, t = -1.0f;
        const float fDist = NiShapeDistance::PointToTriangle(kPoint, kTriangle, s, t);
        ASSERT_TRUE(s >= 0.0f && t >= 0.0f && s + t <= 1.0f + 1e-5f) << s << " " << t;
        ExpectBoundedBySampling(fDist, SampledMinimum(SinglePoint(kPoint), TrianglePoints(kTriangle)),
                                (kPoint - kTriangle.PointAt(s, t)).SqrLength());
    }
}

TEST(ShapeDistance, SegmentToTriangleAgainstSampling)
{
    std::mt19937 kRandom(17);
    for (int iCase = 0; iCase < 60; ++iCase) {
        const NiTriangleShape kTriangle(RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f),
                                        RandomPoint(kRandom, 3.0f));
        NiSegmentShape kSegment{RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f)};
        // Every fourth segment has no component along the triangle's normal, so its line has no
        // single crossing point with the plane and the answer has to come from the edges or from
        // the segment's ends.
        if (iCase % 4 == 0)
            kSegment.m_kDirection = kTriangle.m_kEdge0 * 0.7f + kTriangle.m_kEdge1 * 0.2f;  // parallel to the plane
        float r = -1.0f, s = -1.0f, t = -1.0f;
        const float fDist = NiShapeDistance::SegmentToTriangle(kSegment, kTriangle, r, s, t);
        ASSERT_TRUE(r >= 0.0f && r <= 1.0f && s >= 0.0f && t >= 0.0f && s + t <= 1.0f + 1e-5f);
        ExpectBoundedBySampling(fDist, SampledMinimum(SegmentPoints(kSegment), TrianglePoints(kTriangle)),
                                (kSegment.PointAt(r) - kTriangle.PointAt(s, t)).SqrLength());
    }
}

// The two edges are independent random vectors, so the shape is in general skewed and not a
// rectangle.
NiParallelogramShape RandomRect(std::mt19937& kRandom)
{
    return {RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 2.0f), RandomPoint(kRandom, 2.0f)};
}

TEST(ShapeDistance, ParallelogramSolversAgainstSampling)
{
    std::mt19937 kRandom(19);
    for (int iCase = 0; iCase < 30; ++iCase) {
        const NiParallelogramShape kRect = RandomRect(kRandom);
        const NiVec3 kPoint = RandomPoint(kRandom, 4.0f);
        float s, t, u, a0, a1;
        float fDist = NiShapeDistance::PointToParallelogram(kPoint, kRect, s, t);
        ExpectBoundedBySampling(fDist, SampledMinimum(SinglePoint(kPoint), ParallelogramPoints(kRect)),
                                (kPoint - kRect.PointAt(s, t)).SqrLength());

        NiSegmentShape kSegment{RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f)};
        if (iCase % 4 == 0)
            kSegment.m_kDirection = kRect.m_kEdge0 * 0.5f - kRect.m_kEdge1;  // parallel to the plane
        fDist = NiShapeDistance::SegmentToParallelogram(kSegment, kRect, u, s, t);
        ASSERT_TRUE(u >= 0 && u <= 1 && s >= 0 && s <= 1 && t >= 0 && t <= 1);
        ExpectBoundedBySampling(fDist, SampledMinimum(SegmentPoints(kSegment), ParallelogramPoints(kRect)),
                                (kSegment.PointAt(u) - kRect.PointAt(s, t)).SqrLength());

        const NiParallelogramShape kOther = RandomRect(kRandom);
        // Parameters come in the order of the shapes: a0 and a1 belong to kRect, s and t to
        // kOther. In the triangle call below, s and t belong to the triangle, which is why their
        // sum is checked there.
        fDist = NiShapeDistance::ParallelogramToParallelogram(kRect, kOther, a0, a1, s, t);
        // Edges are at most 2 * sqrt(3) = 3.46 long, so 12 steps are up to 0.29 wide. Being half a
        // step off along four edges adds up to about 0.58, which the slack of 0.6 covers.
        ExpectBoundedBySampling(fDist, SampledMinimum(ParallelogramPoints(kRect, 12), ParallelogramPoints(kOther, 12)),
                                (kRect.PointAt(a0, a1) - kOther.PointAt(s, t)).SqrLength(), 0.6f);

        const NiTriangleShape kTriangle(RandomPoint(kRandom, 3.0f), RandomPoint(kRandom, 3.0f),
                                        RandomPoint(kRandom, 3.0f));
        fDist = NiShapeDistance::TriangleToParallelogram(kTriangle, kRect, s, t, a0, a1);
        ASSERT_TRUE(s >= 0 && t >= 0 && s + t <= 1.0f + 1e-5f);
        ExpectBoundedBySampling(fDist, SampledMinimum(TrianglePoints(kTriangle), ParallelogramPoints(kRect, 12)),
                                (kTriangle.PointAt(s, t) - kRect.PointAt(a0, a1)).SqrLength(), 0.6f);
    }
}

TEST(ShapeDistance, ClosedFormCases)
{
    const NiTriangleShape kTriangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0});
    float r, s, t;
    // Above the interior: the squared height and the foot point's parameters.
    EXPECT_FLOAT_EQ(NiShapeDistance::PointToTriangle({1, 2, 3}, kTriangle, s, t), 9.0f);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // Beyond a vertex.
    EXPECT_FLOAT_EQ(NiShapeDistance::PointToTriangle({-1, -1, 0}, kTriangle, s, t), 2.0f);
    EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    // Beyond the long edge.
    EXPECT_FLOAT_EQ(NiShapeDistance::PointToTriangle({3, 3, 0}, kTriangle, s, t), 2.0f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    // A segment parallel to the plane hovering over the first edge: t = 0.
    EXPECT_FLOAT_EQ(NiShapeDistance::SegmentToTriangle({{1, 0, 2}, {2, 0, 0}}, kTriangle, r, s, t), 4.0f);
    // The segment starts at (1, 0, 2) and runs by (2, 0, 0). All its points are equally near, so r
    // and s have no single right value and only t is checked.
    EXPECT_FLOAT_EQ(t, 0.0f);
    // A segment piercing the triangle.
    EXPECT_NEAR(NiShapeDistance::SegmentToTriangle({{1, 1, -1}, {0, 0, 2}}, kTriangle, r, s, t), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(r, 0.5f);
    // A degenerate triangle (all points on a line) measures to its extent.
    const NiTriangleShape kFlat({0, 0, 0}, {2, 0, 0}, {4, 0, 0});
    // Edges (2, 0, 0) and (4, 0, 0) have a zero cross product, so there is no normal to project
    // along; the nearest point is the end at (4, 0, 0), and 1 + 1 = 2.
    EXPECT_NEAR(NiShapeDistance::PointToTriangle({5, 1, 0}, kFlat, s, t), 2.0f, 1e-5f);
    // Crossing and collinear segments.
    EXPECT_NEAR(NiShapeDistance::SegmentToSegment({{-1, 0, 0}, {2, 0, 0}}, {{0, -1, 1}, {0, 2, 0}}, s, t), 1.0f,
                1e-6f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_NEAR(NiShapeDistance::SegmentToSegment({{0, 0, 0}, {1, 0, 0}}, {{3, 0, 0}, {1, 0, 0}}, s, t), 4.0f,
                1e-6f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    // A zero-length segment is a point.
    EXPECT_NEAR(NiShapeDistance::SegmentToSegment({{0, 0, 0}, {0, 0, 0}}, {{1, -1, 0}, {0, 2, 0}}, s, t), 1.0f,
                1e-6f);
}

}  // namespace
