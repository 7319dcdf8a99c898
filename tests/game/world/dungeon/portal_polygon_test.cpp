/*
 * Tests BuildPortalPolygon, which takes loose points of one plane and returns them as an ordered
 * outline. Random convex polygons are made in plane coordinates, lifted into 3D for the builder
 * and sent flat to scipy, so both answers can be compared as cycles of point indices. A second
 * test feeds small hand-written inputs and checks only how many points come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "game/world/dungeon/portal_polygon.h"
#include "tests/support/python_runner.h"

namespace {

// A convex polygon: points on an ellipse in the plane through origin spanned
// by e1 and e2, given to the builder in shuffled order.
struct Polygon {
    std::vector<double> u;
    std::vector<double> v;
    std::vector<NiVec3> points;
};

Polygon MakePolygon(std::mt19937& random, const NiVec3& origin, const NiVec3& e1, const NiVec3& e2) {
    std::uniform_int_distribution<int> count(3, 12);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    Polygon polygon;
    const int n = count(random);
    std::vector<double> angles;
    // Redraws any angle within 0.2 of an accepted one, so near-identical points do not blur the
    // order. The loop can finish: at most 11 accepted angles block 11 * 0.4 = 4.4 of the 6.28
    // available.
    while (static_cast<int>(angles.size()) < n) {
        const double a = angle(random);
        if (std::none_of(angles.begin(), angles.end(), [a](double b) { return std::fabs(a - b) < 0.2; })) {
            angles.push_back(a);
        }
    }
    // Angles stay in the order drawn, which is what shuffles the points. Entry k of u, v and
    // points must describe the same point, since scipy's indices are compared with indices into
    // points.
    for (double a : angles) {
        const double u = 300.0 * std::cos(a);
        const double v = 120.0 * std::sin(a);
        polygon.u.push_back(u);
        polygon.v.push_back(v);
        polygon.points.push_back(origin + e1 * static_cast<float>(u) + e2 * static_cast<float>(v));
    }
    return polygon;
}

// Returns points.size() when nothing matches, an index no hull contains, so a point the builder
// invented makes the comparison fail.
std::size_t IndexOf(const Polygon& polygon, const NiVec3& point) {
    for (std::size_t i = 0; i < polygon.points.size(); ++i) {
        if ((polygon.points[i] - point).Length() < 1e-3f) return i;
    }
    return polygon.points.size();
}

// Equal cyclic sequences up to rotation and direction.
bool SameCycle(std::vector<int> a, const std::vector<int>& b) {
    // Each pass rotates a full turn, leaving a as it began, then reverses it for the other
    // direction. {0,1,2,3} matches {2,1,0,3} in the second pass. Two empty sequences give false.
    if (a.size() != b.size()) return false;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t r = 0; r < a.size(); ++r) {
            std::rotate(a.begin(), a.begin() + 1, a.end());
            if (a == b) return true;
        }
        std::reverse(a.begin(), a.end());
    }
    return false;
}

}  // namespace

// The polygon of shuffled convex points, in tilted planes, against the hull
// order scipy's ConvexHull gives for the same points.
TEST(PortalPolygonTest, OrderMatchesTheConvexHull) {
    std::mt19937 random(7);
    std::vector<Polygon> polygons;
    std::vector<std::vector<double>> rows;
    // Origin and two perpendicular unit axes per plane, so the 3D outline has the same shape as
    // the u, v one. The second lies far out, where floats are coarse.
    const NiVec3 frames[][3] = {
        {{1000, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{32000, 31000, -16100}, {0.6f, 0.8f, 0}, {0, 0, 1}},
        {{-50, 20, 10}, {0.48f, 0.64f, 0.6f}, {-0.8f, 0.6f, 0}},
    };
    for (int i = 0; i < 30; ++i) {
        const auto& frame = frames[i % 3];
        Polygon polygon = MakePolygon(random, frame[0], frame[1], frame[2]);
        std::vector<double> row;
        for (std::size_t k = 0; k < polygon.u.size(); ++k) row.insert(row.end(), {polygon.u[k], polygon.v[k]});
        rows.push_back(row);
        polygons.push_back(polygon);
    }
    const auto hulls = RunPythonReference(R"(
import sys
import numpy as np
from scipy.spatial import ConvexHull
for line in open(sys.argv[1]):
    values = np.array(list(map(float, line.split()))).reshape(-1, 2)
    print(" ".join(str(i) for i in ConvexHull(values).vertices))
)", rows);
    // Must stop the test here, because the loop below indexes hulls by polygon.
    ASSERT_EQ(hulls.size(), polygons.size()) << "python3-scipy is needed for this test";
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const std::vector<NiVec3> built = BuildPortalPolygon(polygons[i].points);
        std::vector<int> order;
        for (const NiVec3& p : built) order.push_back(static_cast<int>(IndexOf(polygons[i], p)));
        std::vector<int> hull(hulls[i].begin(), hulls[i].end());
        EXPECT_TRUE(SameCycle(order, hull)) << "polygon " << i;
    }
}

TEST(PortalPolygonTest, RepeatedPointsCountOnce) {
    const NiVec3 a(0, 0, 0), b(100, 0, 0), c(100, 100, 0), d(0, 100, 0);
    const NiVec3 nearlyB(100.0f + 1e-6f, 0, 0);
    struct Case {
        std::vector<NiVec3> points;
        std::size_t expected;
    };
    const Case cases[] = {
        {{a, b, c, d}, 4},
        {{a, b, c, b, d}, 4},
        {{a, nearlyB, b, c, d}, 4},
        {{a, b}, 2},
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildPortalPolygon(c.points).size(), c.expected) << c.points.size();
}
