#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "platform/gl/gl_context.h"

namespace {

// A 64x64 renderer on the headless OpenGL device; the camera looks along +z
// at the unit square around the origin, which fills the target.
class RendererPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string kError;
        m_pkContext = CreateHeadlessGLContext(&kError);
        if (!m_pkContext)
            GTEST_SKIP() << "no headless OpenGL context: " << kError;
        NiDX9Renderer::ReleaseDirect3D();
        NiDX9Renderer::LibraryStartup();
        NiDX9Renderer::CreateParams kParams;
        kParams.m_uiWidth = 64;
        kParams.m_uiHeight = 64;
        kParams.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
        m_spRenderer = NiDX9Renderer::Create(kParams);
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        m_spRenderer->SetCameraData(NiVec3(0, 0, -2), NiVec3(0, 0, 1), NiVec3(0, 1, 0), NiVec3(1, 0, 0),
                                    NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10.0f, false),
                                    NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
    }
    void TearDown() override
    {
        m_spShape = nullptr;
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
        NiDX9Renderer::LibraryStartup();
    }

    // A quad at depth 0 from (x0, y0) to (x1, y1) in one vertex colour, drawn
    // with its colour as the emitted light.
    void DrawQuad(float fX0, float fY0, float fX1, float fY1, const NiRGBA& kColor, NiProperty* pkExtra = nullptr)
    {
        auto* pkPositions = new NiVec3[4]{{fX0, fY0, 0}, {fX1, fY0, 0}, {fX1, fY1, 0}, {fX0, fY1, 0}};
        m_spShape = new NiTriShape(4, pkPositions, nullptr, new NiRGBA[4]{kColor, kColor, kColor, kColor}, nullptr,
                                   0, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
        auto* pkVertexColor = new NiVertexColorProperty;
        pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
        pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
        m_spShape->AddProperty(pkVertexColor);
        if (pkExtra)
            m_spShape->AddProperty(pkExtra);
        m_spShape->RunUpdate(0.0f, false);
        m_spShape->RefreshPropertyState();
        m_spShape->RefreshEffectState();
        m_spRenderer->BeginFrame();
        m_spRenderer->DrawTriShape(m_spShape);
        m_spRenderer->EndFrame();
    }

    // The pixel as (r, g, b) bytes.
    std::array<int, 3> Pixel(int iX, int iY)
    {
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        const uint8_t* pucPixel = spPixels->GetPixels() + (iY * 64 + iX) * 4;
        return {pucPixel[2], pucPixel[1], pucPixel[0]};
    }

    std::unique_ptr<GLContext> m_pkContext;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    ObjectRef<NiTriShape> m_spShape;
};

bool Near(const std::array<int, 3>& kActual, const std::array<int, 3>& kExpected, int iTolerance = 2)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(kActual[i] - kExpected[i]) > iTolerance)
            return false;
    return true;
}

TEST_F(RendererPixelTest, ClearRectanglesFillTheirPixelsOnly)
{
    // (0.1, 0.2, 0.3) as bytes: (int)(value x 255) = 25, 51, 76.
    m_spRenderer->SetBackgroundColor(0.1f, 0.2f, 0.3f);
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER);
    EXPECT_TRUE(Near(Pixel(0, 0), {25, 51, 76}, 0));
    // The rectangle (0.25, 0.75, 0.75, 0.25) of 64x64 covers pixels 16 to 47.
    m_spRenderer->SetBackgroundColor(1.0f, 0.0f, 0.0f);
    const NiPortRect kRect{0.25f, 0.75f, 0.75f, 0.25f};
    m_spRenderer->ClearBuffer(&kRect, NiRenderer::CLEAR_BACKBUFFER);
    EXPECT_TRUE(Near(Pixel(16, 16), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(Pixel(47, 47), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(Pixel(15, 16), {25, 51, 76}, 0));
    EXPECT_TRUE(Near(Pixel(48, 47), {25, 51, 76}, 0));
}

TEST_F(RendererPixelTest, AFlatQuadCoversItsHalfOfTheTarget)
{
    m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    // The left half of the view (x from -0.5 to 0 at depth 2 with a near
    // plane of 1 and half-width 0.5 maps to x from -1 to 0).
    DrawQuad(-1.0f, -1.0f, 0.0f, 1.0f, NiRGBA{0.2f, 0.6f, 1.0f, 1.0f});
    EXPECT_TRUE(Near(Pixel(8, 32), {51, 153, 255})) << Pixel(8, 32)[0] << "," << Pixel(8, 32)[1];
    EXPECT_TRUE(Near(Pixel(56, 32), {0, 0, 0}));
}

TEST_F(RendererPixelTest, AlphaBlendingMixesWithTheFrame)
{
    m_spRenderer->SetBackgroundColor(1.0f, 1.0f, 1.0f);
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(true);
    pkAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    pkAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    DrawQuad(-1.0f, -1.0f, 1.0f, 1.0f, NiRGBA{0.0f, 0.0f, 1.0f, 0.25f}, pkAlpha);
    // 0.25 x (0, 0, 255) + 0.75 x (255, 255, 255).
    EXPECT_TRUE(Near(Pixel(32, 32), {191, 191, 255})) << Pixel(32, 32)[0];
}

// A quad over the lower half whose two right corners follow a bone raised by
// one unit: it becomes a parallelogram rising to the right, drawn the same
// whether the device skins its partition or the renderer skins it.
TEST_F(RendererPixelTest, SkinnedVerticesFollowTheirBones)
{
    for (const bool bPartitioned : {false, true}) {
        SCOPED_TRACE(bPartitioned ? "partitioned, skinned by the device" : "skinned by the renderer");
        m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        const NiRGBA kColor{1.0f, 0.5f, 0.0f, 1.0f};
        auto* pkPositions = new NiVec3[4]{{-1, -1, 0}, {1, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
        m_spShape = new NiTriShape(4, pkPositions, nullptr, new NiRGBA[4]{kColor, kColor, kColor, kColor}, nullptr,
                                   0, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
        auto* pkVertexColor = new NiVertexColorProperty;
        pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
        pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
        m_spShape->AddProperty(pkVertexColor);
        ObjectRef<NiNode> spRoot = new NiNode;
        auto* pkLeft = new NiNode;
        auto* pkRight = new NiNode;
        pkRight->SetTranslation(0.0f, 1.0f, 0.0f);
        spRoot->AddChild(pkLeft);
        spRoot->AddChild(pkRight);
        spRoot->AddChild(m_spShape);
        auto* pkBones = new NiSkinData::BoneData[2];
        pkBones[0].m_pkBoneVertData = new NiSkinData::BoneVertData[2]{{0, 1.0f}, {3, 1.0f}};
        pkBones[0].m_usVerts = 2;
        pkBones[1].m_pkBoneVertData = new NiSkinData::BoneVertData[2]{{1, 1.0f}, {2, 1.0f}};
        pkBones[1].m_usVerts = 2;
        auto* pkSkinData = new NiSkinData(2, pkBones, NiXform(), m_spShape->GetModelData()->GetVertices());
        if (bPartitioned) {
            ObjectRef<NiSkinPartition> spPartition = new NiSkinPartition;
            ASSERT_TRUE(spPartition->Build(*static_cast<NiTriBasedGeomData*>(m_spShape->GetModelData()), *pkSkinData,
                                           2, 2, false));
            pkSkinData->SetSkinPartition(spPartition);
        }
        NiAVObject* apkBones[2] = {pkLeft, pkRight};
        m_spShape->SetSkinInstance(new NiSkinInstance(pkSkinData, spRoot, apkBones));
        spRoot->RunUpdate(0.0f, false);
        spRoot->RefreshPropertyState();
        spRoot->RefreshEffectState();
        m_spRenderer->BeginFrame();
        m_spRenderer->DrawTriShape(m_spShape);
        m_spRenderer->EndFrame();
        // World (x, y) is pixel ((x + 1) x 32, (1 - y) x 32). At x = 0.9 the
        // quad spans y from -0.05 to 0.95, at x = -0.9 from -0.95 to 0.05.
        EXPECT_TRUE(Near(Pixel(61, 16), {255, 127, 0}, 2)) << "the raised right side";
        EXPECT_TRUE(Near(Pixel(61, 48), {0, 0, 0})) << "below the raised right side";
        EXPECT_TRUE(Near(Pixel(3, 48), {255, 127, 0}, 2)) << "the left side stays";
        EXPECT_TRUE(Near(Pixel(3, 16), {0, 0, 0})) << "above the left side";
        m_spShape = nullptr;
    }
}

}  // namespace
