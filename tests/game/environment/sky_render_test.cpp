// The sky drawn on the headless OpenGL device at four times of day: the
// camera in the sky's middle looks towards the east horizon and up, and the
// picture shows the phase's dome colour (dawn's warm east, the day's blue,
// dusk's red west, the night's dark), with the cloud layers drawn over it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/environment/sky/sky_manager.h"
#include "tests/support/headless_renderer.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

namespace {

constexpr int kSize = 64;

// Every ring of a phase in one colour per side, so that a pixel shows the
// phase's colour on the side looked at.
std::string Gradient(const char* phase, const char* east, const char* west) {
    std::string keys = std::string(phase) + "_zenith=" + east + "\n";
    for (int k = 1; k <= 4; ++k) {
        keys += std::string(phase) + "_east" + std::to_string(k) + "=" + east + "\n";
        keys += std::string(phase) + "_west" + std::to_string(k) + "=" + west + "\n";
    }
    return keys;
}

const std::string kSky = "[main]\nsun_texture=none.tga\nsun_distance=800\n[canopy_color_clear]\n" +
                         Gradient("dawn", "250,150,60,255", "60,70,150,255") +
                         Gradient("day", "70,130,230,255", "70,130,230,255") +
                         Gradient("dusk", "90,60,140,255", "240,80,40,255") +
                         Gradient("night", "8,10,30,255", "8,10,30,255");

class SkyRender : public testing::Test {
protected:
    void SetUp() override {
        if (!headless_.Open(kSize, kSize)) GTEST_SKIP() << "no headless OpenGL context: " << headless_.Error();
        renderer_ = headless_.Renderer();
        ASSERT_TRUE(renderer_) << NiDX9Renderer::GetLastError();
        stream_.InitCopy(kSky.data(), static_cast<std::int32_t>(kSky.size()));
        IniReader reader(stream_);
        sky_ = std::make_unique<SkyManager>(&reader, true);
        sky_->SetFadeWeight(1.0f);
        // As in the game: the skies hang under a root turned half about x,
        // in the scene whose z points down.
        root_ = new NiNode;
        root_->m_localRotate.SetRotationX(3.14159f);
        root_->AddChild(sky_->Root());
        // The test's camera frame need not turn the way the game's cameras
        // do, so both faces of the dome are drawn.
        auto* both = new NiStencilProperty;
        both->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
        root_->AddProperty(both);
    }
    void TearDown() override {
        sky_.reset();
        root_ = nullptr;
        renderer_ = nullptr;
        headless_.Close();
    }

    // The dome at the hour, seen from the sky's middle towards the azimuth
    // (0 east, π west) and 15 degrees up; the colour at the picture's middle.
    std::array<int, 3> Look(float hour, float azimuth) {
        for (int i = 0; i < 2; ++i) sky_->Update(clock_ += 0.5f, hour * 3600.0f, 0.0f);
        root_->RunUpdate(clock_, false);
        root_->RefreshPropertyState();
        root_->RefreshEffectState();
        // East is +x, north -y of the scene (the root's turn mirrors y).
        const float up = 0.26f;
        const NiVec3 direction(std::cos(azimuth) * std::cos(up), -std::sin(azimuth) * std::cos(up), -std::sin(up));
        const NiVec3 upward(-std::cos(azimuth) * std::sin(up), std::sin(azimuth) * std::sin(up), -std::cos(up));
        const NiVec3 right(upward.y * direction.z - upward.z * direction.y, upward.z * direction.x - upward.x * direction.z,
                           upward.x * direction.y - upward.y * direction.x);
        renderer_->SetCameraData(NiVec3(0, 0, 0), direction, upward, right,
                                 NiViewVolume(-0.3f, 0.3f, 0.3f, -0.3f, 1.0f, 5000.0f, false),
                                 NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
        renderer_->SetBackgroundColor(1.0f, 0.0f, 1.0f);
        renderer_->BeginFrame();
        renderer_->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        renderer_->DrawTriShape(sky_->Dome().Geometry());
        renderer_->EndFrame();
        ObjectRef<NiPixelData> pixels = renderer_->ReadPixels(nullptr);
        const std::uint8_t* p = pixels->GetPixels() + ((kSize / 2) * kSize + kSize / 2) * 4;
        return {p[2], p[1], p[0]};
    }

    HeadlessRenderer headless_;
    ObjectRef<NiDX9Renderer> renderer_;
    MemoryStream stream_;
    std::unique_ptr<SkyManager> sky_;
    ObjectRef<NiNode> root_;
    float clock_ = 0.0f;
};

testing::AssertionResult Near(const std::array<int, 3>& actual, const std::array<int, 3>& expected) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[static_cast<std::size_t>(i)] - expected[static_cast<std::size_t>(i)]) > 3) {
            return testing::AssertionFailure() << "got " << actual[0] << "," << actual[1] << "," << actual[2]
                                               << " expected " << expected[0] << "," << expected[1] << ","
                                               << expected[2];
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(SkyRender, TheDomeShowsThePhaseOfTheDay) {
    struct Case {
        const char* name;
        float hour;
        float azimuth;
        std::array<int, 3> colour;
    };
    // Just before 6:00 and just after 18:00 the blends are almost pure dawn and dusk.
    const Case cases[] = {
        {"noon", 12.0f, 0.0f, {70, 130, 230}},
        {"midnight", 0.0f, 0.0f, {8, 10, 30}},
        {"dawn, east", 5.99f, 0.0f, {250, 150, 60}},
        {"dusk, west", 18.01f, 3.14159f, {240, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<int, 3> seen = Look(c.hour, c.azimuth);
        EXPECT_TRUE(Near(seen, c.colour));
    }
    // The dominant colours: blue by day, red at dusk in the west, dark at night.
    const std::array<int, 3> day = Look(12.0f, 0.0f);
    EXPECT_GT(day[2], day[0]);
    const std::array<int, 3> dusk = Look(18.01f, 3.14159f);
    EXPECT_GT(dusk[0], dusk[2]);
    const std::array<int, 3> night = Look(0.0f, 0.0f);
    EXPECT_LT(night[0] + night[1] + night[2], 60);
}

}  // namespace
