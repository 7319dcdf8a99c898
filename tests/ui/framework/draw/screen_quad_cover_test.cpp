#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "tests/ui/framework/draw/overlay_fixture.h"

namespace {

// One interface layer: sets of quads drawn in order and, where a scene is
// drawn into a window, something drawn unmeasured after them.
struct Layer {
    explicit Layer(std::vector<ObjectRef<ScreenQuad>> kQuads, std::function<void(UIOverlay&)> kScene = nullptr)
        : quads(std::move(kQuads)), scene(std::move(kScene))
    {
    }

    std::vector<ObjectRef<ScreenQuad>> quads;
    std::function<void(UIOverlay&)> scene;
};

// Frames drawn as the interface draws its layers: a measuring pass, layers
// wholly hidden left out, and the others drawn with or without covered sets
// of quads left out.
class ScreenQuadCoverTest : public OverlayFixture {
protected:
    ScreenQuad* Quad(UITexture* pkTexture, const UIScreenRect& kRect, const NiRGBA& kColour = kUntinted)
    {
        auto* pkQuad = new ScreenQuad(1, pkTexture);
        pkQuad->AddQuad(kRect, kAllTexels, kColour);
        return pkQuad;
    }

    // The frame's pixels. bCover: whether covered sets of quads are left
    // out. bDraw picks the sets of quads drawn after measuring (all are
    // measured).
    std::vector<uint8_t> Frame(const std::vector<Layer>& kLayers, bool bCover,
                               const std::function<bool(const ScreenQuad*)>& bDraw = nullptr)
    {
        m_spRenderer->SetBackgroundColor(0.2f, 0.3f, 0.4f);
        m_spRenderer->BeginFrame();
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->EndFrame();
        ScreenOcclusion& kOcclusion = m_pkOverlay->GetOcclusion();
        ScreenQuadCover& kCover = m_pkOverlay->GetQuadCover();
        m_pkOverlay->BeginDraw();
        kOcclusion.Reset();
        kCover.Reset();
        m_pkOverlay->SetMeasuring(true);
        for (const Layer& kLayer : kLayers) {
            kOcclusion.BeginLayer();
            for (const ObjectRef<ScreenQuad>& spQuad : kLayer.quads)
                spQuad->Draw(m_pkOverlay);
            if (kLayer.scene)
                kOcclusion.NoteUnbounded();
        }
        m_pkOverlay->SetMeasuring(false);
        kOcclusion.Decide(kCover);
        if (bCover)
            kCover.Decide(*m_pkOverlay, kOcclusion);
        for (size_t i = 0; i < kLayers.size(); ++i) {
            if (kOcclusion.IsHidden(static_cast<int>(i)))
                continue;
            for (const ObjectRef<ScreenQuad>& spQuad : kLayers[i].quads)
                if (!bDraw || bDraw(spQuad))
                    spQuad->Draw(m_pkOverlay);
            if (kLayers[i].scene)
                kLayers[i].scene(*m_pkOverlay);
        }
        kCover.Reset();
        m_pkOverlay->EndDraw();
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        const uint8_t* pucPixels = spPixels->GetPixels();
        return std::vector<uint8_t>(pucPixels, pucPixels + kSide * kSide * 4);
    }

    // The bytes of the pixel at (x, y).
    static uint32_t Pixel(const std::vector<uint8_t>& kPixels, int iX, int iY)
    {
        uint32_t uiPixel = 0;
        std::memcpy(&uiPixel, kPixels.data() + (iY * kSide + iX) * 4, sizeof(uiPixel));
        return uiPixel;
    }

    ObjectRef<UITexture> m_spOpaqueA = PatternTexture(1, 255);
    ObjectRef<UITexture> m_spOpaqueB = PatternTexture(2, 255);
    ObjectRef<UITexture> m_spOpaqueC = PatternTexture(3, 255);
    ObjectRef<UITexture> m_spTranslucent = PatternTexture(4, 128);
};

// Stacked windows, opaque and translucent, within and across layers: every
// pixel comes out as with every set drawn.
TEST_F(ScreenQuadCoverTest, StackedWindowsKeepTheirPixels)
{
    struct Case {
        const char* name;
        std::vector<Layer> layers;
    };
    const std::vector<Case> kCases = {
        {"opaque windows overlapping",
         {Layer{{Quad(m_spOpaqueA, {4, 4, 40, 40}), Quad(m_spTranslucent, {8, 8, 20, 30})}},
          Layer{{Quad(m_spOpaqueB, {20, 16, 56, 50})}},
          Layer{{Quad(m_spOpaqueC, {30, 2, 62, 24}), Quad(m_spTranslucent, {34, 6, 44, 60})}}}},
        {"a translucent window over an opaque one",
         {Layer{{Quad(m_spOpaqueA, {0, 0, 64, 64})}},
          Layer{{Quad(m_spOpaqueB, {10, 10, 50, 50})}},
          Layer{{Quad(m_spTranslucent, {5, 5, 40, 60}), Quad(m_spOpaqueA, {20, 20, 30, 30}, NiRGBA{1, 1, 1, 0.5f})}}}},
        {"a panel over its own window's background",
         {Layer{{Quad(m_spOpaqueA, {2, 2, 62, 62}), Quad(m_spTranslucent, {4, 4, 60, 60}),
                 Quad(m_spOpaqueB, {12, 12, 40, 52}), Quad(m_spTranslucent, {16, 16, 30, 30})}}}},
        {"a set of quads wholly under a later one of its layer",
         {Layer{{Quad(m_spOpaqueA, {20, 20, 30, 30}), Quad(m_spTranslucent, {10, 10, 40, 40}),
                 Quad(m_spOpaqueB, {8, 8, 56, 56}), Quad(m_spTranslucent, {0, 0, 64, 30})}}}},
        {"a window wholly behind another",
         {Layer{{Quad(m_spOpaqueA, {20, 20, 30, 30})}}, Layer{{Quad(m_spOpaqueB, {10, 10, 50, 50})}},
          Layer{{Quad(m_spTranslucent, {0, 0, 64, 64})}}}},
    };
    for (const Case& kCase : kCases) {
        EXPECT_TRUE(Frame(kCase.layers, false) == Frame(kCase.layers, true)) << kCase.name;
    }
}

// A set of quads that an opaque quad drawn later covers wholly is not drawn:
// with the front quad measured but left out of the drawing, the background
// shows where the window below would be. Covered in part, the window below
// is drawn where it shows, its texture cut with it.
TEST_F(ScreenQuadCoverTest, OnlyWhollyCoveredSetsAreLeftOut)
{
    const std::vector<UIScreenRect> kFronts = {{0, 0, 48, 64}, {0, 0, 64, 64}};
    for (const UIScreenRect& kFrontRect : kFronts) {
        ObjectRef<ScreenQuad> spFront = Quad(m_spOpaqueB, kFrontRect);
        const std::vector<Layer> kLayers = {Layer{{Quad(m_spOpaqueA, {0, 0, 64, 64})}}, Layer{{spFront}}};
        ObjectRef<ScreenQuad> spShowing = new ScreenQuad(1, m_spOpaqueA.Get());
        spShowing->AddQuad({48, 0, 64, 64}, UIFloatRect{0.75f, 0.0f, 1.0f, 1.0f}, kUntinted);
        const bool bWhole = kFrontRect.bottom == 64;
        const std::vector<uint8_t> kExpected =
            Frame(bWhole ? std::vector<Layer>{} : std::vector<Layer>{Layer{{spShowing}}}, false);
        auto NotFront = [&](const ScreenQuad* pkQuad) { return pkQuad != spFront.Get(); };
        EXPECT_TRUE(Frame(kLayers, true, NotFront) == kExpected) << kFrontRect.bottom;
    }
}

// A cleared quad of a set draws nothing and takes no room: the set, its
// other quad wholly under an opaque quad drawn later, is left out like one
// without it.
TEST_F(ScreenQuadCoverTest, AClearedQuadDoesNotKeepItsSetDrawn)
{
    ObjectRef<ScreenQuad> spBelow = new ScreenQuad(2, m_spOpaqueA.Get());
    spBelow->AddQuad({40, 40, 56, 56}, kAllTexels, kUntinted);
    spBelow->AddQuad({44, 44, 52, 52}, kAllTexels, kUntinted);
    spBelow->SetQuadRect(1, {0, 0, 0, 0});
    ObjectRef<ScreenQuad> spFront = Quad(m_spOpaqueB, {32, 32, 64, 64});
    const std::vector<Layer> kLayers = {Layer{{spBelow, spFront}}};
    auto NotFront = [&](const ScreenQuad* pkQuad) { return pkQuad != spFront.Get(); };
    EXPECT_TRUE(Frame(kLayers, true, NotFront) == Frame({}, false));
}

// A window showing a scene draws it unmeasured between its layer's quads and
// the next layer's; the windows around and over it keep their pixels.
TEST_F(ScreenQuadCoverTest, ASceneDrawnInAWindowKeepsThePixels)
{
    ObjectRef<ScreenQuad> spSceneQuad = Quad(m_spOpaqueC, {12, 12, 36, 36});
    // The scene is drawn between the overlay's brackets, as a window's scene
    // is.
    auto Scene = [&](UIOverlay& kOverlay) {
        kOverlay.EndDraw();
        spSceneQuad->Draw(nullptr);
        kOverlay.BeginDraw();
    };
    const std::vector<Layer> kLayers = {
        Layer{{Quad(m_spOpaqueA, {0, 0, 64, 64})}},
        Layer{{Quad(m_spOpaqueB, {8, 8, 40, 40})}, Scene},
        Layer{{Quad(m_spTranslucent, {20, 4, 60, 60}), Quad(m_spOpaqueA, {30, 30, 50, 50})}},
    };
    EXPECT_TRUE(Frame(kLayers, false) == Frame(kLayers, true));
}

}  // namespace
