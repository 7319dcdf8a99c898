/*
 * Draws one frame on a headless OpenGL device, saves it through SaveScreenshot, decodes the JPEG
 * file and compares it with the pixels read back from the device. SetUp opens the device, points
 * the user folders at a temporary folder and installs an image converter; TearDown undoes this.
 * Where no OpenGL context can be opened the test is skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/render/screenshot/screenshot.h"
#include "tests/support/headless_renderer.h"
#include "tests/game/render/jpeg_file.h"
#include "tests/util/testing/saved_user_folders.h"
#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

namespace {

// The frame drawn on the headless OpenGL device, saved as a screenshot and
// decoded again, against the frame read back from the device.
class ScreenshotPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown still runs after a skip, so it has to cope with members that were never set.
        if (!headless_.Open(96, 64)) GTEST_SKIP() << "no headless OpenGL context: " << headless_.Error();
        SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
        renderer_ = headless_.Renderer();
        ASSERT_TRUE(renderer_) << NiDX9Renderer::GetLastError();
        converter_ = new NiImageConverter;
        NiImageLoader::SetCurrent(converter_);
    }
    void TearDown() override {
        NiImageLoader::SetCurrent(nullptr);
        // The shape and the renderer reference go before the device is closed, so that what they
        // hold is released while it is still open.
        shape_ = nullptr;
        renderer_ = nullptr;
        headless_.Close();
        savedFolders_.Restore();
    }

    // A background and a vertex-coloured quad over the left half.
    void DrawFrame() {
        renderer_->SetCameraData(NiVec3(0, 0, -2), NiVec3(0, 0, 1), NiVec3(0, 1, 0), NiVec3(1, 0, 0),
                                 NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10.0f, false),
                                 NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
        renderer_->SetBackgroundColor(0.2f, 0.4f, 0.8f);
        renderer_->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        const NiRGBA top{230, 40, 20, 255};
        const NiRGBA bottom{250, 220, 30, 255};
        auto* positions = new NiVec3[4]{{-0.5f, -0.5f, 0}, {0.0f, -0.5f, 0}, {0.0f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        shape_ = new NiTriShape(4, positions, nullptr, new NiRGBA[4]{bottom, bottom, top, top}, nullptr, 0, 0, 2,
                                new uint16_t[6]{0, 1, 2, 0, 2, 3});
        // The vertex colours are used as the emissive colour, so the quad shows them without a
        // light in the scene.
        auto* vertexColor = new NiVertexColorProperty;
        vertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
        vertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
        shape_->AddProperty(vertexColor);
        // The shape is drawn directly, not through a scene, so the test itself brings its
        // transform, property state and effect state up to date before the draw.
        shape_->RunUpdate(0.0f, false);
        shape_->RefreshPropertyState();
        shape_->RefreshEffectState();
        renderer_->BeginFrame();
        renderer_->DrawTriShape(shape_);
        renderer_->EndFrame();
    }

    TempFolder folder_;
    SavedUserFolders savedFolders_;
    HeadlessRenderer headless_;
    ObjectRef<NiDX9Renderer> renderer_;
    ObjectRef<NiImageConverter> converter_;
    ObjectRef<NiTriShape> shape_;
};

TEST_F(ScreenshotPixelTest, SavedFrameDecodesToTheReadBackPixels) {
    DrawFrame();
    // Read before the screenshot is taken and with no drawing in between, so both hold the same
    // frame.
    ObjectRef<NiPixelData> frame = renderer_->ReadPixels(nullptr);
    ASSERT_TRUE(frame);
    // The decoded JPEG has three bytes per pixel and no alpha, so the frame is brought to the same
    // layout for a byte by byte comparison.
    ObjectRef<NiPixelData> rgb = converter_->ConvertPixelData(*frame, NiPixelLayout::RGB24, nullptr, false);
    ASSERT_TRUE(rgb);
    ASSERT_TRUE(SaveScreenshot(renderer_));

    const DecodedJpeg decoded = DecodeJpeg(folder_ / "sshot000.jpg");
    ASSERT_EQ(decoded.width, 96u);
    ASSERT_EQ(decoded.height, 64u);
    ASSERT_EQ(decoded.components, 3u);
    // JPEG loses some detail, so the match is judged by signal-to-noise ratio and not by equality.
    EXPECT_GT(Psnr(decoded.pixels.data(), rgb->GetPixels(), decoded.pixels.size()), 30.0);
    // The background's colour, as the library's arithmetic gives it.
    const std::uint8_t* corner = decoded.pixels.data() + (10 * 96 + 90) * 3;
    // The sample is column 90 of row 10, at byte (10 * 96 + 90) * 3 = 3150, on the right where the
    // quad does not reach. The background of 0.2, 0.4, 0.8 times 255 gives 51, 102, 204; the
    // margin of 3 allows for compression.
    EXPECT_NEAR(corner[0], 51, 3);
    EXPECT_NEAR(corner[1], 102, 3);
    EXPECT_NEAR(corner[2], 204, 3);
}

}  // namespace
