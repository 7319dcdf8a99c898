#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/figures/plates/name_plates.h"
#include "tests/support/headless_renderer.h"
#include "ui/framework/fonts/overhead_glyphs.h"
#include "ui/framework/text/font.h"

namespace {

constexpr int kSize = 64;
constexpr int kBackground = 64;
// The plate colour of class 11: (0.5, 1, 1) at alpha 0.8.
constexpr int kClass = 11;

// A 16x16 font image in the overhead font's own form (white everywhere, the
// glyph's shape in alpha) holding one glyph, "!": 8 columns (2 to 9) by 8
// rows (1 to 8) whose two outer pairs of columns are ink and whose middle
// four are clear, with the line's marker row 9 below it.
ObjectRef<NiPixelData> TwoBarFont() {
    ObjectRef<NiPixelData> pixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32);
    std::uint8_t* p = pixels->GetPixels();
    for (int i = 0; i < 16 * 16; ++i) {
        p[4 * i] = p[4 * i + 1] = p[4 * i + 2] = 255;
        p[4 * i + 3] = 0;
    }
    const auto Alpha = [&](int x, int y) -> std::uint8_t& { return p[4 * (y * 16 + x) + 3]; };
    for (int y = 1; y <= 8; ++y) {
        for (int x : {2, 3, 8, 9}) Alpha(x, y) = 255;
    }
    Alpha(0, 9) = 255;
    for (int x = 2; x <= 9; ++x) Alpha(x, 9) = 255;
    return pixels;
}

// A name plate drawn on the headless OpenGL device by an orthographic camera
// 100 units away, over a grey background.
class NamePlatePixels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!headless_.Open(kSize, kSize)) GTEST_SKIP() << "no headless OpenGL context: " << headless_.Error();
        renderer_ = headless_.Renderer();
        ASSERT_TRUE(renderer_) << NiDX9Renderer::GetLastError();
        oldLoader_ = NiImageLoader::Current();
        NiImageLoader::SetCurrent(new NiImageConverter);
    }
    void TearDown() override {
        if (!headless_.HasContext()) return;
        NamePlateClear(plate_);
        ReleaseOverheadFont();
        camera_ = nullptr;
        scene_ = nullptr;
        NiImageLoader::SetCurrent(oldLoader_);
        renderer_ = nullptr;
        headless_.Close();
    }

    // Draws the plate of one glyph with the font as the source of a name font
    // mode.
    void Draw(int mode) {
        auto font = std::make_unique<Font>();
        ASSERT_TRUE(font->LoadFromPixels(TwoBarFont()));
        OverheadGlyphs::Get().SetFont(mode, std::move(font));
        NamePlateClear(plate_);
        plate_ = CreateNamePlateRecord("!", nullptr, nullptr, kPlateMonsters, kClass, 1.0f, 1.0f, 1.0f);
        ASSERT_NE(plate_, 0);
        scene_ = new NiNode;
        scene_->AddChild(NamePlateGetNode(plate_));
        camera_ = new NiCamera;
        camera_->SetTranslation(-100.0f, 0.0f, 0.0f);
        camera_->SetViewFrustum(NiViewVolume(-10.0f, 10.0f, 10.0f, -10.0f, 1.0f, 1000.0f, true));
        camera_->SetRenderer(renderer_);
        camera_->SetScene(scene_);
        camera_->RunUpdate(0.0f, false);
        scene_->RunUpdate(0.0f, false);
        scene_->RefreshPropertyState();
        scene_->RefreshEffectState();
        const float grey = kBackground / 255.0f;
        renderer_->SetBackgroundColor(grey, grey, grey);
        renderer_->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        camera_->Render();
        pixels_ = renderer_->ReadPixels(nullptr);
        ASSERT_TRUE(pixels_);
    }

    std::array<int, 3> Pixel(int x, int y) const {
        const std::uint8_t* p = pixels_->GetPixels() + (y * kSize + x) * 4;
        return {p[2], p[1], p[0]};
    }
    static bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 3) return false;
        return true;
    }

    HeadlessRenderer headless_;
    ObjectRef<NiDX9Renderer> renderer_;
    ObjectRef<NiImageLoader> oldLoader_;
    ObjectRef<NiNode> scene_;
    ObjectRef<NiCamera> camera_;
    ObjectRef<NiPixelData> pixels_;
    int plate_ = 0;
};

// The glyph's ink takes the plate colour over the background by the colour's
// alpha; its clear texels leave the background as it was, in both name
// font modes.
TEST_F(NamePlatePixels, OnlyTheGlyphsInkIsDrawn) {
    const std::array<int, 3> background{kBackground, kBackground, kBackground};
    // 0.8 x (0.5, 1, 1) x 255 + 0.2 x 64.
    const std::array<int, 3> ink{115, 217, 217};
    for (int mode : {OverheadGlyphs::MODE_CLASSIC, OverheadGlyphs::MODE_BITMAP}) {
        Draw(mode);
        int top = kSize, bottom = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (!Near(Pixel(x, y), background)) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, 0) << "mode " << mode << ": nothing drawn";
        // Runs of ink and of background along the row through the glyph's
        // middle: ink, background, ink.
        const int middle = (top + bottom) / 2;
        std::string runs;
        for (int x = 0; x < kSize; ++x) {
            const std::array<int, 3> pixel = Pixel(x, middle);
            const char kind = Near(pixel, ink) ? 'I' : Near(pixel, background) ? '.' : '?';
            if (kind == '?') continue;  // a filtered edge texel
            if (runs.empty() || runs.back() != kind) runs += kind;
        }
        EXPECT_EQ(runs, ".I.I.") << "mode " << mode << ", row " << middle;
    }
}

}  // namespace
