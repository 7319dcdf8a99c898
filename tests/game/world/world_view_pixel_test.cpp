#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/camera_control.h"
#include "game/world/camera/camera_modes.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/terrain/terrain_mesh_tables.h"
#include "game/world/zones/zone_cells.h"
#include "tests/support/headless_renderer.h"

namespace {

constexpr int kSize = 64;
constexpr float kGround = 1000.0f;
constexpr float kPlayerX = 50000.0f;
constexpr float kPlayerY = 60000.0f;

// A flat square of the terrain's own triangle table at world height z,
// centred on (x, y), in one unlit colour.
ObjectRef<NiTriShape> FlatSquare(int width, float x, float y, float z, float size, const NiRGBA& colour) {
    const int count = width * width;
    auto* positions = new NiVec3[count];
    auto* colours = new NiRGBA[count];
    const float step = size / static_cast<float>(width - 1);
    for (int b = 0; b < width; ++b) {
        for (int a = 0; a < width; ++a) {
            const int v = TerrainVertex(width, a, b);
            positions[v] = {x - size / 2 + step * a, y - size / 2 + step * b, -z};
            colours[v] = colour;
        }
    }
    const std::vector<std::uint16_t> table = BuildGridTriangles(width);
    auto* list = new std::uint16_t[table.size()];
    std::copy(table.begin(), table.end(), list);
    ObjectRef<NiTriShape> shape = new NiTriShape(static_cast<std::uint16_t>(count), positions, nullptr, colours,
                                                 nullptr, 0, 0, static_cast<std::uint16_t>(table.size() / 3), list);
    auto* unlit = new NiVertexColorProperty;
    unlit->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    unlit->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    shape->AddProperty(unlit);
    return shape;
}

// The player stands on level ground and looks through the first-person camera,
// 30 degrees down, on a headless renderer. The ground (green) and a marker
// (red) are drawn from the terrain's triangle table, so the picture shows
// which way the scene is turned and which faces survive culling.
class WorldViewPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!headless_.Open(kSize, kSize)) {
            GTEST_SKIP() << "no headless OpenGL context: " << headless_.Error();
        }
        Rendering().renderer = headless_.Renderer();
        ASSERT_TRUE(Rendering().renderer) << NiDX9Renderer::GetLastError();
        Rendering().scene = new NiNode;
        CurrentWorldOrigin() = WorldOrigin{};
        motion_.x = kPlayerX;
        motion_.y = kPlayerY;
        motion_.z = kGround;
        state_.eyeHeight = 68.0f;
        state_.cameraPitch = 300;
        Session().records.motion = &motion_;
        Session().records.state = &state_;
        CreateCameraModes(0.7f);
        CameraSetMode(kCameraEye);
    }
    void TearDown() override {
        DestroyPrimaryCamera();
        Session().records.motion = nullptr;
        Session().records.state = nullptr;
        Rendering().scene = nullptr;
        Rendering().renderer = nullptr;
        headless_.Close();
    }

    void Place(const ObjectRef<NiTriShape>& shape) { Rendering().scene->AddChild(shape); }

    void Render() {
        Rendering().scene->RunUpdate(0.0f, false);
        Rendering().scene->RefreshPropertyState();
        Rendering().scene->RefreshEffectState();
        UpdatePrimaryCamera();
        Rendering().renderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
        Rendering().renderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        PrimaryCamera()->Render();
        pixels_ = Rendering().renderer->ReadPixels(nullptr);
        ASSERT_TRUE(pixels_);
    }

    // (r, g, b) of the pixel, row 0 at the top.
    std::array<int, 3> Pixel(int x, int y) const {
        const std::uint8_t* p = pixels_->GetPixels() + (y * kSize + x) * 4;
        return {p[2], p[1], p[0]};
    }

    // The mean column of the red pixels, -1 when there are none.
    double RedColumn() const {
        double sum = 0.0;
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const auto p = Pixel(x, y);
                if (p[0] > 200 && p[1] < 50) {
                    sum += x;
                    ++count;
                }
            }
        }
        return count > 0 ? sum / count : -1.0;
    }

    HeadlessRenderer headless_;
    PlayerMotion motion_;
    PlayerState state_;
    ObjectRef<NiPixelData> pixels_;
};

TEST_F(WorldViewPixelTest, TheGroundUnderTheCameraIsDrawnAndTheMarkerStandsOnItsSide) {
    const NiRGBA green{0.0f, 1.0f, 0.0f, 1.0f};
    const NiRGBA red{1.0f, 0.0f, 0.0f, 1.0f};
    Place(FlatSquare(kPatchMeshWidth, kPlayerX, kPlayerY, kGround, 4096.0f, green));
    // Heading 0 faces +y and a right turn raises the heading towards 1024,
    // which faces -x: a marker ahead and towards -x lies to the player's right.
    Place(FlatSquare(2, kPlayerX - 120.0f, kPlayerY + 300.0f, kGround + 2.0f, 100.0f, red));
    Render();
    for (int x : {4, kSize / 2, kSize - 5}) {
        EXPECT_EQ(Pixel(x, kSize - 2), (std::array<int, 3>{0, 255, 0})) << "ground at the foot of column " << x;
    }
    const double before = RedColumn();
    ASSERT_GE(before, 0.0) << "the marker is drawn";
    EXPECT_GT(before, kSize / 2 + 4) << "the marker shows on the right half";

    // Turning right by 22.5 degrees brings the marker (21.8 degrees to the
    // right) to the middle of the picture.
    motion_.heading = 256;
    Render();
    const double after = RedColumn();
    ASSERT_GE(after, 0.0);
    EXPECT_NEAR(after, kSize / 2.0, 2.5);
}

}  // namespace
