/*
 * Builds a flat, evenly divided parallelogram as one triangle shape. Positions and texture
 * coordinates are filled row by row, then the index list joins neighbouring rows, and
 * CreateTriShape receives the finished arrays.
 */
#include "game/environment/water/grid_shape.h"

#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/world/scene/scene_helpers.h"

NiTriShape* CreateGridShape(const NiVec3& p0, const NiPoint2& t0, const NiVec3& p1, const NiPoint2& t1,
                            const NiVec3& p2, const NiPoint2& t2, int a, int b) {
    // a and b count the inner grid lines, so 0 is valid and gives a single cell. The vertex limit
    // keeps each index within 16 bits.
    if (a < 0 || b < 0 || (a + 2) * (b + 2) > 65535) return nullptr;
    const int row = a + 2;
    const int rows = b + 2;
    std::vector<NiVec3> vertices;
    std::vector<NiPoint2> coordinates;
    for (int j = 0; j < rows; ++j) {
        // Dividing by b + 1 makes the first row 0 and the last exactly 1, and cannot divide by
        // zero because b is at least 0. With b = 1 the rows lie at 0, 0.5 and 1.
        const float s = static_cast<float>(j) / static_cast<float>(b + 1);
        for (int i = 0; i < row; ++i) {
            const float r = static_cast<float>(i) / static_cast<float>(a + 1);
            vertices.push_back(p0 + (p1 - p0) * r + (p2 - p0) * s);
            coordinates.push_back(NiPoint2{t0.u + (t1.u - t0.u) * r + (t2.u - t0.u) * s,
                                           t0.v + (t1.v - t0.v) * r + (t2.v - t0.v) * s});
        }
    }
    std::vector<NiRGBA> colours(vertices.size(), NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    // A flat grid: every triangle (k, k + 1, k + row + 1) has the same normal.
    NiVec3 normal = (p1 - p0).Cross(p2 - p0);
    const float length = normal.Length();
    // Parallel or zero-length edges give a zero cross product; the normal then stays zero instead
    // of being divided by 0.
    if (length > 0.0f) normal = normal / length;
    std::vector<NiVec3> normals(vertices.size(), normal);
    std::vector<std::uint16_t> triangles;
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < row; ++i) {
            const auto k = static_cast<std::uint16_t>(j * row + i);
            const auto r = static_cast<std::uint16_t>(row);
            // Both triangles share the diagonal from k to k + row + 1 and wind the same way. With
            // a = 1 a row has 3 vertices, so the first cell gives (0, 1, 4) and (0, 4, 3).
            triangles.insert(triangles.end(), {k, static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + r + 1)});
            triangles.insert(triangles.end(), {k, static_cast<std::uint16_t>(k + r + 1), static_cast<std::uint16_t>(k + r)});
        }
    }
    NiTriShape* shape = CreateTriShape(static_cast<std::uint16_t>(vertices.size()), vertices.data(), normals.data(),
                                       colours.data(), coordinates.data(),
                                       static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
    return shape;
}
