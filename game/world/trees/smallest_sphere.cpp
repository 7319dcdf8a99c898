#include "game/world/trees/smallest_sphere.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Incremental construction (points in a shuffled order, each outside point
// put on the boundary of a new sphere), in double precision.
struct Vec {
    double x, y, z;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct Ball {
    Vec c{0, 0, 0};
    double r2 = -1.0;  // empty

    bool Holds(Vec p) const { return Dot(p - c, p - c) <= r2 * (1.0 + 1e-9) + 1e-12; }
};

Ball Through(Vec a) { return {a, 0.0}; }

Ball Through(Vec a, Vec b)
{
    const Vec c = (a + b) * 0.5;
    return {c, Dot(a - c, a - c)};
}

// The circle through three points; the widest pair's sphere when they lie
// on a line.
Ball Through(Vec a, Vec b, Vec c)
{
    const Vec u = b - a, v = c - a, w = Cross(u, v);
    const double fW2 = Dot(w, w);
    if (fW2 < 1e-18 * Dot(u, u) * Dot(v, v) || fW2 == 0.0) {
        Ball k = Through(a, b);
        for (const Ball& o : {Through(a, c), Through(b, c)})
            if (o.r2 > k.r2)
                k = o;
        return k;
    }
    const Vec d = (Cross(w, u) * Dot(v, v) + Cross(v, w) * Dot(u, u)) * (1.0 / (2.0 * fW2));
    return {a + d, Dot(d, d)};
}

// The sphere through four points; the circle of the first three widened to
// the fourth when they lie in a plane.
Ball Through(Vec a, Vec b, Vec c, Vec d)
{
    const Vec u = b - a, v = c - a, w = d - a;
    const double fDet = Dot(u, Cross(v, w));
    if (std::fabs(fDet) < 1e-12 * std::sqrt(Dot(u, u) * Dot(v, v) * Dot(w, w))) {
        Ball k = Through(a, b, c);
        k.r2 = std::max(k.r2, Dot(d - k.c, d - k.c));
        return k;
    }
    const Vec e = (Cross(v, w) * Dot(u, u) + Cross(w, u) * Dot(v, v) + Cross(u, v) * Dot(w, w)) * (1.0 / (2.0 * fDet));
    return {a + e, Dot(e, e)};
}

}  // namespace

NiSphere SmallestSphereAround(const NiVec3* pkPoints, uint32_t uiCount)
{
    if (!pkPoints || uiCount == 0)
        return NiSphere{};
    std::vector<Vec> p(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i)
        p[i] = {pkPoints[i].x, pkPoints[i].y, pkPoints[i].z};
    // A fixed shuffle keeps the result repeatable and the expected work linear.
    uint32_t uiState = 0x9E3779B9u;
    for (uint32_t i = uiCount; i > 1; --i) {
        uiState = uiState * 1664525u + 1013904223u;
        std::swap(p[i - 1], p[(uiState >> 8) % i]);
    }
    Ball k;
    for (uint32_t i = 0; i < uiCount; ++i) {
        if (k.Holds(p[i]))
            continue;
        k = Through(p[i]);
        for (uint32_t j = 0; j < i; ++j) {
            if (k.Holds(p[j]))
                continue;
            k = Through(p[i], p[j]);
            for (uint32_t m = 0; m < j; ++m) {
                if (k.Holds(p[m]))
                    continue;
                k = Through(p[i], p[j], p[m]);
                for (uint32_t n = 0; n < m; ++n)
                    if (!k.Holds(p[n]))
                        k = Through(p[i], p[j], p[m], p[n]);
            }
        }
    }
    return NiSphere(NiVec3(float(k.c.x), float(k.c.y), float(k.c.z)), float(std::sqrt(std::max(k.r2, 0.0))));
}
