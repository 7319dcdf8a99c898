/*
 * Checks when a quad drawn over another counts as hiding it. Each case builds a ScreenQuad,
 * HidesTheWindowBelow draws it over the fixture's window quad with the overlay measuring, and the
 * occlusion object then says whether layer 0 is hidden. One test goes through kinds of quad, one
 * reads the target back to see that measuring painted nothing, and one measures, changes the quad
 * or its texture and measures again, so that a stale answer would show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_data.h"
#include "tests/ui/framework/draw/overlay_fixture.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

constexpr NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A side x side texture, opaque white but for one translucent texel when asked.
UITexture* Texture(uint32_t uiSide, bool bOneTranslucent)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(uiSide, uiSide, NiPixelLayout::RGBA32, 1);
    for (uint32_t y = 0; y < uiSide; ++y)
        for (uint32_t x = 0; x < uiSide; ++x) {
            // All four bytes are full, so the texel is opaque white whichever byte holds alpha.
            const uint32_t uiTexel = 0xFFFFFFFFu;
            std::memcpy(spPixels->PixelAt(x, y), &uiTexel, sizeof(uiTexel));
        }
    // All four bytes of the middle texel become 0x40, alpha among them. In a 16 x 16 texture that
    // is texel (8, 8); stretched over pixels 8 to 40 it covers pixels 24 and 25 each way, inside
    // the window.
    if (bOneTranslucent)
        std::memset(spPixels->PixelAt(uiSide / 2, uiSide / 2), 0x40, 4);
    return UITexture::CreateFromPixels(spPixels);
}

// The overlay measures a window (a quad from 10 to 30) under a quad made by
// each case.
class ScreenQuadMeasureTest : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be looked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_spBelow = new ScreenQuad(1, m_spOpaque16.Get());
        m_spBelow->AddQuad(UIScreenRect{10, 10, 30, 30}, UIFloatRect{0, 0, 1, 1}, kWhite);
    }

    // Whether the window below is hidden by the quad over it.
    bool HidesTheWindowBelow(ScreenQuad& kOver)
    {
        ScreenOcclusion& kOcclusion = m_pkOverlay->GetOcclusion();
        // One test calls this many times on the same overlay, so what the last call recorded is
        // dropped first.
        kOcclusion.Reset();
        m_pkOverlay->GetQuadCover().Reset();
        m_pkOverlay->BeginDraw();
        m_pkOverlay->SetMeasuring(true);
        // The window is drawn in the first layer and kOver in the second. IsHidden(0) below asks
        // about the first, so the two draws must keep this order.
        kOcclusion.BeginLayer();
        m_spBelow->Draw(m_pkOverlay);
        kOcclusion.BeginLayer();
        kOver.Draw(m_pkOverlay);
        // Switched off so that a later plain draw on the same overlay reaches the target.
        m_pkOverlay->SetMeasuring(false);
        m_pkOverlay->EndDraw();
        kOcclusion.Decide(m_pkOverlay->GetQuadCover());
        return kOcclusion.IsHidden(0);
    }

    // The green byte of the pixel at (x, y).
    int Green(int iX, int iY)
    {
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        // Rows are kSide pixels of four bytes with no padding, and green is the second byte: (20,
        // 20) is at (20 * kSide + 20) * 4 + 1.
        return spPixels->GetPixels()[(iY * kSide + iX) * 4 + 1];
    }

    // Made with the fixture object, before SetUp runs, so Texture cannot use anything SetUp
    // creates.
    ObjectRef<UITexture> m_spOpaque16 = Texture(16, false);
    ObjectRef<ScreenQuad> m_spBelow;
};

// make runs only in the test's loop and returns a new quad that the caller must take into an
// ObjectRef.
struct OverCase {
    const char* name;
    std::function<ScreenQuad*()> make;
    bool hides;
};

}  // namespace

// Only a quad whose every fragment comes out with alpha one hides what lies
// under it.
TEST_F(ScreenQuadMeasureTest, WhichQuadsHideTheWindowBelow)
{
    ObjectRef<UITexture> spOpaque64 = Texture(64, false);
    ObjectRef<UITexture> spSpotted = Texture(16, true);
    const UIScreenRect kOver{8, 8, 40, 40};
    const UIFloatRect kWhole{0, 0, 1, 1};
    auto Over = [&](UITexture* pkTexture, const UIScreenRect& kRect, const NiRGBA& kColour) {
        auto* pkQuad = new ScreenQuad(1, pkTexture);
        pkQuad->AddQuad(kRect, kWhole, kColour);
        return pkQuad;
    };
    // Rectangles are top, left, bottom, right. kOver spans 8 to 40 and so contains the window's 10
    // to 30, while a top of 11 leaves row 10 bare. Its 32 pixels stretch 16 texels to two pixels
    // each, but squeeze 64 texels to two a pixel.
    const std::vector<OverCase> kCases = {
        {"opaque texels, magnified", [&] { return Over(m_spOpaque16, kOver, kWhite); }, true},
        {"texels read one for one", [&] { return Over(spOpaque64, UIScreenRect{0, 0, 64, 64}, kWhite); }, true},
        {"short of the window by a pixel", [&] { return Over(m_spOpaque16, UIScreenRect{11, 8, 40, 40}, kWhite); },
         false},
        {"a translucent colour", [&] { return Over(m_spOpaque16, kOver, NiRGBA{1, 1, 1, 0.5f}); }, false},
        {"faded",
         [&] {
             ScreenQuad* pkQuad = Over(m_spOpaque16, kOver, kWhite);
             pkQuad->SetAlpha(0.5f);
             return pkQuad;
         },
         false},
        {"a translucent texel", [&] { return Over(spSpotted, kOver, kWhite); }, false},
        {"minified, reading smaller levels", [&] { return Over(spOpaque64, kOver, kWhite); }, false},
        {"turned",
         [&] {
             // Turned 0.1 radians about its own centre the quad still contains the window: a
             // corner 14 pixels off each way moves to at most 15.3, within the half side of 16.
             // Only the turn itself can make the answer false.
             ScreenQuad* pkQuad = Over(m_spOpaque16, kOver, kWhite);
             pkQuad->SetRotationCenter(24, 24);
             pkQuad->SetRotation(0.1f);
             return pkQuad;
         },
         false},
        {"blended by colour",
         [&] {
             // UpdateBlend is used because SetAlpha(0.0f) would also make the vertex colours
             // translucent, and the case could then pass for that reason.
             ScreenQuad* pkQuad = Over(m_spOpaque16, kOver, kWhite);
             pkQuad->SetForcedBlend(false);
             pkQuad->UpdateBlend(0.0f);
             return pkQuad;
         },
         false},
        {"no texture", [&] { return Over(nullptr, kOver, kWhite); }, false},
    };
    for (const OverCase& kCase : kCases) {
        ObjectRef<ScreenQuad> spOver = kCase.make();
        EXPECT_EQ(HidesTheWindowBelow(*spOver), kCase.hides) << kCase.name;
    }
}

// Measuring draws nothing.
TEST_F(ScreenQuadMeasureTest, MeasuringLeavesTheTargetAsItWas)
{
    // Against black, a green of 0 means that neither white quad was painted.
    m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
    m_spRenderer->BeginFrame();
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    m_spRenderer->EndFrame();
    ObjectRef<ScreenQuad> spOver = new ScreenQuad(1, m_spOpaque16.Get());
    spOver->AddQuad(UIScreenRect{8, 8, 40, 40}, UIFloatRect{0, 0, 1, 1}, kWhite);
    // Measuring has to find the window hidden, or the untouched pixel below would prove little.
    EXPECT_TRUE(HidesTheWindowBelow(*spOver));
    EXPECT_EQ(Green(20, 20), 0);
    // The same quad drawn plainly does paint (20, 20), which shows that the pixel lies under it
    // and that measuring was left switched off.
    m_pkOverlay->BeginDraw();
    spOver->Draw(m_pkOverlay);
    m_pkOverlay->EndDraw();
    EXPECT_EQ(Green(20, 20), 255);
}

// A set measured once is measured again after any change that bears on what
// it hides, and not taken as it was found.
TEST_F(ScreenQuadMeasureTest, ChangesAfterAMeasureAreSeen)
{
    // The pixel data is held here as well as by the texture, so that a case can repaint it later.
    ObjectRef<NiPixelData> spPixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
    std::memset(spPixels->GetPixels(), 0xFF, 16 * 16 * 4);
    ObjectRef<UITexture> spRepainted = UITexture::CreateFromPixels(spPixels);
    ObjectRef<UITexture> spSpotted = Texture(16, true);
    constexpr NiRGBA kHalf{1.0f, 1.0f, 1.0f, 0.5f};
    // colour is what the quad starts with, and hides is the answer after the change. The answer
    // before it is taken to be the opposite, so a new case must flip the result.
    struct ChangeCase {
        const char* name;
        NiRGBA colour;
        std::function<void(ScreenQuad&)> change;
        bool hides;
    };
    const std::vector<ChangeCase> kCases = {
        {"faded", kWhite, [](ScreenQuad& kQuad) { kQuad.SetAlpha(0.5f); }, false},
        {"unfaded", kHalf, [](ScreenQuad& kQuad) { kQuad.SetAlpha(1.0f); }, true},
        {"recoloured translucent", kWhite, [&](ScreenQuad& kQuad) { kQuad.SetColorRange(1, kHalf, 0); }, false},
        {"recoloured opaque", kHalf, [](ScreenQuad& kQuad) { kQuad.SetColorRange(1, kWhite, 0); }, true},
        {"moved short of the window", kWhite,
         [](ScreenQuad& kQuad) { kQuad.SetQuadRect(0, UIScreenRect{11, 8, 40, 40}); }, false},
        {"turned", kWhite,
         [](ScreenQuad& kQuad) {
             kQuad.SetRotationCenter(24, 24);
             kQuad.SetRotation(0.1f);
         },
         false},
        {"given a texture with a translucent texel", kWhite,
         [&](ScreenQuad& kQuad) { kQuad.SetTexture(spSpotted); }, false},
        {"its texture painted with a translucent texel", kWhite,
         [&](ScreenQuad&) {
             // The quad itself is not touched here, so the change can be noticed only through the
             // pixel data, which is marked as changed after the write.
             std::memset(spPixels->PixelAt(8, 8), 0x40, 4);
             spPixels->MarkAsChanged();
         },
         false},
        {"blended by colour", kWhite,
         [](ScreenQuad& kQuad) {
             kQuad.SetForcedBlend(false);
             kQuad.UpdateBlend(0.0f);
         },
         false},
        {"cleared", kWhite, [](ScreenQuad& kQuad) { kQuad.Clear(); }, false},
    };
    for (const ChangeCase& kCase : kCases) {
        // The pixels are shared by all cases. Without this, those after the painted one would
        // start with a translucent texel and fail their first check.
        std::memset(spPixels->GetPixels(), 0xFF, 16 * 16 * 4);
        spPixels->MarkAsChanged();
        ObjectRef<ScreenQuad> spOver = new ScreenQuad(1, spRepainted.Get());
        spOver->AddQuad(UIScreenRect{8, 8, 40, 40}, UIFloatRect{0, 0, 1, 1}, kCase.colour);
        EXPECT_EQ(HidesTheWindowBelow(*spOver), !kCase.hides) << kCase.name << ", before";
        // With nothing changed in between, a second measure must agree with the first, whether
        // worked out afresh or reused.
        EXPECT_EQ(HidesTheWindowBelow(*spOver), !kCase.hides) << kCase.name << ", measured again unchanged";
        kCase.change(*spOver);
        EXPECT_EQ(HidesTheWindowBelow(*spOver), kCase.hides) << kCase.name;
    }
}
