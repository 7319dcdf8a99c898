/*
 * Turns the loose vertices of a portal's geometry into an ordered polygon. CollectWorldVertices
 * yields world-space points; BuildPortalPolygon thins them, takes a normal from the first three
 * left and sorts the others around the first. No state is kept between calls.
 */
#include "game/world/dungeon/portal_polygon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

namespace {

float LengthSquared(const NiVec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

NiVec3 Cross(const NiVec3& a, const NiVec3& b) {
    return NiVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Dot(const NiVec3& a, const NiVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

NiVec3 Minus(const NiVec3& a, const NiVec3& b) { return NiVec3(a.x - b.x, a.y - b.y, a.z - b.z); }

// Needs at least one point, because points[0] seeds the box; BuildPortalPolygon returns early on
// an empty list.
std::vector<NiVec3> RemoveDuplicates(const std::vector<NiVec3>& points) {
    NiVec3 low = points[0];
    NiVec3 high = points[0];
    for (const NiVec3& p : points) {
        low = NiVec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = NiVec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    // Both sides are squared, so 1e-10 means 1e-5 of the diagonal: with a diagonal of 1000 units,
    // points closer than 0.01 merge.
    const float limit = 1e-10f * LengthSquared(Minus(high, low));
    std::vector<NiVec3> kept;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        bool duplicate = false;
        for (std::size_t j = i + 1; j < points.size() && !duplicate; ++j) {
            duplicate = LengthSquared(Minus(points[j], points[i])) < limit;
        }
        if (!duplicate) kept.push_back(points[i]);
    }
    kept.push_back(points.back());
    return kept;
}

// A bubble sort by angle with point 0 as the fixed pivot. It needs at least three points; with
// none, count - 1 would wrap around.
void SortPolygonVertices(std::vector<NiVec3>& points, const NiVec3& normal) {
    const std::size_t count = points.size();
    for (std::size_t last = count - 1; last >= 2; --last) {
        for (std::size_t j = 1; j + 1 <= last; ++j) {
            const NiVec3 a = Minus(points[j + 1], points[0]);
            const NiVec3 b = Minus(points[j], points[0]);
            // With normal (0,0,1) and p0 at the origin, (1,0,0) followed by (0,1,0) gives -1 and
            // stays; the reverse order gives +1 and is swapped.
            if (Dot(Cross(a, b), normal) > 0.0f) std::swap(points[j], points[j + 1]);
        }
    }
}

}  // namespace

std::vector<NiVec3> BuildPortalPolygon(std::vector<NiVec3> points) {
    if (points.empty()) return points;
    std::vector<NiVec3> polygon = RemoveDuplicates(points);
    if (polygon.size() < 3) return polygon;
    NiVec3 normal = Cross(Minus(polygon[1], polygon[0]), Minus(polygon[2], polygon[1]));
    const float length = std::sqrt(LengthSquared(normal));
    // If the first three points lie on one line the normal stays zero, the dot products are 0 and
    // the sort leaves the order alone.
    if (length > 0.0f) normal = NiVec3(normal.x / length, normal.y / length, normal.z / length);
    SortPolygonVertices(polygon, normal);
    return polygon;
}

std::vector<NiVec3> CollectWorldVertices(const NiGeometry& geometry) {
    std::vector<NiVec3> points;
    const NiGeometryData* data = geometry.GetModelData();
    // Geometry without vertices yields an empty list, which BuildPortalPolygon hands back
    // unchanged.
    if (data == nullptr || data->GetVertices() == nullptr) return points;
    const NiXform world = geometry.GetWorldTransform();
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) points.push_back(world.Apply(data->GetVertices()[i]));
    return points;
}
