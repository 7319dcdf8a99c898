/*
 * Checks the numbers that ScreenQuad, TexturedRectImage and LookAtRotation produce, reading vertex
 * arrays, properties and matrix entries directly without drawing. The ScreenQuad tests add, turn,
 * fade, grow and clear quads, then look at four vertices per quad: quad n starts at vertex 4 * n.
 * Several look past the quads in use, because capacity, leftover colours and zeroed vertices are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "ui/framework/draw/look_at_rotation.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/screen_quad.h"

namespace {

const NiRGBA kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The cast says which kind of texture pointer is meant, as a bare nullptr has no type to choose a
// constructor by.
ObjectRef<ScreenQuad> MakeQuads(int iCapacity) { return new ScreenQuad(iCapacity, static_cast<NiTexture*>(nullptr)); }

TEST(ScreenQuad, QuadVerticesFollowTheBottomLeftFirstOrder)
{
    auto spQuad = MakeQuads(4);
    // Both rectangles are top, left, bottom, right, so vertex 0 is left 20 and bottom 30, with u
    // 0.5 and v 0.75. The order then runs right-bottom, right-top, left-top.
    spQuad->AddQuad(UIScreenRect{10, 20, 30, 60}, UIFloatRect{0.25f, 0.5f, 0.75f, 1.0f}, kRed);
    const NiVec3* pkP = spQuad->GetPositions();
    const float afExpected[4][2] = {{20, 30}, {60, 30}, {60, 10}, {20, 10}};
    const float afUV[4][2] = {{0.5f, 0.75f}, {1.0f, 0.75f}, {1.0f, 0.25f}, {0.5f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pkP[i].x, afExpected[i][0]) << i;
        EXPECT_EQ(pkP[i].y, afExpected[i][1]) << i;
        EXPECT_EQ(spQuad->GetTextureCoords()[i].u, afUV[i][0]) << i;
        EXPECT_EQ(spQuad->GetTextureCoords()[i].v, afUV[i][1]) << i;
        EXPECT_EQ(spQuad->GetColors()[i], kRed);
    }
    // The next quad's vertices stay at the origin with white colour.
    EXPECT_EQ(spQuad->GetPositions()[4].x, 0.0f);
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(spQuad->GetColors()[4], (NiRGBA{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(spQuad->GetUsedCount(), 1);
}

TEST(ScreenQuad, GrowsByAtLeastSixtyFourQuadsAndKeepsWhatItHad)
{
    auto spQuad = MakeQuads(1);
    spQuad->AddQuad(UIScreenRect{1, 2, 3, 4}, UIFloatRect{}, kRed);
    spQuad->AddQuad(UIScreenRect{5, 6, 7, 8}, UIFloatRect{}, kRed);
    // Both results fit growth by the larger of 64 and the present capacity: 1 + 64 = 65 here, and
    // 100 + 100 = 200 below.
    EXPECT_EQ(spQuad->GetCapacity(), 65);
    EXPECT_EQ(spQuad->GetUsedCount(), 2);
    // The arrays are fetched again after the growth rather than through an older pointer. Vertex 4
    // is the second quad's left-bottom corner, hence x = 6.
    EXPECT_EQ(spQuad->GetPositions()[0].x, 2.0f);
    EXPECT_EQ(spQuad->GetPositions()[4].x, 6.0f);
    EXPECT_EQ(spQuad->GetColors()[0], kRed);

    auto spLarge = MakeQuads(100);
    for (int i = 0; i < 101; ++i)
        spLarge->AddQuad(UIScreenRect{}, UIFloatRect{}, kRed);
    EXPECT_EQ(spLarge->GetCapacity(), 200);
}

// A filtered set that grows keeps drawing filtered.
TEST(ScreenQuad, GrowingKeepsTheFilter)
{
    auto spQuad = MakeQuads(1);
    // The filter is set while there is room for one quad, so the second AddQuad has to carry it
    // through the growth.
    spQuad->SetFilter(1);
    spQuad->AddQuad(UIScreenRect{1, 2, 3, 4}, UIFloatRect{}, kRed);
    spQuad->AddQuad(UIScreenRect{5, 6, 7, 8}, UIFloatRect{}, kRed);
    // Guards the point of the test: without a growth the checks below would say nothing about it.
    ASSERT_GT(spQuad->GetCapacity(), 1);
    auto* pkTexturing =
        static_cast<NiTexturingProperty*>(spQuad->GetGeometry()->FindProperty(NiProperty::TEXTURING));
    ASSERT_NE(pkTexturing, nullptr);
    ASSERT_NE(pkTexturing->GetBaseMap(), nullptr);
    EXPECT_EQ(pkTexturing->GetBaseMap()->m_eFilter, 1u);
    EXPECT_EQ(spQuad->State().filter, 1u);
}

TEST(ScreenQuad, ClearKeepsColoursForQuadsAddedWithoutColour)
{
    auto spQuad = MakeQuads(2);
    spQuad->AddQuad(UIScreenRect{0, 0, 5, 5}, UIFloatRect{}, kRed);
    spQuad->Clear();
    EXPECT_EQ(spQuad->GetUsedCount(), 0);
    EXPECT_EQ(spQuad->GetPositions()[2].x, 0.0f);
    const UIFloatRect kRect{1, 2, 3, 4};
    // This call passes no colour, so the red left by the first quad shows through. Whoever reuses
    // a cleared set must set colours if the old ones are not wanted.
    spQuad->AddQuads(&kRect, &kRect, 1);
    EXPECT_EQ(spQuad->GetColors()[3], kRed);
}

// However the quads were written (one by one past those in use, in runs,
// turned, across a growth), a clear leaves every vertex of the capacity at
// the origin with texture coordinate (0, 0), every time.
TEST(ScreenQuad, ClearZeroesEveryQuadWrittenSinceTheLastClear)
{
    auto spQuad = MakeQuads(8);
    const UIFloatRect akRects[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    const auto AllZero = [&] {
        // The capacity is read on each call, so after a growth the added quads are checked too.
        for (int i = 0; i < 4 * spQuad->GetCapacity(); ++i) {
            const NiVec3& kP = spQuad->GetPositions()[i];
            const NiPoint2& kT = spQuad->GetTextureCoords()[i];
            if (kP.x != 0.0f || kP.y != 0.0f || kP.z != 0.0f || kT.u != 0.0f || kT.v != 0.0f)
                return false;
        }
        return true;
    };
    // Quads 6 and 7 are written while none is in use. A clear that went by the used count alone
    // would leave them behind.
    spQuad->SetQuadRect(6, UIScreenRect{1, 2, 3, 4});
    spQuad->SetQuadTextureRect(7, akRects[0]);
    spQuad->Clear();
    EXPECT_TRUE(AllZero()) << "quads written past those in use";
    spQuad->AddQuads(akRects, akRects, 3);
    spQuad->SetRotationCenter(50, 50);
    spQuad->SetRotation(0.5f);
    spQuad->Clear();
    EXPECT_TRUE(AllZero()) << "turned quads";
    // 90 quads go into a set made for 8, so it has to grow on the way.
    for (int i = 0; i < 30; ++i)
        spQuad->AddQuads(akRects, akRects, 3);
    spQuad->Clear();
    EXPECT_TRUE(AllZero()) << "after a growth";
    // No quad is in use now, but the centre is still one set away from the origin. Turning a
    // zeroed vertex about it would move that vertex, and the next clear must bring it back.
    spQuad->SetRotation(0.0f);
    spQuad->SetRotation(0.25f);
    spQuad->Clear();
    EXPECT_TRUE(AllZero()) << "a turn of quads in use but cleared";
}

TEST(ScreenQuad, BlendFollowsAlphaOnlyWhenNotForced)
{
    struct Case {
        bool forced;
        float alpha;
        NiAlphaProperty::AlphaFunction src;
        NiAlphaProperty::AlphaFunction dest;
    };
    // Forced, the blend stays by alpha even at 0. Not forced, exactly 0 switches to blending by
    // colour, and 0.001 shows that the switch is at zero and not at some small threshold.
    const Case akCases[] = {
        {true, 0.0f, NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA},
        {false, 0.0f, NiAlphaProperty::ALPHA_SRCCOLOR, NiAlphaProperty::ALPHA_INVSRCCOLOR},
        {false, 0.001f, NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA},
        {false, 1.0f, NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA},
    };
    for (const Case& c : akCases) {
        auto spQuad = MakeQuads(1);
        spQuad->SetForcedBlend(c.forced);
        spQuad->SetAlpha(c.alpha);
        NiAlphaProperty* pkAlpha = spQuad->GetAlphaProperty();
        EXPECT_EQ(pkAlpha->GetSrcBlendMode(), c.src) << c.forced << " " << c.alpha;
        EXPECT_EQ(pkAlpha->GetDestBlendMode(), c.dest) << c.forced << " " << c.alpha;
        EXPECT_TRUE(pkAlpha->GetAlphaBlending());
        // No quad was added, so SetAlpha must reach the vertices of unused quads as well.
        EXPECT_EQ(spQuad->GetColors()[3].a, c.alpha);
    }
}

TEST(ScreenQuad, RotationsAddUpAndNewQuadsTurnByTheCurrentAngle)
{
    auto spQuad = MakeQuads(2);
    spQuad->SetRotationCenter(0, 0);
    // Left and right are both 10, top and bottom both 0, so all four vertices fall on (10, 0).
    // With the centre at the origin, atan2 of a vertex is then the angle it was turned by.
    spQuad->AddQuad(UIScreenRect{0, 10, 0, 10}, UIFloatRect{}, kRed);
    spQuad->SetRotation(0.5f);
    spQuad->SetRotation(0.5f);
    spQuad->AddQuad(UIScreenRect{0, 10, 0, 10}, UIFloatRect{}, kRed);
    const NiVec3* pkP = spQuad->GetPositions();
    // SetRotation turns the quads already there by its angle on top of earlier turns: 0.5 + 0.5 =
    // 1. The quad added afterwards gets only the latest angle, 0.5.
    EXPECT_NEAR(std::atan2(pkP[0].y, pkP[0].x), 1.0, 1e-5);
    EXPECT_NEAR(std::atan2(pkP[4].y, pkP[4].x), 0.5, 1e-5);
    EXPECT_NEAR(std::hypot(pkP[4].x, pkP[4].y), 10.0, 1e-4);
}

TEST(TexturedRectImage, PicksTheRowAndPairOfCellsOfItsIndex)
{
    // The numbers fit two pairs of cells a row. Index 5 is then row 2, with v from 2/16 to 3/16,
    // and the second pair, columns 2 and 3, each 0.2265625 wide.
    std::unique_ptr<TexturedRectImage> pkImage(TexturedRectImage::Create(nullptr, 40, 20, 5));
    const NiPoint2* pkUV = pkImage->GetImage()->GetQuad()->GetTextureCoords();
    // Vertex 3 is the top left, vertex 1 the bottom right.
    EXPECT_FLOAT_EQ(pkUV[3].v, 0.125f);
    EXPECT_FLOAT_EQ(pkUV[1].v, 0.1875f);
    EXPECT_EQ(pkUV[3].u, 0.453126013f);
    EXPECT_EQ(pkUV[1].u, 0.6796875f);
    pkImage->ShowPressed();
    EXPECT_TRUE(pkImage->IsPressed());
    // Pressed, the image shows the pair's other cell, starting where the first ended. pkUV was
    // taken before ShowPressed, so the coordinates must be rewritten in place.
    EXPECT_EQ(pkUV[3].u, 0.679687619f);
    EXPECT_EQ(pkUV[1].u, 0.90625f);
    pkImage->SetPosition(100, 50);
    const NiVec3* pkP = pkImage->GetImage()->GetQuad()->GetPositions();
    EXPECT_EQ(pkP[3].x, 100.0f);
    EXPECT_EQ(pkP[3].y, 50.0f);
    // Left 100 plus width 40, and below it top 50 plus height 20.
    EXPECT_EQ(pkP[1].x, 140.0f);
    EXPECT_EQ(pkP[1].y, 70.0f);
}

TEST(LookAtRotation, ColumnsAreRightForwardAndDown)
{
    // Looking along +x: forward column is -d, up is +z.
    const NiMat3x3 kM = LookAtRotation(NiVec3(0, 0, 0), NiVec3(3, 0, 0));
    // Entries are [row][column]. Column 0, to the right, is the view direction crossed with up:
    // (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which gives the -1 in [1][0].
    EXPECT_FLOAT_EQ(kM.m_afEntry[0][1], -1.0f);
    EXPECT_FLOAT_EQ(kM.m_afEntry[2][2], -1.0f);
    EXPECT_FLOAT_EQ(kM.m_afEntry[1][0], -1.0f);
    // Straight up takes the y axis as reference: up column (0, 1, 0) negated.
    const NiMat3x3 kUp = LookAtRotation(NiVec3(0, 0, 0), NiVec3(0, 0, 5));
    // The z axis is parallel to this view and their cross product would be zero, which is why
    // another reference is needed.
    EXPECT_FLOAT_EQ(kUp.m_afEntry[1][2], -1.0f);
    EXPECT_FLOAT_EQ(kUp.m_afEntry[2][1], -1.0f);
    // Straight down gives a proper rotation rather than zero columns.
    const NiMat3x3 kDown = LookAtRotation(NiVec3(0, 0, 5), NiVec3(0, 0, 0));
    EXPECT_FLOAT_EQ(kDown.m_afEntry[1][2], -1.0f);
    // Compared with looking up, only the sign of the forward entry changes; the y axis serves as
    // reference both ways.
    EXPECT_FLOAT_EQ(kDown.m_afEntry[2][1], 1.0f);
}

}  // namespace
