/*
 * Checks how VCAlphaTextureBlendShader splits its work into passes and texture stages. The fixture
 * supplies two maps and a vertex colour property; a test then sets the texture limit, the colour
 * source, fog or shadows, builds the shader and inspects the resulting passes. These settings must
 * be in place before Build, because the build decides the passes from them, and a test that
 * changes one builds again.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "game/render/shaders/library/vc_alpha_texture_blend_shader.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

// Mixes by the interpolated vertex alpha: at alpha 0.25 the result is a quarter of the first
// argument and three quarters of the second.
constexpr uint32_t BLEND_VA = D3DTOP_BLENDDIFFUSEALPHA;

class VCAlphaBlendShaderTest : public ShaderPassTest {
protected:
    void SetUp() override
    {
        ShaderPassTest::SetUp();
        m_spTexturing->SetBaseMap(Map("first"));
        m_spTexturing->SetMap1(Map("second"));
        m_spVertexColours = new NiVertexColorProperty;
        m_spProperties->SetProperty(m_spVertexColours);
    }
    void TearDown() override
    {
        // Lets go of the shader and the shadow effects while the base fixture's renderer is still
        // there.
        m_spShader = nullptr;
        m_kEffects.clear();
        ShaderPassTest::TearDown();
    }
    // Varies the texture count alone; the limits are static and not tied to one shader, so a test
    // sets them before it builds.
    void SetTextureLimit(uint32_t uiTextures) { NiD3DRenderPass::SetDeviceLimits(8, uiTextures, m_uiSamplers); }
    // Fog needs both halves: the colour comes from the render state, while the property merely
    // switches fog on.
    void FogOn(uint32_t uiColour)
    {
        m_spRenderer->GetRenderState()->SetRenderState(D3DRS_FOGCOLOR, uiColour);
        ObjectRef<NiFogProperty> spFog = new NiFogProperty;
        spFog->SetFog(true);
        m_spProperties->SetProperty(spFog);
    }

    ObjectRef<NiVertexColorProperty> m_spVertexColours;
    ObjectRef<VCAlphaTextureBlendShader> m_spShader = new VCAlphaTextureBlendShader;
    std::vector<ObjectRef<NiTextureEffect>> m_kEffects;
};

TEST_F(VCAlphaBlendShaderTest, ThreeTextureDevicesMultiplyTheThirdMapInASecondPass)
{
    SetTextureLimit(3);
    m_spTexturing->SetMap2(Map("detail"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 2u);
    ExpectPass(*m_spShader, 0,
               {{"first", 0, SEL1, D3DTA_TEXTURE, SEL2, D3DTA_TEXTURE}, {"second", 0, BLEND_VA, D3DTA_TEXTURE, SEL1, D3DTA_TEXTURE}});
    EXPECT_EQ(PassState(m_spShader->GetPass(0), D3DRS_LIGHTING), 0u);
    ExpectPass(*m_spShader, 1, {{"detail", 0, MOD, D3DTA_TEXTURE, SEL1, D3DTA_TEXTURE}});
    // These factors give source * destination + destination * source, twice the product. A detail
    // value of 0.5 therefore leaves the frame as it was.
    EXPECT_EQ(PassState(m_spShader->GetPass(1), D3DRS_SRCBLEND), uint32_t(D3DBLEND_DESTCOLOR));
    EXPECT_EQ(PassState(m_spShader->GetPass(1), D3DRS_DESTBLEND), uint32_t(D3DBLEND_SRCCOLOR));

    // The gloss slot stands in for a missing detail map, without doubling.
    m_spTexturing->SetMap2(nullptr);
    m_spTexturing->SetMap3(Map("gloss"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ExpectPass(*m_spShader, 1, {{"gloss", 0, MOD, D3DTA_TEXTURE, SEL1, D3DTA_TEXTURE}});
    // A zero source factor drops one of the two products, so the gloss map multiplies once.
    EXPECT_EQ(PassState(m_spShader->GetPass(1), D3DRS_SRCBLEND), uint32_t(D3DBLEND_ZERO));
}

TEST_F(VCAlphaBlendShaderTest, LitVertexColoursDrawInOnePass)
{
    SetTextureLimit(8);
    // With this source the vertex colours take part in lighting, so a last stage without a texture
    // can multiply the lit colour in. That keeps the whole surface in one pass.
    m_spVertexColours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    FogOn(0xFF808080u);
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 1u) << "one pass fogs by itself";
    ExpectPass(*m_spShader, 0,
               {{"first", 0, SEL1, DIF, SEL2, D3DTA_TEXTURE},
                {"second", 0, BLEND_VA, D3DTA_TEXTURE, SEL1, D3DTA_TEXTURE},
                {nullptr, 0, MOD, DIF, SEL1, DIF}});
}

TEST_F(VCAlphaBlendShaderTest, EmissiveVertexColoursMultiplyInASecondPassAndFogAddsAThird)
{
    SetTextureLimit(8);
    // Eight textures leave room for the detail map as a third stage, where MOD2X does the doubling
    // that the blend factors do on a three-texture device.
    m_spVertexColours->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    m_spTexturing->SetMap2(Map("detail"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 2u);
    ExpectPass(*m_spShader, 1,
               {{"first", 0, SEL1, DIF, SEL2, D3DTA_TEXTURE},
                {"second", 0, BLEND_VA, D3DTA_TEXTURE, SEL1, D3DTA_TEXTURE},
                {"detail", 0, MOD2X, D3DTA_TEXTURE, SEL1, D3DTA_TEXTURE}});
    EXPECT_EQ(PassState(m_spShader->GetPass(1), D3DRS_DESTBLEND), uint32_t(D3DBLEND_SRCCOLOR));

    FogOn(0xFF336699u);
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 3u);
    // The multiplying pass fades to black instead of the fog colour, since the real colour would
    // be multiplied into the frame. In full fog the surface ends up black and the last pass adds
    // 0x336699 to it.
    EXPECT_EQ(PassState(m_spShader->GetPass(1), D3DRS_FOGCOLOR), 0xFF000000u);
    const NiD3DRenderPass* pkFog = m_spShader->GetPass(2);
    EXPECT_EQ(PassState(pkFog, D3DRS_FOGCOLOR), 0xFF336699u);
    EXPECT_EQ(PassState(pkFog, D3DRS_DESTBLEND), uint32_t(D3DBLEND_ONE));
    // The pass has black as its own colour, so what it adds to the frame is fog alone.
    EXPECT_EQ(StageState(pkFog->GetStage(0), D3DTSS_CONSTANT), 0xFF000000u);

    // A black fog colour needs no extra pass.
    FogOn(0xFF000000u);
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    // Adding black would change nothing, so the count falls back to two.
    EXPECT_EQ(m_spShader->GetPassCount(), 2u);
}

TEST_F(VCAlphaBlendShaderTest, ShadowsShareOneMultiplyingPass)
{
    SetTextureLimit(8);
    m_spVertexColours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    // One shadow with a clipping plane and two without, in the order their stages are expected.
    for (const char* pcName : {"clipped", "shadow1", "shadow2"}) {
        ObjectRef<NiTextureEffect> spShadow = new NiTextureEffect;
        spShadow->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
        spShadow->SetEffectTexture(Texture(pcName));
        spShadow->SetClippingPlaneEnable(std::string(pcName) == "clipped");
        spEffects->Add(spShadow);
        // Keeps a reference to the effect beyond this loop; TearDown releases it.
        m_kEffects.push_back(spShadow);
    }
    ASSERT_EQ(Build(*m_spShader, 1, spEffects), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 2u);
    const NiD3DRenderPass* pkShadows = m_spShader->GetPass(1);
    // The clipped shadow takes two stages, its own map and the clip texture, and the others one
    // each: 2 + 1 + 1 = 4. Asserted, because stages 1 to 3 are read below.
    ASSERT_EQ(pkShadows->GetStageCount(), 4u);
    EXPECT_STREQ(NameOf(pkShadows->GetStage(0)->GetTexture()), "clipped");
    EXPECT_EQ(pkShadows->GetStage(1)->GetTexture(), m_spRenderer->GetClipTexture());
    // The addition saturates, so where the clip texture is white the sum is white, and multiplying
    // by white leaves the frame undarkened.
    EXPECT_EQ(StageState(pkShadows->GetStage(1), D3DTSS_COLOROP), uint32_t(D3DTOP_ADD));
    EXPECT_EQ(StageState(pkShadows->GetStage(2), D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(StageState(pkShadows->GetStage(3), D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(PassState(pkShadows, D3DRS_SRCBLEND), uint32_t(D3DBLEND_ZERO));
}

TEST_F(VCAlphaBlendShaderTest, NothingToDrawWithoutBuffersOrProperties)
{
    // Empty arguments carry neither buffers nor properties. The update must report -1 even though
    // the shader has been initialised.
    NiD3DShaderArgs kArgs;
    m_spShader->Initialize(m_spRenderer);
    EXPECT_EQ(m_spShader->UpdatePipeline(kArgs), -1);
}

}  // namespace
