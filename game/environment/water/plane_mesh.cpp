/*
 * Builds a named grid mesh over a parallelogram, with indices small enough for 16-bit counts.
 * Vertices are laid out row by row, cells are split into triangles, and the normals are then
 * gathered from those triangles, so the index list must be complete before the normal pass starts.
 */
#include "game/environment/water/plane_mesh.h"

#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/world/scene/scene_helpers.h"

NiTriShape* CreatePlaneMesh(const NiVec3& p0, const NiPoint2& t0, const NiVec3& p1, const NiPoint2& t1,
                            const NiVec3& p2, const NiPoint2& t2, int c, int r) {
    if (c < 0 || r < 0) return nullptr;
    const long columns = c + 2;
    const long rows = r + 2;
    // Six indices per cell make the second limit the tighter one. With c = r = 103 there are 10816
    // cells and 64896 indices, which fit; with 104 there are 11025 cells and 66150 indices,
    // refused although the 11236 vertices would fit.
    if (columns * rows > 65535 || 6 * (c + 1L) * (r + 1L) > 65535) return nullptr;
    std::vector<NiVec3> vertices;
    std::vector<NiPoint2> coordinates;
    for (long j = 0; j < rows; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(r + 1);
        // The row's start is found once along p2, and the columns then step from it along p1;
        // texture coordinates follow the same two steps.
        const NiVec3 rowStart = p0 + (p2 - p0) * v;
        const NiPoint2 rowCoordinate{t0.u + (t2.u - t0.u) * v, t0.v + (t2.v - t0.v) * v};
        for (long i = 0; i < columns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(c + 1);
            vertices.push_back(rowStart + (p1 - p0) * u);
            coordinates.push_back(NiPoint2{rowCoordinate.u + (t1.u - t0.u) * u, rowCoordinate.v + (t1.v - t0.v) * u});
        }
    }
    const std::vector<NiRGBA> colours(vertices.size(), NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<std::uint16_t> triangles;
    for (long j = 0; j + 1 < rows; ++j) {
        for (long i = 0; i + 1 < columns; ++i) {
            const auto a = static_cast<std::uint16_t>(j * columns + i);
            const auto b = static_cast<std::uint16_t>(a + columns + 1);
            const auto below = static_cast<std::uint16_t>(a + columns);
            // Both triangles run from a to the opposite corner b, so their normals point the same
            // way. With c = 1 the first cell is (0, 1, 4) and (0, 4, 3).
            triangles.insert(triangles.end(), {a, static_cast<std::uint16_t>(a + 1), b, a, b, below});
        }
    }
    std::vector<NiVec3> normals(vertices.size(), NiVec3{0.0f, 0.0f, 0.0f});
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const NiVec3& a = vertices[triangles[t]];
        // The cross product is left unnormalised, so a larger triangle weighs more in the sum at
        // its vertices.
        const NiVec3 face = (vertices[triangles[t + 1]] - a).Cross(vertices[triangles[t + 2]] - a);
        for (std::size_t k = 0; k < 3; ++k) normals[triangles[t + k]] = normals[triangles[t + k]] + face;
    }
    for (NiVec3& normal : normals) {
        const float length = normal.Length();
        // A degenerate grid sums to zero, and its normals stay zero rather than being divided by
        // 0.
        if (length > 0.0f) normal = normal / length;
    }
    NiTriShape* shape = CreateTriShape(static_cast<std::uint16_t>(vertices.size()), vertices.data(), normals.data(),
                                       colours.data(), coordinates.data(),
                                       static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
    if (shape != nullptr) shape->SetName("Plane NiTriShape");
    return shape;
}
