/*
 * Builds single grass blades into empty arrays and checks their vertices, triangles, colours and
 * texture coordinates, then checks that flat ground neither drops nor tilts blades. TypeOfShape
 * makes the blade type that both blade tests pass to AddGrassBlade. Blades draw on the shared
 * CrtRand sequence, so the tests seed it with CrtSrand before each blade to get a repeatable
 * result.
 */
#include "game/environment/grass/grass_blades.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/environment/grass/grass_types.h"
#include "game/world/zones/zone_features.h"
#include "platform/runtime/crt_rand.h"

namespace {

// The shape is the second of the whole-number values. The floats are texture edges in texels,
// which AddGrassBlade divides by the texture size.
GrassType TypeOfShape(int iShape)
{
    GrassType kType;
    kType.values = {1, int16_t(iShape), 6, 0, 20, 0, 40, 0, 0};
    kType.floats = {16.0f, 48.0f, 0.0f, 64.0f};  // left, right, tip, base
    return kType;
}

// Without terrain the ground lies at height 0 everywhere.
TEST(GrassBladesTest, EachShapeLaysOutItsVerticesAndTriangles)
{
    // Shapes 7 and 12 must add nothing at all, not even vertices without triangles.
    const struct {
        int iShape;
        size_t uiVertices;
        size_t uiTriangles;
    } akCases[] = {{kGrassCrossedQuads, 8, 4}, {kGrassOpenFan, 5, 4}, {kGrassTuft, 5, 4},
                   {kGrassBentBlade, 6, 4},    {kGrassDroopingBlade, 6, 4}, {7, 0, 0}, {12, 0, 0}};
    const GrassBladeSpot kSpot{100.0f, 50.0f, 0.0f, 0.0f};
    const NiRGBA kColour{0.5f, 0.25f, 1.0f, 0.0f};
    for (const auto& kCase : akCases) {
        GrassArrays kArrays;
        CrtSrand(9);
        // The last two arguments are the texture's width and height. They turn the edges into u
        // from 16 / 64 = 0.25 to 48 / 64 = 0.75 and v up to 64 / 128 = 0.5, the bounds checked
        // below.
        AddGrassBlade(kArrays, TypeOfShape(kCase.iShape), kSpot, 40.0f, 20.0f, 6.0f, kColour, 64.0f, 128.0f);
        ASSERT_EQ(kArrays.kPositions.size(), kCase.uiVertices) << kCase.iShape;
        ASSERT_EQ(kArrays.kTriangles.size(), 3 * kCase.uiTriangles) << kCase.iShape;
        for (uint16_t usIndex : kArrays.kTriangles)
            EXPECT_LT(usIndex, kCase.uiVertices);
        for (size_t v = 0; v < kCase.uiVertices; ++v) {
            EXPECT_EQ(kArrays.kColours[v], kColour);
            EXPECT_GE(kArrays.kTexCoords[v].u, 0.25f);
            EXPECT_LE(kArrays.kTexCoords[v].u, 0.75f);
            EXPECT_LE(kArrays.kTexCoords[v].v, 0.5f);
            // Scene heights grow downwards: a blade rises to -H.
            EXPECT_LE(kArrays.kPositions[v].z, 0.0f);
            EXPECT_GE(kArrays.kPositions[v].z, -40.0f);
        }
    }
}

TEST(GrassBladesTest, CrossedQuadsStandOnAQuarterTurnEachAroundTheSpot)
{
    CrtSrand(4);
    // Repeats the blade's own draw to learn its turn in radians. Seeding again with 4 gives
    // AddGrassBlade the same number, which holds as long as the turn is the first thing it draws.
    const float fTurn = float(CrtRand() % 360) * 0.01745328f;
    CrtSrand(4);
    GrassArrays kArrays;
    AddGrassBlade(kArrays, TypeOfShape(kGrassCrossedQuads), GrassBladeSpot{10.0f, -5.0f, 0.0f, 0.0f}, 40.0f, 20.0f,
                  0.0f, NiRGBA{}, 64.0f, 64.0f);
    const NiVec3* pkAt = kArrays.kPositions.data();
    // A, E, A above, E above, then B, F, B above, F above.
    EXPECT_NEAR(pkAt[0].x, 10.0f + 10.0f * std::cos(fTurn), 1e-3f);
    EXPECT_NEAR(pkAt[0].y, -5.0f + 10.0f * std::sin(fTurn), 1e-3f);
    EXPECT_NEAR(pkAt[1].x, 10.0f - 10.0f * std::cos(fTurn), 1e-3f);
    // B is a quarter turn on from A, and cos(turn + 90 degrees) = -sin(turn), so its x is 10 - 10
    // * sin(turn). The 10 in front of the sine is half the width of 20.
    EXPECT_NEAR(pkAt[4].x, 10.0f - 10.0f * std::sin(fTurn), 1e-3f);
    EXPECT_EQ(pkAt[2].z, -40.0f);
    EXPECT_EQ(pkAt[3].z, -40.0f);
    EXPECT_EQ(pkAt[0].z, 0.0f);
    EXPECT_EQ(kArrays.kTexCoords[0], (NiPoint2{0.25f, 1.0f}));
    EXPECT_EQ(kArrays.kTexCoords[3], (NiPoint2{0.75f, 0.0f}));
    // The second quad repeats the first one's index pattern, raised by its 4 vertices.
    EXPECT_EQ(std::vector<uint16_t>(kArrays.kTriangles.begin(), kArrays.kTriangles.end()),
              (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
}

TEST(GrassBladesTest, FlatGroundKeepsEveryBlade)
{
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(SkipOnSlope(float(i) * 100.0f, 0.0f));
    // On flat ground the alignment must leave the z axis exactly as it is.
    const NiMat3x3 kAlign = GroundAlignMatrix(0.0f, 0.0f);
    // The mesh's z follows the ground's up (scene -z).
    EXPECT_EQ(kAlign.Apply(NiVec3(0.0f, 0.0f, 1.0f)), NiVec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
