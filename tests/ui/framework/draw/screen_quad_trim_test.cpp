#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "ui/framework/draw/screen_quad_trim.h"

namespace {

constexpr NiRGBA kQuadColour{1.0f, 1.0f, 1.0f, 1.0f};
// A 32 x 32 texture sampled nearest.
constexpr ScreenQuadTrim::Texels kNearest32{32, 32, true};

// One quad as the interface writes it: vertices left-bottom, right-bottom,
// right-top, left-top over the texture rectangle, with room after it for
// the pieces it may be cut into.
struct QuadArrays {
    NiVec3 positions[4 * ScreenQuadTrim::kMaxPieces];
    NiRGBA colors[4 * ScreenQuadTrim::kMaxPieces];
    NiPoint2 coords[4 * ScreenQuadTrim::kMaxPieces];
};

QuadArrays MakeQuad(const UIFloatRect& kRect, const UIFloatRect& kCoords, const NiRGBA& kColour = kQuadColour)
{
    return QuadArrays{{NiVec3(kRect.left, kRect.bottom, 0.0f), NiVec3(kRect.right, kRect.bottom, 0.0f),
                 NiVec3(kRect.right, kRect.top, 0.0f), NiVec3(kRect.left, kRect.top, 0.0f)},
                {kColour, kColour, kColour, kColour},
                {{kCoords.left, kCoords.bottom}, {kCoords.right, kCoords.bottom}, {kCoords.right, kCoords.top},
                 {kCoords.left, kCoords.top}}};
}

// A piece drawn: its screen and texture rectangles.
struct Piece {
    UIFloatRect screen;
    UIFloatRect coords;

    bool operator==(const Piece& kOther) const
    {
        auto Same = [](const UIFloatRect& kA, const UIFloatRect& kB) {
            return kA.top == kB.top && kA.left == kB.left && kA.bottom == kB.bottom && kA.right == kB.right;
        };
        return Same(screen, kOther.screen) && Same(coords, kOther.coords);
    }
};

std::ostream& operator<<(std::ostream& kOut, const Piece& kPiece)
{
    const auto Print = [&kOut](const UIFloatRect& kR) {
        kOut << "{" << kR.top << ", " << kR.left << ", " << kR.bottom << ", " << kR.right << "}";
    };
    Print(kPiece.screen);
    kOut << " at ";
    Print(kPiece.coords);
    return kOut;
}

// Piece k of the quad's arrays, and whether it is written as an upright
// quad of the first quad's colour.
Piece PieceOf(const QuadArrays& kQuad, int k, bool& bWellFormed)
{
    const NiVec3* pkV = kQuad.positions + 4 * k;
    const NiPoint2* pkT = kQuad.coords + 4 * k;
    const NiRGBA* pkC = kQuad.colors + 4 * k;
    bWellFormed = pkV[0].x == pkV[3].x && pkV[1].x == pkV[2].x && pkV[0].y == pkV[1].y && pkV[2].y == pkV[3].y &&
                  pkT[0].u == pkT[3].u && pkT[1].u == pkT[2].u && pkT[0].v == pkT[1].v && pkT[2].v == pkT[3].v &&
                  pkC[0] == kQuad.colors[0] && pkC[1] == pkC[0] && pkC[2] == pkC[0] && pkC[3] == pkC[0];
    return Piece{{pkV[3].y, pkV[0].x, pkV[0].y, pkV[1].x}, {pkT[3].v, pkT[0].u, pkT[0].v, pkT[1].u}};
}

// The set's place among the frame's sets, and the quad's number in it.
constexpr int kPlace = 5;
constexpr int kQuadNumber = 2;

ScreenQuadCover::Opaque Later(const UIFloatRect& kRect) { return {kRect, kPlace + 1, 0}; }

Piece PieceOfFirst(const QuadArrays& kQuad)
{
    bool bWellFormed = false;
    return PieceOf(kQuad, 0, bWellFormed);
}

struct TrimCase {
    const char* name;
    QuadArrays quad;
    std::vector<ScreenQuadCover::Opaque> occluders;
    // What is drawn of the quad; none when it is hidden.
    std::vector<Piece> pieces;
    ScreenQuadTrim::Texels texels = kNearest32;
    // Whether every texel the quad can read is alike.
    bool uniform = false;
};

// Quads under opaque quads drawn after them: those they hide wholly are left
// out, those they hide in part are cut into the pieces that show where the
// cuts keep every pixel, and the others are drawn whole.
TEST(ScreenQuadTrim, QuadsUnderLaterOpaqueQuads)
{
    const UIFloatRect kSquare{0, 0, 32, 32};
    const UIFloatRect kAll{0, 0, 1, 1};
    const QuadArrays kPlain = MakeQuad(kSquare, kAll);
    const Piece kWhole{kSquare, kAll};
    QuadArrays kLeaning = kPlain;
    kLeaning.positions[0].x = 1.0f;
    QuadArrays kShaded = kPlain;
    kShaded.colors[3] = NiRGBA{0.5f, 0.5f, 0.5f, 1.0f};
    // 16 texels over 40 pixels down: the third pixel samples on a texel edge.
    const QuadArrays kOnTexelEdges = MakeQuad({0, 0, 40, 32}, {0, 0, 0.5f, 1});
    // Nine thin bars down the quad, a pixel wide and three apart: ten
    // pieces show between them.
    std::vector<ScreenQuadCover::Opaque> kBars;
    std::vector<Piece> kBetweenBars;
    for (int i = 0; i < 10; ++i) {
        const float fLeft = i == 0 ? 0.0f : 3.0f * static_cast<float>(i);
        const float fRight = i == 9 ? 32.0f : 3.0f * static_cast<float>(i) + 2.0f;
        kBetweenBars.push_back({{0, fLeft, 32, fRight}, {0, fLeft / 32, 1, fRight / 32}});
        if (i < 9)
            kBars.push_back(Later({-4, fRight, 40, fRight + 1}));
    }
    const std::vector<TrimCase> kCases = {
        {"no occluder", kPlain, {}, {kWhole}},
        {"occluder beside it", kPlain, {Later({0, 32, 32, 64})}, {kWhole}},
        {"under one", kPlain, {Later({-4, -4, 40, 40})}, {}},
        {"under one drawn before it", kPlain, {{{-4, -4, 40, 40}, kPlace - 1, 0}}, {kWhole}},
        {"under an earlier quad of its set", kPlain, {{{-4, -4, 40, 40}, kPlace, kQuadNumber - 1}}, {kWhole}},
        {"under a later quad of its set", kPlain, {{{-4, -4, 40, 40}, kPlace, kQuadNumber + 1}}, {}},
        {"under two together", kPlain, {Later({0, 0, 16, 32}), Later({16, 0, 32, 32})}, {}},
        {"top band", kPlain, {Later({-4, -4, 8, 40})}, {{{8, 0, 32, 32}, {0.25f, 0, 1, 1}}}},
        {"bottom band", kPlain, {Later({24, 0, 40, 32})}, {{{0, 0, 24, 32}, {0, 0, 0.75f, 1}}}},
        {"left band", kPlain, {Later({0, -8, 32, 4})}, {{{0, 4, 32, 32}, {0, 0.125f, 1, 1}}}},
        {"right band", kPlain, {Later({-1, 16, 33, 40})}, {{{0, 0, 32, 16}, {0, 0, 1, 0.5f}}}},
        {"ten pieces between nine bars", kPlain, kBars, kBetweenBars},
        {"two bands", kPlain, {Later({0, 0, 8, 32}), Later({0, 24, 32, 32})}, {{{8, 0, 32, 24}, {0.25f, 0, 1, 0.75f}}}},
        {"band across the middle", kPlain, {Later({8, -4, 24, 40})},
         {{{0, 0, 8, 32}, {0, 0, 0.25f, 1}}, {{24, 0, 32, 32}, {0.75f, 0, 1, 1}}}},
        {"corner", kPlain, {Later({-4, -4, 8, 8})},
         {{{8, 0, 32, 32}, {0.25f, 0, 1, 1}}, {{0, 8, 8, 32}, {0, 0.25f, 0.25f, 1}}}},
        {"band off a whole pixel", kPlain, {Later({0, 0, 8.5f, 32})}, {kWhole}},
        {"leaning quad, band", kLeaning, {Later({0, 0, 8, 32})}, {PieceOfFirst(kLeaning)}},
        {"leaning quad, under one", kLeaning, {Later({0, 0, 32, 32})}, {}},
        {"shaded quad, band", kShaded, {Later({0, 0, 8, 32})}, {kWhole}},
        {"filtered texels, band", kPlain, {Later({0, 0, 8, 32})}, {kWhole}, {32, 32, false}},
        {"filtered, one texel row stretched down", MakeQuad(kSquare, {0.5f, 0, 0.5f, 1}), {Later({0, 0, 8, 32})},
         {{{8, 0, 32, 32}, {0.5f, 0, 0.5f, 1}}}, {32, 32, false}},
        {"two pixels a texel", MakeQuad(kSquare, {0, 0, 0.5f, 1}), {Later({0, 0, 6, 32})},
         {{{6, 0, 32, 32}, {0.09375f, 0, 0.5f, 1}}}},
        {"pixels sampled on texel edges, cut down", kOnTexelEdges, {Later({0, 0, 8, 32})},
         {{{0, 0, 40, 32}, {0, 0, 0.5f, 1}}}},
        {"pixels sampled on texel edges, cut across", kOnTexelEdges, {Later({-1, 0, 41, 8})},
         {{{0, 8, 40, 32}, {0, 0.25f, 0.5f, 1}}}},
        {"pixels sampled on texel edges, hidden by two", kOnTexelEdges, {Later({0, 0, 8, 32}), Later({8, 0, 40, 32})},
         {}},
        {"pixels sampled on texel edges, texels alike, cut down", kOnTexelEdges, {Later({0, 0, 8, 32})},
         {{{8, 0, 40, 32}, {0.1f, 0, 0.5f, 1}}}, kNearest32, true},
        {"filtered texels alike, corner", kPlain, {Later({-4, -4, 8, 8})},
         {{{8, 0, 32, 32}, {0.25f, 0, 1, 1}}, {{0, 8, 8, 32}, {0, 0.25f, 0.25f, 1}}}, {32, 32, false}, true},
        {"texels alike, shaded quad, band", kShaded, {Later({0, 0, 8, 32})}, {kWhole}, kNearest32, true},
        {"texels alike, band off a whole pixel", kPlain, {Later({0, 0, 8.5f, 32})}, {kWhole}, kNearest32, true},
    };
    for (const TrimCase& kCase : kCases) {
        QuadArrays kQuad = kCase.quad;
        ScreenQuadTrim kTrim;
        const UIFloatRect kExtent = QuadExtent(kQuad.positions);
        kTrim.BeginSet(kCase.occluders, kPlace, kExtent, kCase.texels);
        const int iPieces = kTrim.Trim(kQuadNumber, kExtent, kQuad.positions, kQuad.colors, kQuad.coords, kCase.uniform);
        std::vector<Piece> kPieces;
        for (int k = 0; k < iPieces; ++k) {
            bool bWellFormed = false;
            kPieces.push_back(PieceOf(kQuad, k, bWellFormed));
            EXPECT_TRUE(bWellFormed || iPieces == 1) << kCase.name << ": piece " << k;
        }
        EXPECT_EQ(kPieces, kCase.pieces) << kCase.name;
    }
}

}  // namespace

// A quad samples the same colours with its coordinates moved by a hair only
// where, sampled nearest and upright on whole pixels, every pixel samples
// well inside a texel or the texels it reaches are alike that way.
TEST(ScreenQuadTrim, SteadySampling)
{
    struct Case {
        const char* name;
        UIFloatRect rect;
        UIFloatRect coords;
        ScreenQuadTrim::Texels texels;
        bool alikeAcross;
        bool alikeDown;
        bool steady;
    };
    const UIFloatRect kAll{0, 0, 1, 1};
    const ScreenQuadTrim::Texels kFiltered{32, 32, false};
    // 32 texels over 48 pixels: pixel 1 samples on a texel edge.
    const UIFloatRect kStretched{4, 4, 52, 36};
    const std::vector<Case> kCases = {
        {"texel for pixel", {4, 4, 36, 36}, kAll, kNearest32, false, false, true},
        {"filtered", {4, 4, 36, 36}, kAll, kFiltered, true, true, false},
        {"off whole pixels", {4.5f, 4, 36.5f, 36}, kAll, kNearest32, false, false, false},
        {"stretched down", kStretched, kAll, kNearest32, false, false, false},
        {"stretched down over rows alike down", kStretched, kAll, kNearest32, false, true, true},
        {"stretched down over rows alike along", kStretched, kAll, kNearest32, true, false, false},
        {"half a texel in", {4, 4, 35, 35}, {0.5f / 32, 0.5f / 32, 31.5f / 32, 31.5f / 32}, kNearest32, false, false,
         false},
        {"one texel, at its centre", {4, 4, 20, 20}, {3.5f / 32, 3.5f / 32, 3.5f / 32, 3.5f / 32}, kNearest32, false,
         false, true},
        {"one texel, on its edge", {4, 4, 20, 20}, {3.0f / 32, 3.0f / 32, 3.0f / 32, 3.0f / 32}, kNearest32, false,
         false, true},
        {"one texel, near its edge", {4, 4, 20, 20}, {3.001f / 32, 3.0f / 32, 3.001f / 32, 3.0f / 32}, kNearest32,
         false, false, false},
    };
    for (const Case& kCase : kCases) {
        const QuadArrays kQuad = MakeQuad(kCase.rect, kCase.coords);
        EXPECT_EQ(ScreenQuadTrim::SamplesSteadily(kQuad.positions, kQuad.coords, kCase.texels, kCase.alikeAcross,
                                                  kCase.alikeDown),
                  kCase.steady)
            << kCase.name;
    }
    QuadArrays kLeaning = MakeQuad({4, 4, 36, 36}, kAll);
    kLeaning.positions[2].x += 1.0f;
    EXPECT_FALSE(ScreenQuadTrim::SamplesSteadily(kLeaning.positions, kLeaning.coords, kNearest32, true, true))
        << "not upright";
}
