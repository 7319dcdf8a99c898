/*
 * Checks how PipelineNi4Shader spreads texture maps, projected effects, blending and fog over
 * render passes and stages. A test fills the fixture's texturing and property sets, calls Build
 * with a number of texture coordinate sets and perhaps some effects, and then inspects the passes.
 * Each Build replaces the passes of the one before, but the maps and properties stay set. Later
 * steps in a test therefore build on earlier ones unless they clear a slot.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/pipeline/dungeon_fixture_shader.h"
#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

class PipelineShaderTest : public ShaderPassTest {
protected:
    void TearDown() override
    {
        m_spShader = nullptr;
        ShaderPassTest::TearDown();
    }
    // The returned pointer is raw and stays valid only because m_kEffects keeps a reference until
    // the fixture is destroyed.
    NiTextureEffect* Effect(const char* pcName, NiTextureEffect::TextureType eType, bool bClipped = false)
    {
        ObjectRef<NiTextureEffect> spEffect = new NiTextureEffect;
        spEffect->SetTextureType(eType);
        spEffect->SetEffectTexture(Texture(pcName));
        spEffect->SetClippingPlaneEnable(bClipped);
        m_kEffects.push_back(spEffect);
        return spEffect;
    }
    ObjectRef<PipelineNi4Shader> m_spShader = new PipelineNi4Shader;
    // Effect sets do not hold their effects.
    std::vector<ObjectRef<NiTextureEffect>> m_kEffects;
};

TEST_F(PipelineShaderTest, SinglePassLayouts)
{
    // Base only, replace, no alpha: one stage selecting the texture.
    m_spTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    m_spTexturing->SetBaseMap(Map("base"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 1u);
    // Each expected row stands for one stage: the texture's name, its coordinate set, then the
    // operations and their arguments.
    ExpectPass(*m_spShader, 0, {{"base", 0, SEL1, CUR, SEL1, CUR}});

    // Dark, base and detail with vertex colour: the dark map takes the
    // lighting, the base multiplies, the detail doubles.
    m_spTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    // The base map from the first build is still set, yet the dark map added now comes before it:
    // stage order follows the role of a map, not the order of the calls.
    m_spTexturing->SetMap1(Map("dark"));
    m_spTexturing->SetMap2(Map("detail"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 1u);
    ExpectPass(*m_spShader, 0,
               {{"dark", 0, MOD, DIF, MOD, DIF}, {"base", 0, MOD, CUR, MOD, CUR}, {"detail", 0, MOD2X, CUR, MOD2X, CUR}});
}

TEST_F(PipelineShaderTest, TextureSetsLimitTheMaps)
{
    // No coordinate sets: the maps are not used, only the vertex colour.
    m_spTexturing->SetBaseMap(Map("base", 0));
    ASSERT_EQ(Build(*m_spShader, 0), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 1u);
    ExpectPass(*m_spShader, 0, {{nullptr, 0, SEL1, CUR, SEL1, CUR}});

    // A map past the geometry's sets uses the highest one.
    m_spShape = nullptr;
    m_spTexturing->SetBaseMap(Map("base", 5));
    // With the old shape dropped, Build can use one with two coordinate sets, numbered 0 and 1, so
    // the requested set 5 becomes 1.
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    ExpectPass(*m_spShader, 0, {{"base", 1, MOD, DIF, MOD, DIF}});
    EXPECT_EQ(m_spShader->GetStageTextureSet(0), 1u);
    // The pass uses one stage, so the next one reports the marker for no coordinate set.
    EXPECT_EQ(m_spShader->GetStageTextureSet(1), PipelineNi4Shader::NO_TEXTURE_SET);
}

TEST_F(PipelineShaderTest, EachDecalTakesAPassOfItsOwn)
{
    m_spTexturing->SetBaseMap(Map("base"));
    for (uint32_t i = 0; i < 3; ++i)
        m_spTexturing->SetDecalMap(i, Map("decal"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    // One pass for the base and one for each of the three decals. Every decal is then alpha
    // blended over what the earlier passes drew.
    ASSERT_EQ(m_spShader->GetPassCount(), 4u);
    for (uint32_t uiPass = 1; uiPass < 4; ++uiPass) {
        ExpectPass(*m_spShader, uiPass, {{"decal", 0, MOD, DIF, MOD, DIF}});
        EXPECT_EQ(PassState(m_spShader->GetPass(uiPass), D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));
        EXPECT_EQ(PassState(m_spShader->GetPass(uiPass), D3DRS_DESTBLEND), uint32_t(D3DBLEND_INVSRCALPHA));
    }
}

TEST_F(PipelineShaderTest, TwoClippedLightsPutTheBaseInALaterPass)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    spEffects->Add(Effect("light0", NiTextureEffect::PROJECTED_LIGHT, true));
    spEffects->Add(Effect("light1", NiTextureEffect::PROJECTED_LIGHT, true));
    ASSERT_EQ(Build(*m_spShader, 1, spEffects), 0);
    // Each clipped light takes a pass to itself, which leaves the base for the third.
    ASSERT_EQ(m_spShader->GetPassCount(), 3u);
    EXPECT_STREQ(NameOf(m_spShader->GetPass(0)->GetStage(0)->GetTexture()), "light0");
    EXPECT_STREQ(NameOf(m_spShader->GetPass(1)->GetStage(0)->GetTexture()), "light1");
    // The second light is added to the first, so the frame holds their sum before the base is
    // drawn.
    EXPECT_EQ(PassState(m_spShader->GetPass(1), D3DRS_DESTBLEND), uint32_t(D3DBLEND_ONE));
    // The base multiplies what the lights summed.
    NiD3DRenderPass* pkBase = m_spShader->GetPass(2);
    EXPECT_STREQ(NameOf(pkBase->GetStage(0)->GetTexture()), "base");
    // Zero for the source and source colour for the destination give a product: where the lights
    // sum to 0.5 and the base is 0.8, the result is 0.4.
    EXPECT_EQ(PassState(pkBase, D3DRS_SRCBLEND), uint32_t(D3DBLEND_ZERO));
    EXPECT_EQ(PassState(pkBase, D3DRS_DESTBLEND), uint32_t(D3DBLEND_SRCCOLOR));
}

TEST_F(PipelineShaderTest, BlendedGeometryTakesShadowsOnlyAsAMarkedDungeonFixture)
{
    m_spTexturing->SetBaseMap(Map("base"));
    m_spTexturing->SetMap2(Map("detail"));
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    m_spProperties->SetProperty(spAlpha);
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    spEffects->Add(Effect("shadow", NiTextureEffect::PROJECTED_SHADOW));
    // Searches every stage of every pass, since the shadow may land in any of them. GetStage
    // returning null ends the inner loop, and stages without a texture are skipped before their
    // name is read.
    auto HasShadow = [&](NiD3DShader& kShader) {
        for (uint32_t uiPass = 0; uiPass < kShader.GetPassCount(); ++uiPass)
            for (uint32_t i = 0; NiD3DStageState* pkStage = kShader.GetPass(uiPass)->GetStage(i); ++i)
                if (pkStage->GetTexture() && std::string(NameOf(pkStage->GetTexture())) == "shadow")
                    return true;
        return false;
    };
    ASSERT_EQ(Build(*m_spShader, 1, spEffects), 0);
    EXPECT_FALSE(HasShadow(*m_spShader));
    // The mark is integer extra data on the shape itself, and the next Build uses the same shape
    // and effects, so the mark alone brings the shadow in.
    SetIntegerExtraData(1, m_spShape, "DungeonFix");
    ASSERT_EQ(Build(*m_spShader, 1, spEffects), 0);
    EXPECT_TRUE(HasShadow(*m_spShader));
    // With a dark map the mark does not help.
    m_spTexturing->SetMap1(Map("dark"));
    ASSERT_EQ(Build(*m_spShader, 1, spEffects), 0);
    EXPECT_FALSE(HasShadow(*m_spShader));

    // The dungeon fixture shader needs no mark, only the map slots.
    m_spTexturing->SetMap1(nullptr);
    // Both the dark map and the mark are removed, so a shadow found below is due to the shader
    // class and not to leftovers from the steps above.
    m_spShape->RemoveExtraData("DungeonFix");
    ObjectRef<DungeonFixtureShader> spDungeon = new DungeonFixtureShader;
    ASSERT_EQ(Build(*spDungeon, 1, spEffects), 0);
    EXPECT_TRUE(HasShadow(*spDungeon));
}

TEST_F(PipelineShaderTest, MultiPassFogAddsOneFogColouredPass)
{
    // The shader takes the fog colour from the device's render state, so it is set there before
    // the passes are built.
    m_spRenderer->GetRenderState()->SetRenderState(D3DRS_FOGCOLOR, 0xFF336699u);
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    spFog->SetFog(true);
    m_spProperties->SetProperty(spFog);
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    EXPECT_EQ(m_spShader->GetPassCount(), 1u) << "a single pass fogs by itself";

    m_spTexturing->SetDecalMap(0, Map("decal"));
    ASSERT_EQ(Build(*m_spShader, 1), 0);
    // Base, decal and the added fog pass make three.
    ASSERT_EQ(m_spShader->GetPassCount(), 3u);
    for (uint32_t uiPass = 0; uiPass < 2; ++uiPass) {
        const NiD3DRenderPass* pkPass = m_spShader->GetPass(uiPass);
        EXPECT_EQ(PassState(pkPass, D3DRS_FOGENABLE), 1u);
        // The drawing passes fade to black, so that they do not each bring in the fog colour. With
        // a quarter fog they keep three quarters of their colour, and the last pass adds a quarter
        // of the real fog colour once.
        EXPECT_EQ(PassState(pkPass, D3DRS_FOGCOLOR), 0xFF000000u);
    }
    const NiD3DRenderPass* pkFogPass = m_spShader->GetPass(2);
    EXPECT_EQ(PassState(pkFogPass, D3DRS_FOGCOLOR), 0xFF336699u);
    // A black texture factor gives this pass no colour of its own, so fog is all it adds to the
    // frame.
    EXPECT_EQ(PassState(pkFogPass, D3DRS_TEXTUREFACTOR), 0xFF000000u);
    EXPECT_EQ(PassState(pkFogPass, D3DRS_DESTBLEND), uint32_t(D3DBLEND_ONE));
}

TEST_F(PipelineShaderTest, TwoStageDevicesDropTheGlossUnderABumpedEnvironment)
{
    // The limits are static and shared by every shader, so the current values are saved to be put
    // back later in the test.
    const uint32_t uiStages = NiD3DRenderPass::GetStageLimit();
    const uint32_t uiTextures = NiD3DRenderPass::GetTextureLimit();
    const uint32_t uiSamplers = NiD3DRenderPass::GetSamplerCount();
    m_spTexturing->SetBaseMap(Map("base"));
    m_spTexturing->SetMap3(Map("gloss"));
    auto* pkBump = new NiBumpMapSlot;
    pkBump->SetTexture(Texture("bump"));
    m_spTexturing->SetBumpMap(pkBump);
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    spEffects->Add(Effect("env", NiTextureEffect::ENVIRONMENT_MAP));
    // Joins the texture names in drawing order across all passes, with a dash for a stage that has
    // no texture, so pass boundaries do not show in the string.
    auto Textures = [&] {
        std::string kNames;
        for (uint32_t uiPass = 0; uiPass < m_spShader->GetPassCount(); ++uiPass)
            for (uint32_t i = 0; NiD3DStageState* pkStage = m_spShader->GetPass(uiPass)->GetStage(i); ++i)
                kNames += std::string(pkStage->GetTexture() ? NameOf(pkStage->GetTexture()) : "-") + " ";
        return kNames;
    };
    ASSERT_EQ(Build(*m_spShader, 1, spEffects), 0);
    EXPECT_EQ(Textures(), "base bump env gloss ");
    NiD3DRenderPass::SetDeviceLimits(2, 2, uiSamplers);
    // The result and the names are kept in locals and checked only after the limits are restored.
    // A failing ASSERT returns at once and would otherwise leave the two-stage limits in force for
    // later tests.
    const int iResult = Build(*m_spShader, 1, spEffects);
    const std::string kNames = Textures();
    NiD3DRenderPass::SetDeviceLimits(uiStages, uiTextures, uiSamplers);
    ASSERT_EQ(iResult, 0);
    // The bumped environment survives on two stages; only the gloss map is missing compared with
    // the first string.
    EXPECT_EQ(kNames, "base bump env ");
}

TEST_F(PipelineShaderTest, NothingToDrawWithoutGeometryOrBuffers)
{
    NiD3DShaderArgs kArgs;
    // Build is not used here, so the shader has to be initialised by hand before UpdatePipeline is
    // called.
    m_spShader->Initialize(m_spRenderer);
    EXPECT_EQ(m_spShader->UpdatePipeline(kArgs), -1);
    kArgs.m_pkProperties = m_spProperties;
    // Properties alone are not enough: without geometry the call still returns -1.
    EXPECT_EQ(m_spShader->UpdatePipeline(kArgs), -1);
}

}  // namespace
