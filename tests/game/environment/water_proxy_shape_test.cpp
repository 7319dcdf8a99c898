// The water surfaces of the compatibility mode: one strip of four vertices
// per quarter cross-section between the banks, inner vertices kept near the
// banks of wide water, bank vertices nearly transparent where the kind
// fades.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/environment/water/zone_water_surfaces.h"
#include "game/world/zones/zone_feature_records.h"

namespace {

// Banks along x from 0 to 1024 (bank point units of 256), `wide` units
// apart in y.
RiverRecord Straight(int kind, int points, std::int16_t wide) {
    RiverRecord record;
    record.kind = kind;
    record.height = 100;
    // Two points lie 4 units apart, 1024 in the world. leftY is not set here; the tests take the
    // left bank to lie at y = 0.
    record.bankPointCount = points;
    for (int i = 0; i < points; ++i) {
        const auto at = static_cast<std::size_t>(i);
        record.leftX[at] = record.rightX[at] = static_cast<std::int16_t>(4 * i);
        record.rightY[at] = wide;
    }
    return record;
}

NiTriShapeData& ShapeData(NiNode& parent) {
    auto* shape = NiDynamicCast<NiTriShape>(parent.GetChildAt(0));
    EXPECT_NE(shape, nullptr);
    EXPECT_STREQ(shape->GetName(), "waterproxy geometry");
    return *static_cast<NiTriShapeData*>(shape->GetModelData());
}

TEST(WaterProxyShape, InnerVerticesAndBankAlphaFollowTheKindAndTheWidth) {
    struct Case {
        const char* what;
        int kind;
        std::int16_t wide;  // units of 256
        float innerY;       // distance of vertex 1 from the left bank
        float bankAlpha, innerAlpha;
    };
    const Case cases[] = {
        {"a wide lake keeps its inner vertices 512 from the banks", kRiverKindLake, 12, 512.0f, 0.1f, 1.0f},
        {"a narrow lake puts them at 35 %", kRiverKindLake, 3, 0.35f * 768.0f, 0.1f, 1.0f},
        {"a wide river keeps 35 %", kRiverKindRiver, 12, 0.35f * 3072.0f, 0.1f, 1.0f},
        {"wide open water is 0.95 opaque", kRiverKindOcean, 12, 512.0f, 0.95f, 0.95f},
        {"deep water is opaque and also keeps 512", kRiverKindDeep, 12, 512.0f, 1.0f, 1.0f},
        {"lava fades at the banks as rivers do", kRiverKindLava, 12, 0.35f * 3072.0f, 0.1f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRef<NiNode> parent = new NiNode;
        ASSERT_EQ(BuildWaterProxyShape(Straight(c.kind, 2, c.wide), parent, 0.0f, 0.0f), 1);
        NiTriShapeData& data = ShapeData(*parent);
        // Two bank points have four quarter steps between them and so five cross-sections of four
        // vertices.
        ASSERT_EQ(data.GetVertexCount(), 20);
        const NiVec3* p = data.GetVertices();
        const float width = 256.0f * static_cast<float>(c.wide);
        // The rows agree with taking the smaller of 35 % and 512 where the kind has that limit: 35
        // % of 3072 is 1075.2, so 512 is used, while 35 % of 768 is 268.8 and stays.
        EXPECT_NEAR(p[1].y, c.innerY, 0.01f);
        // Vertex 2 mirrors vertex 1 from the right bank: 3072 - 512 = 2560 for the wide lake.
        EXPECT_NEAR(p[2].y, width - c.innerY, 0.01f);
        EXPECT_FLOAT_EQ(p[1].z, -100.0f);
        const NiRGBA* colours = data.GetColors();
        // Vertices 0 and 3 stand on the banks, 1 and 2 between them.
        EXPECT_FLOAT_EQ(colours[0].a, c.bankAlpha);
        EXPECT_FLOAT_EQ(colours[3].a, c.bankAlpha);
        EXPECT_FLOAT_EQ(colours[1].a, c.innerAlpha);
        EXPECT_FLOAT_EQ(colours[2].a, c.innerAlpha);
    }
}

TEST(WaterProxyShape, QuarterCrossSectionsCarryTheRunningLengthAndTheCrossDistance) {
    ObjectRef<NiNode> parent = new NiNode;
    ASSERT_EQ(BuildWaterProxyShape(Straight(kRiverKindRiver, 2, 4), parent, 1000.0f, 2000.0f), 1);
    NiTriShapeData& data = ShapeData(*parent);
    ASSERT_EQ(data.GetVertexCount(), 4 * 5);
    // Four vertices across make three quads per step, that is 6 triangles, over 4 steps.
    EXPECT_EQ(data.GetTriangleCount(), 6 * 4);
    const NiVec3* p = data.GetVertices();
    const NiPoint2* uv = data.GetTextures();
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(p[4 * t].x, 1000.0f + 256.0f * static_cast<float>(t));
        EXPECT_FLOAT_EQ(p[4 * t + 3].y, 2000.0f + 1024.0f);
        // Both banks move 256 per quarter step: (256 + 256) x 0.0005.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(uv[4 * t + i].u, 0.256f * static_cast<float>(t));
    }
    // v is the distance from the middle line times 0.001, positive on the left. A bank is 512 away
    // and gives 0.512; an inner vertex at 35 % of the width is 0.15 x 1024 = 153.6 away and gives
    // 0.1536.
    EXPECT_FLOAT_EQ(uv[0].v, 1024.0f * 0.0005f);
    EXPECT_FLOAT_EQ(uv[1].v, 0.15f * 1024.0f * 0.001f);
    EXPECT_FLOAT_EQ(uv[2].v, -0.15f * 1024.0f * 0.001f);
    EXPECT_FLOAT_EQ(uv[3].v, -1024.0f * 0.0005f);
    const std::uint16_t* triangles = data.GetTriList();
    // Indices 0 to 3 are the first cross-section and 4 to 7 the next, so the two triangles join
    // vertices 0 and 1 with 4 and 5.
    const std::uint16_t firstQuad[6] = {0, 1, 4, 1, 5, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(triangles[i], firstQuad[i]);
}

TEST(WaterProxyShape, OneBankPointGivesOneCrossSectionWithoutTriangles) {
    ObjectRef<NiNode> parent = new NiNode;
    ASSERT_EQ(BuildWaterProxyShape(Straight(kRiverKindRiver, 1, 4), parent, 0.0f, 0.0f), 1);
    NiTriShapeData& data = ShapeData(*parent);
    // A single point has no step to divide, so the section itself is kept and no triangle can be
    // formed.
    EXPECT_EQ(data.GetVertexCount(), 4);
    EXPECT_EQ(data.GetTriangleCount(), 0);
}

}  // namespace
