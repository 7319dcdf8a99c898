// The reflection pass drawn on the headless device: the mirror camera below
// a lake looks up through the water, sees what stands above it, and the clip
// plane at the water height keeps out what lies below the surface.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/water/reflection_target.h"
#include "tests/game/environment/water_target_pixels.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

constexpr float kReflectionWaterHeight = 8000.0f;   // the surface lies at z = -8000; z runs downwards
constexpr float kReflectionEyeZ = -8300.0f;         // 300 above the water
constexpr std::uint32_t kReflectionSide = 64;

// A square across the view at depth z, both faces drawn, in one emitted colour.
ObjectRef<NiTriShape> Square(float half, float z, const NiRGBA& colour) {
    auto* positions = new NiVec3[4]{{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    auto* colours = new NiRGBA[4]{colour, colour, colour, colour};
    ObjectRef<NiTriShape> square =
        new NiTriShape(4, positions, nullptr, colours, nullptr, 0, 0, 4, new std::uint16_t[12]{0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0});
    auto* emitted = new NiVertexColorProperty;
    emitted->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    emitted->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    square->AddProperty(emitted);
    return square;
}

class ReflectionRender : public ShaderPixelTest {
protected:
    // The mirror camera's angles that turn its view straight up (along -z).
    static void LookUp(ReflectionTarget& target) {
        for (float angle : {1.5707964f, -1.5707964f}) {
            target.SetAngleY(angle);
            const NiVec3 view = target.MirrorRotation().GetColumn(0);
            if (std::fabs(view.z + 1.0f) < 1e-4f) return;
        }
        FAIL() << "no rotation about y looks along -z";
    }

    std::array<int, 4> Texel(const ReflectionTarget& target, std::uint32_t x, std::uint32_t y) {
        const auto texels = ReadTargetPixels(*m_spRenderer, target.RenderTexture());
        EXPECT_EQ(texels.size(), std::size_t{kReflectionSide * kReflectionSide});
        return texels.size() == kReflectionSide * kReflectionSide ? texels[y * kReflectionSide + x] : std::array<int, 4>{};
    }
};

TEST_F(ReflectionRender, TheMirrorViewShowsWhatStandsAboveTheWaterAndClipsWhatLiesBelow) {
    ObjectRef<NiCamera> view = new NiCamera;
    view->SetRenderer(m_spRenderer);
    view->m_localTranslate = NiVec3{0.0f, 0.0f, kReflectionEyeZ};
    view->SetViewFrustum(NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10000.0f, false));
    view->SetViewPort(NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
    view->RunUpdate(0.0f, true);

    // Red 200 units above the water, seen 500 units from the mirror camera
    // (300 below it); green 100 units under the surface, between them.
    ObjectRef<NiNode> root = new NiNode;
    root->AddChild(Square(150.0f, -kReflectionWaterHeight - 200.0f, NiRGBA{1.0f, 0.0f, 0.0f, 1.0f}));
    root->AddChild(Square(40.0f, -kReflectionWaterHeight + 100.0f, NiRGBA{0.0f, 1.0f, 0.0f, 1.0f}));
    root->RunUpdate(0.0f, true);
    root->RefreshPropertyState();
    root->RefreshEffectState();

    ReflectionTarget target;
    target.SetTextureSize(kReflectionSide);
    ASSERT_EQ(target.Initialize(m_spRenderer), 0);
    ASSERT_EQ(target.TextureSize(), kReflectionSide);
    target.SetIntervalMode(false);
    target.SetViewCamera(view);
    target.SetPlaneHeight(kReflectionWaterHeight);
    LookUp(target);
    target.AddClippedRoot(root);
    EXPECT_FLOAT_EQ(target.MirroredEye(view->m_worldTranslate).z, -kReflectionWaterHeight + 300.0f);
    m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);

    struct Case {
        bool clip;
        std::array<int, 3> centre;
    };
    for (const Case c : {Case{true, {255, 0, 0}}, Case{false, {0, 255, 0}}, Case{true, {255, 0, 0}}}) {
        target.SetClipEnabled(c.clip);
        target.Update();
        ASSERT_TRUE(target.Rendered());
        EXPECT_EQ(target.Drawn(), 2u) << "both squares are in the view";
        EXPECT_EQ(target.Visited(), 3u) << "the listed root once, then its two squares";
        const std::array<int, 4> centre = Texel(target, kReflectionSide / 2, kReflectionSide / 2);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], c.centre[i], 2) << "clip " << c.clip << " channel " << i;
        // The red square covers the middle 60 % of the view; the corners stay clear.
        const std::array<int, 4> corner = Texel(target, 2, 2);
        EXPECT_LE(corner[0] + corner[1] + corner[2], 6) << "clip " << c.clip;
        const std::array<int, 4> redOnly = Texel(target, kReflectionSide / 2 + 16, kReflectionSide / 2);
        EXPECT_NEAR(redOnly[0], 255, 2) << "clip " << c.clip;
    }
}

}  // namespace
