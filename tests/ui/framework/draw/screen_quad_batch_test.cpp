#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/ui/framework/draw/overlay_fixture.h"

namespace {

// One step of the interface's drawing: a set of quads the measuring pass
// sees and the drawing pass draws, or something only the drawing pass does.
struct Step {
    ObjectRef<ScreenQuad> quads;
    std::function<void(UIOverlay&)> unmeasured;
};

// Frames drawn as the interface draws them, a measuring pass and a drawing
// pass, with the quad batch on or off. With the batch on, sets covered by
// later opaque quads are left out and quads they hide are cut as the
// interface does; with it off every set is drawn whole, in order.
class ScreenQuadBatchTest : public OverlayFixture {
protected:
    // A set of quads over the texture, one for each rectangle, in the colour.
    static ScreenQuad* Quads(UITexture* pkTexture, const std::vector<UIScreenRect>& kRects,
                             const NiRGBA& kColour = kUntinted)
    {
        auto* pkQuads = new ScreenQuad(static_cast<int>(kRects.size()), pkTexture);
        for (const UIScreenRect& kRect : kRects)
            pkQuads->AddQuad(kRect, kAllTexels, kColour);
        return pkQuads;
    }
    static Step Measured(ScreenQuad* pkQuads) { return Step{pkQuads, nullptr}; }

    // A line of text: a glyph quad every iAdvance pixels over the font page.
    static ScreenQuad* Text(UITexture* pkFont, int iTop, int iLeft, int iGlyphs, const NiRGBA& kColour)
    {
        std::vector<UIScreenRect> kGlyphs;
        for (int i = 0; i < iGlyphs; ++i)
            kGlyphs.push_back(UIScreenRect{iTop, iLeft + 5 * i, iTop + 7, iLeft + 5 * i + 6});
        return Quads(pkFont, kGlyphs, kColour);
    }

    // A window: skin frame, background, two lines of text and a button.
    std::vector<Step> Window(int iTop, int iLeft, const NiRGBA& kTextColour)
    {
        return {
            Measured(Quads(m_spSkin, {{iTop, iLeft, iTop + 30, iLeft + 34}})),
            Measured(Quads(m_spBackground, {{iTop + 3, iLeft + 3, iTop + 27, iLeft + 31}})),
            Measured(Text(m_spFont, iTop + 4, iLeft + 4, 5, kTextColour)),
            Measured(Quads(m_spSkin, {{iTop + 13, iLeft + 4, iTop + 20, iLeft + 14}})),
            Measured(Text(m_spFont, iTop + 13, iLeft + 16, 3, kTextColour)),
            Measured(Quads(m_spSkin, {{iTop + 21, iLeft + 4, iTop + 27, iLeft + 30}})),
        };
    }

    // The frame's pixels and the draws the batch made for it.
    std::vector<uint8_t> Frame(const std::vector<Step>& kSteps, bool bBatching, uint32_t* puiDraws = nullptr)
    {
        m_spRenderer->SetBackgroundColor(0.2f, 0.3f, 0.4f);
        m_spRenderer->BeginFrame();
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->EndFrame();
        m_pkOverlay->SetBatching(bBatching);
        ScreenQuadBatch& kBatch = m_pkOverlay->GetQuadBatch();
        const uint32_t uiDrawsBefore = kBatch.GetDrawCount();
        m_pkOverlay->BeginDraw();
        m_pkOverlay->GetOcclusion().Reset();
        m_pkOverlay->GetQuadCover().Reset();
        kBatch.BeginFrame();
        m_pkOverlay->SetMeasuring(true);
        m_pkOverlay->GetOcclusion().BeginLayer();
        for (const Step& kStep : kSteps)
            if (kStep.quads)
                kStep.quads->Draw(m_pkOverlay);
        m_pkOverlay->SetMeasuring(false);
        if (bBatching) {
            m_pkOverlay->GetOcclusion().Decide(m_pkOverlay->GetQuadCover());
            m_pkOverlay->GetQuadCover().Decide(*m_pkOverlay, m_pkOverlay->GetOcclusion());
        }
        for (const Step& kStep : kSteps) {
            if (kStep.quads)
                kStep.quads->Draw(m_pkOverlay);
            if (kStep.unmeasured)
                kStep.unmeasured(*m_pkOverlay);
        }
        m_pkOverlay->EndDraw();
        if (puiDraws)
            *puiDraws = kBatch.GetDrawCount() - uiDrawsBefore;
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        const uint8_t* pucPixels = spPixels->GetPixels();
        return std::vector<uint8_t>(pucPixels, pucPixels + kSide * kSide * 4);
    }

    // Whether the frame comes out the same with the batch as without, and
    // the draws the batch made.
    uint32_t ExpectSamePixels(const std::vector<Step>& kSteps, const char* pcName)
    {
        uint32_t uiDraws = 0;
        const std::vector<uint8_t> kPlain = Frame(kSteps, false);
        EXPECT_TRUE(Frame(kSteps, true, &uiDraws) == kPlain) << pcName;
        return uiDraws;
    }

    ObjectRef<UITexture> m_spSkin = PatternTexture(1, 255);
    ObjectRef<UITexture> m_spBackground = PatternTexture(2, 170);
    ObjectRef<UITexture> m_spFont = PatternTexture(3, 0, true);
    ObjectRef<UITexture> m_spOther = PatternTexture(4, 120);
};

// Stacked, overlapping windows of skins, backgrounds and text, drawn in
// order, come out the same with the batch as without, in fewer draws.
TEST_F(ScreenQuadBatchTest, StackedWindowsWithTextKeepTheirPixels)
{
    std::vector<Step> kSteps;
    const int aiPlaces[][2] = {{2, 2}, {10, 14}, {26, 6}, {30, 28}, {4, 30}};
    int iWindow = 0;
    for (const auto& aiPlace : aiPlaces) {
        const NiRGBA kColour{1.0f, 0.5f + 0.1f * static_cast<float>(iWindow), 0.2f, 1.0f - 0.1f * iWindow};
        for (Step& kStep : Window(aiPlace[0], aiPlace[1], kColour))
            kSteps.push_back(kStep);
        ++iWindow;
    }
    const size_t uiSets = kSteps.size();
    const uint32_t uiDraws = ExpectSamePixels(kSteps, "stacked windows");
    EXPECT_LT(uiDraws, uiSets);

    m_pkOverlay->GetQuadBatch().SetReordering(false);
    const uint32_t uiInOrder = ExpectSamePixels(kSteps, "stacked windows, merged only in order");
    m_pkOverlay->GetQuadBatch().SetReordering(true);
    EXPECT_LE(uiDraws, uiInOrder);
}

// Sets over small textures, each quad sampling texel centres, share a draw
// from the atlas whatever their textures, and the frame keeps its pixels.
// A quad sampling on texel edges, or reaching past the texture's edges, is
// drawn from its own texture.
TEST_F(ScreenQuadBatchTest, SetsOverSmallTexturesShareADrawFromTheAtlas)
{
    const NiRGBA kHalf{1.0f, 1.0f, 1.0f, 0.6f};
    auto Over = [&](UITexture* pkTexture, const UIScreenRect& kRect, const UIFloatRect& kCoords) {
        auto* pkQuads = new ScreenQuad(1, pkTexture);
        pkQuads->AddQuad(kRect, kCoords, kHalf);
        return Measured(pkQuads);
    };
    // Overlapping sets over three textures, texel for pixel, the last over
    // the first texture again.
    auto TexelForPixel = [&] {
        return std::vector<Step>{Over(m_spSkin, {2, 2, 18, 18}, kAllTexels),
                                 Over(m_spFont, {10, 10, 26, 26}, kAllTexels),
                                 Over(m_spOther, {4, 20, 20, 36}, kAllTexels),
                                 Over(m_spSkin, {30, 30, 46, 46}, kAllTexels)};
    };
    struct Case {
        const char* name;
        Step extra;
        uint32_t draws;
        uint32_t withoutAtlas;
    };
    const std::vector<Case> kCases = {
        {"texel for pixel", Step{}, 1, 3},
        // Sixteen texels over 30 pixels: pixel 15 samples on a texel edge.
        {"stretched over texel edges", Over(m_spBackground, {20, 30, 50, 60}, kAllTexels), 2, 4},
        {"tiled past the edges", Over(m_spBackground, {20, 30, 52, 62}, {0, 0, 2, 2}), 2, 4},
        // Texel for pixel from half a texel in: every pixel samples on an edge.
        {"half a texel in", Over(m_spBackground, {20, 30, 35, 45}, {0.5f / 16, 0.5f / 16, 15.5f / 16, 15.5f / 16}),
         2, 4},
    };
    // Through the converter as in the game: the atlas keeps its texels in
    // the renderer's layout, copying the textures' pixels into it.
    const CurrentImageConverter kConverter;
    ScreenQuadBatch& kBatch = m_pkOverlay->GetQuadBatch();
    for (const Case& kCase : kCases) {
        std::vector<Step> kSteps = TexelForPixel();
        if (kCase.extra.quads)
            kSteps.push_back(kCase.extra);
        // Textures met for the first time are copied into the atlas for
        // the next frame.
        Frame(kSteps, true);
        EXPECT_EQ(ExpectSamePixels(kSteps, kCase.name), kCase.draws) << kCase.name;
        kBatch.SetAtlasing(false);
        EXPECT_EQ(ExpectSamePixels(kSteps, kCase.name), kCase.withoutAtlas) << kCase.name;
        kBatch.SetAtlasing(true);
    }
}

// Sets over one texture that differ in blend or filter are drawn apart, each
// in its own state; sets alike share a draw.
TEST_F(ScreenQuadBatchTest, SetsOfDifferentStateAreNeverMerged)
{
    auto Translucent = [&](int iLeft) { return Quads(m_spOther, {{4, iLeft, 60, iLeft + 30}}, {1, 1, 1, 0.5f}); };
    auto ColourBlended = [&](int iLeft) {
        ScreenQuad* pkQuads = Translucent(iLeft);
        pkQuads->SetForcedBlend(false);
        pkQuads->SetColorRange(1, NiRGBA{0.8f, 0.6f, 0.4f, 0.0f}, 0);
        return pkQuads;
    };
    auto Filtered = [&](int iLeft) {
        ScreenQuad* pkQuads = Translucent(iLeft);
        pkQuads->SetFilter(1);
        return pkQuads;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        uint32_t draws;
    };
    const std::vector<Case> kCases = {
        {"one state", {Measured(Translucent(0)), Measured(Translucent(20))}, 1},
        {"blend by alpha, then by colour", {Measured(Translucent(0)), Measured(ColourBlended(20))}, 2},
        {"blend by colour, then by alpha", {Measured(ColourBlended(0)), Measured(Translucent(20))}, 2},
        {"nearest texels, then filtered", {Measured(Translucent(0)), Measured(Filtered(20))}, 2},
        {"alternating", {Measured(Translucent(0)), Measured(Filtered(10)), Measured(Translucent(20)),
                         Measured(ColourBlended(30))}, 4},
    };
    for (const Case& kCase : kCases)
        EXPECT_EQ(ExpectSamePixels(kCase.steps, kCase.name), kCase.draws) << kCase.name;
}

// A run whose vertices are all opaque white, each quad sampling texel
// centres, draws its texture as it is. A tinted or translucent set joins the
// run all the same and makes it modulate, and a stretched one, whose pixels
// sample near texel edges, stays modulated. Either way the frame keeps its
// pixels, also in a steady frame that takes the pieces cut under an opaque
// quad as they stand.
TEST_F(ScreenQuadBatchTest, UntintedRunsDrawTheirTextureAsItIs)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        uint32_t draws;
        uint32_t untinted;
    };
    const std::vector<Case> kCases = {
        {"untinted, texel for pixel",
         {Measured(Quads(m_spOther, {{4, 4, 20, 20}})), Measured(Quads(m_spOther, {{24, 30, 40, 46}}))}, 1, 1},
        {"untinted, then tinted",
         {Measured(Quads(m_spOther, {{4, 4, 20, 20}})),
          Measured(Quads(m_spOther, {{24, 30, 40, 46}}, NiRGBA{1, 0.5f, 0.25f, 1}))},
         1, 0},
        {"white but translucent", {Measured(Quads(m_spOther, {{4, 4, 20, 20}}, NiRGBA{1, 1, 1, 0.5f}))}, 1, 0},
        {"stretched", {Measured(Quads(m_spOther, {{4, 4, 30, 30}}))}, 1, 0},
        {"text over an untinted window, part of it under an opaque skin",
         {Measured(Quads(m_spOther, {{0, 0, 16, 16}, {0, 16, 16, 32}})), Measured(Text(m_spFont, 2, 2, 5, {1, 1, 0, 1})),
          Measured(Quads(m_spSkin, {{8, 20, 24, 36}}))},
         3, 2},
    };
    ScreenQuadBatch& kBatch = m_pkOverlay->GetQuadBatch();
    kBatch.SetAtlasing(false);
    for (const Case& kCase : kCases) {
        const std::vector<uint8_t> kPlain = Frame(kCase.steps, false);
        for (const char* pcFrame : {"first frame", "steady frame"}) {
            const uint32_t uiUntintedBefore = kBatch.GetUntintedDrawCount();
            uint32_t uiDraws = 0;
            EXPECT_TRUE(Frame(kCase.steps, true, &uiDraws) == kPlain) << kCase.name << ", " << pcFrame;
            EXPECT_EQ(uiDraws, kCase.draws) << kCase.name << ", " << pcFrame;
            EXPECT_EQ(kBatch.GetUntintedDrawCount() - uiUntintedBefore, kCase.untinted)
                << kCase.name << ", " << pcFrame;
        }
    }
}

// A set joins an earlier run of its state only past runs it does not
// overlap; over one it overlaps it is drawn after it.
TEST_F(ScreenQuadBatchTest, ASetIsNeverMovedPastOneItOverlaps)
{
    struct Case {
        const char* name;
        UIScreenRect last;
        uint32_t draws;
    };
    const std::vector<Case> kCases = {
        {"over the set between", {20, 20, 50, 50}, 3},
        {"touching the set between", {10, 40, 30, 60}, 3},
        {"clear of the set between", {44, 44, 60, 60}, 2},
    };
    for (const Case& kCase : kCases) {
        const std::vector<Step> kSteps = {
            Measured(Quads(m_spSkin, {{2, 2, 30, 30}}, NiRGBA{1, 1, 1, 0.6f})),
            Measured(Quads(m_spOther, {{10, 30, 40, 40}})),
            Measured(Quads(m_spSkin, {kCase.last}, NiRGBA{1, 1, 1, 0.6f})),
        };
        EXPECT_EQ(ExpectSamePixels(kSteps, kCase.name), kCase.draws) << kCase.name;
    }
}

// A set moved after it was measured, over a set of another state, is drawn
// after that set where it stands, not joined to an earlier run of its state
// as its measured place would allow.
TEST_F(ScreenQuadBatchTest, ASetMovedAfterMeasuringIsDrawnWhereItStands)
{
    ObjectRef<ScreenQuad> spMoved = Quads(m_spSkin, {{44, 44, 60, 60}}, NiRGBA{1, 1, 1, 0.6f});
    auto MoveOver = [&](UIOverlay&) { spMoved->SetQuadRect(0, UIScreenRect{20, 20, 50, 50}); };
    auto MoveBack = [&](UIOverlay&) { spMoved->SetQuadRect(0, UIScreenRect{44, 44, 60, 60}); };
    const std::vector<Step> kSteps = {
        Measured(Quads(m_spSkin, {{2, 2, 20, 20}})),
        Step{Quads(m_spOther, {{10, 10, 40, 40}}), MoveOver},
        Step{spMoved, MoveBack},
    };
    ExpectSamePixels(kSteps, "a set moved after measuring");
}

// What the measuring pass did not see (a set drawn only in the drawing
// pass, a scene drawn between the overlay's brackets) keeps its place among
// the batched sets.
TEST_F(ScreenQuadBatchTest, AnUnmeasuredDrawKeepsItsPlace)
{
    ObjectRef<ScreenQuad> spUnmeasured = Quads(m_spOther, {{8, 8, 48, 48}}, NiRGBA{1, 1, 1, 0.7f});
    ObjectRef<ScreenQuad> spScene = Quads(m_spBackground, {{16, 16, 56, 56}});
    auto Unmeasured = [&](UIOverlay& kOverlay) { spUnmeasured->Draw(&kOverlay); };
    auto Scene = [&](UIOverlay& kOverlay) {
        kOverlay.EndDraw();
        spScene->Draw(nullptr);
        kOverlay.BeginDraw();
    };
    const std::vector<std::function<void(UIOverlay&)>> kBetween = {Unmeasured, Scene};
    for (const auto& kDraw : kBetween) {
        const std::vector<Step> kSteps = {
            Measured(Quads(m_spSkin, {{0, 0, 32, 32}})),
            Step{nullptr, kDraw},
            Measured(Quads(m_spSkin, {{24, 24, 60, 60}}, NiRGBA{1, 1, 1, 0.5f})),
        };
        EXPECT_EQ(ExpectSamePixels(kSteps, "a draw between two sets of one state"), 2u);
    }
}

// A set drawn, changed and drawn again in one frame (a new place, texture,
// colour or blend) shows both times as it stood when drawn.
TEST_F(ScreenQuadBatchTest, ASetChangedAfterItsDrawShowsAsItWasDrawn)
{
    ObjectRef<ScreenQuad> spReused = Quads(m_spSkin, {{2, 2, 20, 20}});
    auto Redraw = [&](UIOverlay& kOverlay) {
        spReused->Draw(&kOverlay);
        spReused->SetQuadRect(0, UIScreenRect{30, 30, 60, 60});
        spReused->SetTexture(m_spOther);
        spReused->SetFilter(1);
        spReused->SetColorRange(1, NiRGBA{0.5f, 1.0f, 1.0f, 0.4f}, 0);
        spReused->Draw(&kOverlay);
        spReused->SetQuadRect(0, UIScreenRect{2, 2, 20, 20});
        spReused->SetTexture(m_spSkin);
        spReused->SetFilter(0);
        spReused->SetColorRange(1, kUntinted, 0);
    };
    const std::vector<Step> kSteps = {Measured(spReused), Step{nullptr, Redraw},
                                      Measured(Quads(m_spSkin, {{10, 10, 40, 40}}, NiRGBA{1, 1, 1, 0.5f}))};
    ExpectSamePixels(kSteps, "a set redrawn changed");
}

// A run that shrinks and grows again from frame to frame, over the same draw
// buffer, draws just its own quads: none left from a longer run shows, and
// quads that come back are drawn as they now stand.
TEST_F(ScreenQuadBatchTest, ARunDrawsOnlyItsOwnQuadsAsItShrinksAndGrows)
{
    const std::vector<UIScreenRect> kThree = {{2, 2, 20, 20}, {24, 24, 40, 40}, {44, 4, 60, 30}};
    const std::vector<UIScreenRect> kMoved = {{2, 2, 20, 20}, {30, 40, 50, 60}, {44, 4, 60, 30}};
    const std::vector<std::vector<UIScreenRect>> kFrames = {kThree, {kThree[0]}, kThree, {kThree[0]}, kMoved};
    for (size_t f = 0; f < kFrames.size(); ++f) {
        const std::vector<Step> kSteps = {Measured(Quads(m_spSkin, kFrames[f]))};
        const std::vector<uint8_t> kPlain = Frame(kSteps, false);
        m_spRenderer->ResetFrameStats();
        EXPECT_TRUE(Frame(kSteps, true) == kPlain) << "frame " << f;
        EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiPrimitives, 2 * kFrames[f].size()) << "frame " << f;
    }
}

// A set of opaque and translucent quads in turn, over and under other sets,
// keeps its pixels when its opaque quads are drawn without blending.
TEST_F(ScreenQuadBatchTest, OpaqueQuadsAmongTranslucentOnesKeepTheirPixels)
{
    ObjectRef<ScreenQuad> spMixed = new ScreenQuad(4, m_spSkin);
    spMixed->AddQuad({4, 4, 40, 40}, kAllTexels, kUntinted);
    spMixed->AddQuad({20, 20, 50, 50}, kAllTexels, NiRGBA{1, 1, 1, 0.5f});
    spMixed->AddQuad({30, 6, 60, 36}, kAllTexels, kUntinted);
    spMixed->AddQuad({10, 30, 34, 62}, kAllTexels, kUntinted);
    const std::vector<Step> kSteps = {
        Measured(Quads(m_spBackground, {{0, 0, 64, 64}})),
        Measured(Quads(m_spOther, {{8, 8, 28, 28}})),
        Measured(spMixed),
        Measured(Quads(m_spOther, {{24, 24, 44, 58}}, NiRGBA{1, 1, 1, 0.6f})),
        Measured(Quads(m_spSkin, {{40, 40, 62, 62}})),
    };
    ExpectSamePixels(kSteps, "opaque and translucent quads in one set");
}

// A set found opaque by the measuring pass and made translucent before it
// is drawn (by its colour, alpha, texture or blend) is drawn blended.
TEST_F(ScreenQuadBatchTest, ASetMadeTranslucentAfterMeasuringIsDrawnBlended)
{
    ObjectRef<UITexture> spTranslucent = PatternTexture(5, 90);
    struct Case {
        const char* name;
        std::function<void(ScreenQuad&)> change;
        std::function<void(ScreenQuad&)> undo;
    };
    const std::vector<Case> kCases = {
        {"colour", [](ScreenQuad& kQuads) { kQuads.SetColorRange(1, NiRGBA{1, 0.5f, 1, 0.5f}, 0); },
         [](ScreenQuad& kQuads) { kQuads.SetColorRange(1, kUntinted, 0); }},
        {"alpha", [](ScreenQuad& kQuads) { kQuads.SetAlpha(0.4f); }, [](ScreenQuad& kQuads) { kQuads.SetAlpha(1); }},
        {"texture", [&](ScreenQuad& kQuads) { kQuads.SetTexture(spTranslucent); },
         [&](ScreenQuad& kQuads) { kQuads.SetTexture(m_spSkin); }},
        {"blend by colour",
         [](ScreenQuad& kQuads) {
             kQuads.SetForcedBlend(false);
             kQuads.SetColorRange(1, NiRGBA{0.8f, 0.6f, 0.4f, 0.0f}, 0);
         },
         [](ScreenQuad& kQuads) {
             kQuads.SetForcedBlend(true);
             kQuads.SetColorRange(1, kUntinted, 0);
         }},
    };
    for (const Case& kCase : kCases) {
        ObjectRef<ScreenQuad> spChanged = Quads(m_spSkin, {{10, 10, 50, 50}});
        const std::vector<Step> kSteps = {
            Measured(Quads(m_spOther, {{0, 0, 40, 40}})),
            Step{nullptr, [&](UIOverlay&) { kCase.change(*spChanged); }},
            Measured(spChanged),
            Step{nullptr, [&](UIOverlay&) { kCase.undo(*spChanged); }},
        };
        ExpectSamePixels(kSteps, kCase.name);
    }
}

// Quads of no area, a point or a line, draw nothing and are left out of the
// batch's draws.
TEST_F(ScreenQuadBatchTest, QuadsOfNoAreaAreLeftOut)
{
    const std::vector<UIScreenRect> kRects = {{30, 30, 30, 30}, {4, 10, 40, 10}, {12, 2, 12, 50}, {8, 8, 24, 24}};
    const std::vector<Step> kSteps = {Measured(Quads(m_spSkin, kRects, NiRGBA{1, 1, 1, 0.5f}))};
    const std::vector<uint8_t> kPlain = Frame(kSteps, false);
    m_spRenderer->ResetFrameStats();
    EXPECT_TRUE(Frame(kSteps, true) == kPlain);
    EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiPrimitives, 2u) << "only the quad of some area";
}

// Quads under large opaque quads drawn after them, wholly or in part, of
// sets that stay drawn, keep their pixels once cut: stretched and one-to-one
// textures, translucent quads, opaque ones and text, under windows and
// under a later quad of their own set.
TEST_F(ScreenQuadBatchTest, QuadsCutUnderLaterOpaqueQuadsKeepTheirPixels)
{
    auto Stretched = [&](const UIScreenRect& kRect, const UIFloatRect& kCoords, const NiRGBA& kColour) {
        auto* pkQuads = new ScreenQuad(1, m_spBackground);
        pkQuads->AddQuad(kRect, kCoords, kColour);
        return pkQuads;
    };
    ObjectRef<ScreenQuad> spOwnCover = new ScreenQuad(2, m_spSkin);
    spOwnCover->AddQuad({20, 2, 50, 30}, kAllTexels, NiRGBA{1, 1, 1, 0.5f});
    spOwnCover->AddQuad({16, 0, 54, 34}, kAllTexels, kUntinted);
    const std::vector<Step> kSteps = {
        Measured(Stretched({0, 0, 64, 64}, {0.25f, 0.25f, 0.75f, 0.75f}, kUntinted)),
        Measured(Stretched({3, 5, 61, 47}, {0, 0, 1, 1}, NiRGBA{1, 0.8f, 0.6f, 0.7f})),
        Measured(Text(m_spFont, 10, 2, 12, NiRGBA{1, 1, 0, 1})),
        Measured(Quads(m_spSkin, {{8, 8, 40, 40}, {44, 44, 60, 60}}, NiRGBA{1, 1, 1, 0.6f})),
        Measured(spOwnCover),
        Measured(Quads(m_spSkin, {{4, 24, 60, 60}})),
        Measured(Quads(m_spOther, {{30, 30, 34, 34}}, NiRGBA{1, 1, 1, 0.5f})),
    };
    ExpectSamePixels(kSteps, "quads cut under opaque quads");
}

// A field of one colour stretched so that some pixels sample on texel edges
// is still cut under a later opaque quad, its texels being all alike, and
// keeps its pixels; so does a stretch of a texture whose texels differ,
// which is drawn whole.
TEST_F(ScreenQuadBatchTest, StretchedFieldsOfAlikeTexelsAreCutAndKeepTheirPixels)
{
    // A field of one colour over texels 2 to 13 each way, in a patterned
    // frame.
    ObjectRef<NiPixelData> spPixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const bool bField = x >= 2 && x <= 13 && y >= 2 && y <= 13;
            uint8_t* pucTexel = spPixels->PixelAt(x, y);
            pucTexel[0] = bField ? 90 : static_cast<uint8_t>(x * 16);
            pucTexel[1] = bField ? 140 : static_cast<uint8_t>(y * 16);
            pucTexel[2] = bField ? 60 : 200;
            pucTexel[3] = 255;
        }
    ObjectRef<UITexture> spPanel = UITexture::CreateFromPixels(spPixels);
    struct Case {
        const char* name;
        UIFloatRect coords;
        uint32_t primitives;
    };
    // Ten texels over 25 pixels each way: the third pixel samples on a
    // texel edge.
    const std::vector<Case> kCases = {
        {"the field, cut into two pieces", {3.0f / 16, 3.0f / 16, 13.0f / 16, 13.0f / 16}, 6},
        {"into the frame, drawn whole", {0.0f, 0.0f, 10.0f / 16, 10.0f / 16}, 4},
    };
    for (const Case& kCase : kCases) {
        ObjectRef<ScreenQuad> spField = new ScreenQuad(1, spPanel);
        spField->AddQuad({2, 2, 27, 27}, kCase.coords, kUntinted);
        const std::vector<Step> kSteps = {Measured(spField), Measured(Quads(m_spSkin, {{12, -1, 63, 21}}))};
        const std::vector<uint8_t> kPlain = Frame(kSteps, false);
        m_spRenderer->ResetFrameStats();
        EXPECT_TRUE(Frame(kSteps, true) == kPlain) << kCase.name;
        EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiPrimitives, kCase.primitives) << kCase.name;
    }
}

// A quad that a later opaque quad hides wholly is left out, though its set,
// of which another quad shows, is drawn.
TEST_F(ScreenQuadBatchTest, AQuadHiddenByALaterOpaqueQuadIsLeftOut)
{
    const std::vector<Step> kSteps = {
        Measured(Quads(m_spOther, {{0, 0, 30, 30}, {40, 40, 60, 60}}, NiRGBA{1, 1, 1, 0.5f})),
        Measured(Quads(m_spSkin, {{0, 0, 34, 34}})),
    };
    const std::vector<uint8_t> kPlain = Frame(kSteps, false);
    m_spRenderer->ResetFrameStats();
    EXPECT_TRUE(Frame(kSteps, true) == kPlain);
    EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiPrimitives, 4u) << "the hidden quad is not drawn";
}

// A set of nearly the most quads one draw takes, whose first quad a later
// opaque quad cuts in two, draws every quad with the piece it gains.
TEST_F(ScreenQuadBatchTest, ASetOfNearlyTheMostQuadsKeepsEveryQuadWhenOneIsCut)
{
    const int iQuads = ScreenQuad::MAX_QUADS - ScreenQuadTrim::kMaxPieces;
    std::vector<UIScreenRect> kRects(static_cast<size_t>(iQuads), UIScreenRect{60, 60, 62, 62});
    kRects[0] = UIScreenRect{0, 0, 64, 64};
    const std::vector<Step> kSteps = {
        Measured(Quads(m_spSkin, kRects, NiRGBA{1, 1, 1, 0.5f})),
        Measured(Quads(m_spSkin, {{24, -1, 40, 65}})),
    };
    const std::vector<uint8_t> kPlain = Frame(kSteps, false);
    m_spRenderer->ResetFrameStats();
    EXPECT_TRUE(Frame(kSteps, true) == kPlain);
    EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiPrimitives, 2u * (iQuads + 2)) << "both pieces and every quad";
}

}  // namespace

// Frame after frame the batch takes a set as it was cut the frame before
// while neither it nor the occluders over it changed; after any change the
// frame shows what changed.
TEST_F(ScreenQuadBatchTest, SteadyFramesFollowEveryChange)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
    std::memset(spPixels->GetPixels(), 0xFF, 16 * 16 * 4);
    ObjectRef<UITexture> spRepainted = UITexture::CreateFromPixels(spPixels);
    struct Scene {
        ObjectRef<ScreenQuad> text;
        ObjectRef<ScreenQuad> under;
        ObjectRef<ScreenQuad> occluder;
        ObjectRef<ScreenQuad> faded;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> kCases = {
        {"the occluder moves", [](Scene& kScene) { kScene.occluder->SetQuadRect(0, UIScreenRect{16, 0, 56, 40}); }},
        {"the occluder fades", [](Scene& kScene) { kScene.occluder->SetAlpha(0.5f); }},
        {"the occluder is cleared", [](Scene& kScene) { kScene.occluder->Clear(); }},
        {"the occluder's texture gains a translucent texel",
         [&](Scene&) {
             std::memset(spPixels->PixelAt(3, 3), 0x40, 4);
             spRepainted->MarkPixelsChanged();
         }},
        {"a faded set turns opaque over the others",
         [](Scene& kScene) { kScene.faded->SetColorRange(1, kUntinted, 0); }},
        {"the text is recoloured", [](Scene& kScene) { kScene.text->SetColorRange(8, NiRGBA{0.2f, 1, 0.3f, 1}, 0); }},
        {"a glyph moves", [](Scene& kScene) { kScene.text->SetQuadRect(7, UIScreenRect{2, 2, 9, 8}); }},
        {"the quads under move", [](Scene& kScene) { kScene.under->SetQuadRect(0, UIScreenRect{4, 4, 24, 60}); }},
    };
    for (const Case& kCase : kCases) {
        std::memset(spPixels->GetPixels(), 0xFF, 16 * 16 * 4);
        spRepainted->MarkPixelsChanged();
        Scene kScene{Text(m_spFont, 20, 10, 8, kUntinted), Quads(m_spOther, {{30, 4, 50, 60}}),
                     Quads(spRepainted, {{16, 20, 56, 60}}), Quads(m_spSkin, {{0, 0, 36, 36}}, {1, 1, 1, 0.5f})};
        const std::vector<Step> kSteps = {Measured(kScene.text), Measured(kScene.under), Measured(kScene.occluder),
                                          Measured(kScene.faded)};
        const std::vector<uint8_t> kBefore = Frame(kSteps, false);
        EXPECT_TRUE(Frame(kSteps, true) == kBefore) << kCase.name << ", first frame";
        EXPECT_TRUE(Frame(kSteps, true) == kBefore) << kCase.name << ", a steady frame";
        kCase.change(kScene);
        const std::vector<uint8_t> kAfter = Frame(kSteps, false);
        EXPECT_FALSE(kAfter == kBefore) << kCase.name << " changes no pixel";
        EXPECT_TRUE(Frame(kSteps, true) == kAfter) << kCase.name;
    }
}
