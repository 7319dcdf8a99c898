#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "tests/support/headless_renderer.h"

namespace {

// A 64x64 renderer on the headless OpenGL device; the camera looks along +z
// at the unit square around the origin, which fills the target.
class RendererPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_kHeadless.Open(64, 64))
            GTEST_SKIP() << "no headless OpenGL context: " << m_kHeadless.Error();
        m_spRenderer = m_kHeadless.Renderer();
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        // Images are converted to the device's formats as the game's converter does.
        m_spOldLoader = NiImageLoader::Current();
        NiImageLoader::SetCurrent(new NiImageConverter);
        m_spRenderer->SetCameraData(NiVec3(0, 0, -2), NiVec3(0, 0, 1), NiVec3(0, 1, 0), NiVec3(1, 0, 0),
                                    NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10.0f, false),
                                    NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
    }
    void TearDown() override
    {
        if (m_kHeadless.HasContext())
            NiImageLoader::SetCurrent(m_spOldLoader);
        m_spShape = nullptr;
        m_spRenderer = nullptr;
        m_kHeadless.Close();
    }

    // A quad at depth 0 from (x0, y0) to (x1, y1) in one vertex colour, drawn
    // with its colour as the emitted light.
    // With texture coordinates, (0, 0) at the top left corner.
    void DrawQuad(float fX0, float fY0, float fX1, float fY1, const NiRGBA& kColor, NiProperty* pkExtra = nullptr,
                  bool bTextured = false)
    {
        auto* pkPositions = new NiVec3[4]{{fX0, fY0, 0}, {fX1, fY0, 0}, {fX1, fY1, 0}, {fX0, fY1, 0}};
        NiPoint2* pkUV = bTextured ? new NiPoint2[4]{{0, 1}, {1, 1}, {1, 0}, {0, 0}} : nullptr;
        m_spShape = new NiTriShape(4, pkPositions, nullptr, new NiRGBA[4]{kColor, kColor, kColor, kColor}, pkUV,
                                   bTextured ? 1 : 0, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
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

    HeadlessRenderer m_kHeadless;
    ObjectRef<NiImageLoader> m_spOldLoader;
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

// A 4x4 texture of one colour.
NiSourceTexture* SolidTexture(uint8_t ucRed, uint8_t ucGreen, uint8_t ucBlue)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(4, 4, NiPixelLayout::RGBA32);
    for (uint32_t i = 0; i < 16; ++i) {
        const uint8_t aucTexel[4] = {ucRed, ucGreen, ucBlue, 255};
        std::memcpy(spPixels->GetPixels() + i * 4, aucTexel, 4);
    }
    NiSourceTexture::SetPrecache(false);
    NiSourceTexture* pkTexture = NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{});
    NiSourceTexture::SetPrecache(true);
    return pkTexture;
}

// The maps of the default shader combine as the texturing property says:
// the base map modulates the lit colour, the dark map multiplies, the detail
// map multiplies twice over and the glow map adds. Expected bytes are the
// products and sums of the colours, truncated.
TEST_F(RendererPixelTest, TextureMapsCombine)
{
    struct Case {
        const char* m_pcName;
        void (NiTexturingProperty::*m_pfnSetMap)(NiTextureSlot*);  // the second map's slot, or null
        std::array<int, 3> m_kExpected;
    };
    // Vertex colour (0.5, 1, 1) x base (204, 102, 51) = (102, 102, 51); the second map is (128, 191, 255).
    const Case akCases[] = {
        {"base alone", nullptr, {102, 102, 51}},
        {"dark", &NiTexturingProperty::SetMap1, {51, 76, 51}},
        {"detail", &NiTexturingProperty::SetMap2, {102, 153, 102}},
        {"glow", &NiTexturingProperty::SetMap4, {230, 255, 255}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        auto* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
        pkTexturing->SetBaseMap(new NiTextureSlot(SolidTexture(204, 102, 51), 0));
        if (kCase.m_pfnSetMap)
            (pkTexturing->*kCase.m_pfnSetMap)(new NiTextureSlot(SolidTexture(128, 191, 255), 0));
        DrawQuad(-1.0f, -1.0f, 1.0f, 1.0f, NiRGBA{0.5f, 1.0f, 1.0f, 1.0f}, pkTexturing, true);
        const std::array<int, 3> kPixel = Pixel(32, 32);
        EXPECT_TRUE(Near(kPixel, kCase.m_kExpected, 3)) << kPixel[0] << "," << kPixel[1] << "," << kPixel[2];
    }
}

// What is drawn into a rendered texture can be drawn as a base map.
TEST_F(RendererPixelTest, ARenderedTextureIsDrawnAsAMap)
{
    ObjectRef<NiRenderedTexture> spTarget = NiRenderedTexture::Create(64, 64, m_spRenderer, NiTexturePrefs{});
    ASSERT_NE(spTarget, nullptr);
    ASSERT_TRUE(m_spRenderer->SetRenderTarget(reinterpret_cast<NiRenderTargetGroup*>(spTarget.Get())));
    m_spRenderer->SetBackgroundColor(0.0f, 1.0f, 0.0f);
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    DrawQuad(-1.0f, -1.0f, 0.0f, 1.0f, NiRGBA{1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(m_spRenderer->SetRenderTarget(nullptr));
    m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    pkTexturing->SetBaseMap(new NiTextureSlot(spTarget, 0, NiTextureSlot::CLAMP_S_CLAMP_T,
                                              NiTextureSlot::FILTER_NEAREST));
    DrawQuad(-1.0f, -1.0f, 1.0f, 1.0f, NiRGBA{1.0f, 1.0f, 1.0f, 1.0f}, pkTexturing, true);
    // The texture is the picture of the first frame, left half red, right half green.
    EXPECT_TRUE(Near(Pixel(8, 32), {255, 0, 0})) << Pixel(8, 32)[0];
    EXPECT_TRUE(Near(Pixel(56, 32), {0, 255, 0})) << Pixel(56, 32)[1];
}

// A particle is a square of its radius around its centre, in its colour.
TEST_F(RendererPixelTest, AParticleCoversItsSquare)
{
    m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
    m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    auto* pkData = new NiParticlesData(1, new NiVec3[1]{{0.5f, 0.5f, 0.0f}}, nullptr,
                                       new NiRGBA[1]{{0.25f, 0.5f, 1.0f, 1.0f}}, nullptr);
    pkData->ReplaceRadii(new float[1]{0.25f});
    ObjectRef<NiParticles> spParticles = new NiParticles(pkData);
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    spParticles->AddProperty(pkVertexColor);
    spParticles->RunUpdate(0.0f, false);
    spParticles->RefreshPropertyState();
    spParticles->RefreshEffectState();
    m_spRenderer->BeginFrame();
    m_spRenderer->DrawParticles(spParticles);
    m_spRenderer->EndFrame();
    // The centre (0.5, 0.5) is pixel (48, 16); far from it nothing is drawn.
    EXPECT_TRUE(Near(Pixel(48, 16), {63, 127, 255})) << Pixel(48, 16)[0] << "," << Pixel(48, 16)[1];
    EXPECT_TRUE(Near(Pixel(16, 48), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0}));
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
