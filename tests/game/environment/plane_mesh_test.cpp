// The grid plane mesh: its counts, corners, texture corners and normals.
#include <gtest/gtest.h>

#include "engine/core/object/object_ref.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/environment/water/plane_mesh.h"

namespace {

// The plane spans 100 along x and 50 along y from kP0. The texture's v runs from 1 at kP0 down to
// 0 at kP2.
const NiVec3 kP0{0.0f, 0.0f, 0.0f};
const NiVec3 kP1{100.0f, 0.0f, 0.0f};
const NiVec3 kP2{0.0f, 50.0f, 0.0f};
const NiPoint2 kT0{0.0f, 1.0f};
const NiPoint2 kT1{1.0f, 1.0f};
const NiPoint2 kT2{0.0f, 0.0f};

// Divisions are the lines between the edges, so c and r give (c + 2) × (r + 2) vertices and 2 × (c
// + 1) × (r + 1) triangles: 3 and 5 give 5 × 7 = 35 and 2 × 4 × 6 = 48.
TEST(PlaneMesh, CountsFollowTheDivisionsAndOverfullGridsAreRefused) {
    const struct {
        int c, r;
        std::uint16_t vertices, triangles;
    } cases[] = {{0, 0, 4, 2}, {1, 0, 6, 4}, {18, 18, 400, 722}, {3, 5, 35, 48}};
    for (const auto& c : cases) {
        ObjectRef<NiTriShape> shape = CreatePlaneMesh(kP0, kT0, kP1, kT1, kP2, kT2, c.c, c.r);
        ASSERT_NE(shape, nullptr) << c.c << " x " << c.r;
        EXPECT_STREQ(shape->GetName(), "Plane NiTriShape");
        const auto* data = static_cast<const NiTriShapeData*>(shape->GetModelData());
        EXPECT_EQ(data->GetVertexCount(), c.vertices) << c.c << " x " << c.r;
        EXPECT_EQ(data->GetTriangleCount(), c.triangles) << c.c << " x " << c.r;
    }
    // 302 × 302 = 91204 vertices do not fit a 16-bit index, so no mesh comes back.
    EXPECT_EQ(CreatePlaneMesh(kP0, kT0, kP1, kT1, kP2, kT2, 300, 300), nullptr);
}

TEST(PlaneMesh, CornersTextureCornersAndNormals) {
    ObjectRef<NiTriShape> shape = CreatePlaneMesh(kP0, kT0, kP1, kT1, kP2, kT2, 2, 3);
    ASSERT_NE(shape, nullptr);
    const auto* data = static_cast<const NiTriShapeData*>(shape->GetModelData());
    // Two divisions make 4 columns, and three make 5 rows, so last is 19. Vertices run along kP0
    // to kP1 first, which puts kP2 at index 16.
    const int columns = 4;
    const int last = data->GetVertexCount() - 1;
    const struct {
        int index;
        NiVec3 position;
        NiPoint2 coordinate;
    } corners[] = {{0, kP0, kT0},
                   {columns - 1, kP1, kT1},
                   {last - (columns - 1), kP2, kT2},
                   {last, kP1 + kP2 - kP0, {kT1.u + kT2.u - kT0.u, kT1.v + kT2.v - kT0.v}}};
    for (const auto& corner : corners) {
        const NiVec3& p = data->GetVertices()[corner.index];
        EXPECT_NEAR(p.x, corner.position.x, 1e-3f) << corner.index;
        EXPECT_NEAR(p.y, corner.position.y, 1e-3f) << corner.index;
        const NiPoint2& t = data->GetTextureSet(0)[corner.index];
        EXPECT_NEAR(t.u, corner.coordinate.u, 1e-5f) << corner.index;
        EXPECT_NEAR(t.v, corner.coordinate.v, 1e-5f) << corner.index;
    }
    // Exchanging the two edges reverses their cross product and so turns the normals from +z to
    // -z. The divisions stay the same, so both meshes have 20 vertices and one loop covers them.
    ObjectRef<NiTriShape> swapped = CreatePlaneMesh(kP0, kT0, kP2, kT2, kP1, kT1, 2, 3);
    ASSERT_NE(swapped, nullptr);
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) {
        EXPECT_NEAR(data->GetNormals()[i].z, 1.0f, 1e-5f) << i;
        EXPECT_NEAR(swapped->GetModelData()->GetNormals()[i].z, -1.0f, 1e-5f) << i;
    }
}

}  // namespace
