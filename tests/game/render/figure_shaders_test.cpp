/*
 * Builds the passes of the figure and look shaders for a test shape and compares the resulting
 * states, without drawing. Inputs reach a shader by several ways: the shape's shader parameter,
 * extra data found on the shape by name, the texturing property, and shared values such as the
 * pass kind and the skyline look. A test therefore sets these first, calls Build, and then reads
 * the passes. Build may run again on the same shader after an input changes, and picks up the new
 * value.
 */
#include <gtest/gtest.h>

#include "engine/core/extra/ni_float_extra_data.h"
#include "game/environment/sky/skyline_look.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/figure/figure_shader.h"
#include "game/render/shaders/figure/look_shaders.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

class FigureShadersTest : public ShaderPassTest {
protected:
    void TearDown() override
    {
        // The look is global, and TearDown runs even after a failed assertion, so changed values
        // never reach the next test.
        SkyGetSkylineLook() = SkylineLook{};
        ShaderPassTest::TearDown();
    }
    // The stage of the last pass that multiplies by the texture factor, or null.
    static const NiD3DStageState* TintStage(const NiD3DShader& kShader)
    {
        // Passes are searched from the first on, and the first stage that matches is returned.
        // GetStage gives null past a pass's last stage, which ends the inner loop. Only the second
        // colour argument is compared, not the operation.
        for (uint32_t uiPass = 0; uiPass < kShader.GetPassCount(); ++uiPass)
            for (uint32_t i = 0; const NiD3DStageState* pkStage = kShader.GetPass(uiPass)->GetStage(i); ++i)
                if (StageState(pkStage, D3DTSS_COLORARG2) == D3DTA_TFACTOR)
                    return pkStage;
        return nullptr;
    }
};

TEST_F(FigureShadersTest, TheFigureTintFollowsTheShaderParameterAndThePassKind)
{
    struct Case {
        uint32_t m_uiParameter;
        int m_iPassKind;
        bool m_bTinted;
    };
    const Case akCases[] = {
        {0xFFFFFFFF, RENDER_PASS_WORLD, false},  // all low 24 bits set: no tint
        {0x00FFFFFF, RENDER_PASS_WORLD, false},
        {0x0000FF00, RENDER_PASS_WORLD, true},
        {0x0000FF00, RENDER_PASS_INTERFACE, true},
        {0x0000FF00, RENDER_PASS_SHADOW, false},  // never into the shadow texture
    };
    m_spTexturing->SetBaseMap(Map("base"));
    for (const Case& kCase : akCases) {
        ObjectRef<FigureShader> spShader = new FigureShader;
        // A new shape and shader for each case keep the extra data and states of the last one out.
        MakeShape(1);
        m_spShape->SetShaderParameter(kCase.m_uiParameter);
        SetIntegerExtraData(7, m_spShape, "FigAssociation");
        Rendering().passKind = kCase.m_iPassKind;
        ASSERT_EQ(Build(*spShader, 1), 0);
        // The index is read from the extra data in every case, tinted or not.
        EXPECT_EQ(spShader->GetFigureIndex(), 7);
        const NiD3DStageState* pkTint = TintStage(*spShader);
        EXPECT_EQ(pkTint != nullptr, kCase.m_bTinted) << std::hex << kCase.m_uiParameter << " " << kCase.m_iPassKind;
        if (!pkTint)
            continue;
        // The tint multiplies the colour and keeps the alpha.
        EXPECT_EQ(StageState(pkTint, D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
        EXPECT_EQ(StageState(pkTint, D3DTSS_COLORARG1), uint32_t(D3DTA_CURRENT));
        EXPECT_EQ(StageState(pkTint, D3DTSS_ALPHAOP), uint32_t(D3DTOP_SELECTARG1));
        // The parameter goes into the factor unchanged. Its top byte is 0 here, which does no
        // harm, since the alpha operation selects its first argument and ignores the factor.
        EXPECT_EQ(PassState(spShader->GetPass(0), D3DRS_TEXTUREFACTOR), kCase.m_uiParameter);
    }
}

TEST_F(FigureShadersTest, FigureStagesAreSharpened)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<FigureShader> spShader = new FigureShader;
    ASSERT_EQ(Build(*spShader, 1), 0);
    uint32_t uiBias = 0;
    bool bSaved = false;
    ASSERT_TRUE(spShader->GetPass(0)->GetStage(0)->GetSamplerState(7, uiBias, bSaved));
    // The bias is a float stored by its bits in an integer state. A negative one makes the sampler
    // choose finer mip levels, which gives the sharper look.
    EXPECT_EQ(uiBias, std::bit_cast<uint32_t>(-0.5f));
}

TEST_F(FigureShadersTest, TheWarlockShaderOffsetsEachSetToItsAtlasCell)
{
    ObjectRef<WarlockShader> spShader = new WarlockShader;
    MakeShape(3);
    // Each half of the byte is a cell number in an atlas four cells wide: the column is the number
    // modulo 4, in steps of 0.25, and the row is the number divided by 4, in steps of 0.5. The low
    // half, 5, is column 1, row 1, so set 2 moves by (0.25, 0.5). The high half, 2, is column 2,
    // row 0, so set 0 moves by (0.5, 0).
    m_spShape->SetShaderParameter(0x25);
    // The dark map reads coordinate set 2 and the base map set 0, so each must receive the offset
    // of its own set.
    m_spTexturing->SetMap1(Map("dark", 2));
    m_spTexturing->SetBaseMap(Map("base", 0));
    ASSERT_EQ(Build(*spShader, 3), 0);
    EXPECT_FLOAT_EQ(spShader->GetOffsetU2(), 0.25f);
    EXPECT_FLOAT_EQ(spShader->GetOffsetV2(), 0.5f);
    EXPECT_FLOAT_EQ(spShader->GetOffsetU0(), 0.5f);
    EXPECT_FLOAT_EQ(spShader->GetOffsetV0(), 0.0f);
    NiD3DRenderPass* pkPass = spShader->GetPass(0);
    ASSERT_TRUE(pkPass);
    const NiD3DStageState* pkDark = pkPass->GetStage(0);
    const NiD3DStageState* pkBase = pkPass->GetStage(1);
    ASSERT_STREQ(NameOf(pkDark->GetTexture()), "dark");
    ASSERT_TRUE(pkDark->GetUseTextureTransform());
    // With two coordinates Direct3D takes the offset from the third row of the matrix, not the
    // fourth.
    EXPECT_FLOAT_EQ(pkDark->GetTextureTransform()._31, 0.25f);
    EXPECT_FLOAT_EQ(pkDark->GetTextureTransform()._32, 0.5f);
    EXPECT_EQ(StageState(pkDark, D3DTSS_TEXTURETRANSFORMFLAGS), uint32_t(D3DTTFF_COUNT2));
    ASSERT_TRUE(pkBase->GetUseTextureTransform());
    EXPECT_FLOAT_EQ(pkBase->GetTextureTransform()._31, 0.5f);
    EXPECT_FLOAT_EQ(pkBase->GetTextureTransform()._32, 0.0f);
    // Rows 2 and 3 of the atlas lie at 1.0 and 1.5.
    m_spShape->SetShaderParameter(0xF0);
    // The high half is now 15: column 3 gives 0.75 and row 3 gives 1.5.
    ASSERT_EQ(Build(*spShader, 3), 0);
    EXPECT_FLOAT_EQ(spShader->GetOffsetU0(), 0.75f);
    EXPECT_FLOAT_EQ(spShader->GetOffsetV0(), 1.5f);
}

TEST_F(FigureShadersTest, TheSkylineFadesTowardsTheSkyColour)
{
    struct Case {
        float m_fLevel;
        float m_fKept;
    };
    m_spTexturing->SetBaseMap(Map("skyline"));
    SkyGetSkylineLook() = SkylineLook{{0.0f, 0.5f, 1.0f}, 0.5f};
    // Levels outside 0 to 1 are clamped: 1.7 becomes 1 and -0.2 becomes 0, while 0.6 stays.
    for (const Case& kCase : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.6f, 0.6f}}) {
        ObjectRef<CSkylineShader> spShader = new CSkylineShader;
        EXPECT_STREQ(spShader->GetName(), "SkylineShader");
        MakeShape(1);
        m_spShape->AddExtraData(new NiFloatExtraData(kCase.m_fLevel));
        // The shader finds the level by this name, so it must be set before Build.
        m_spShape->GetExtraDataAt(0)->SetName("SkylineShader.FogLevel");
        ASSERT_EQ(Build(*spShader, 1), 0);
        EXPECT_FLOAT_EQ(spShader->GetFogLevel(), kCase.m_fKept);
        // A = 255 x level x (1 - fade); colour bytes 0, 127, 255.
        const uint32_t uiA = uint32_t(255.0f * (kCase.m_fKept - kCase.m_fKept * 0.5f));
        // Level 1 at fade 0.5 gives 127.5, cut to 0x7F, so the whole factor is 0x7F007FFF. Level
        // 0.6 gives 76, or 0x4C, and level 0 gives 0.
        EXPECT_EQ(PassState(spShader->GetPass(0), D3DRS_TEXTUREFACTOR), uiA << 24 | 0x007FFFu);
        const NiD3DStageState* pkStage = spShader->GetPass(0)->GetStage(0);
        // This operation weighs the first argument by the factor's alpha and the second by the
        // rest. A high A therefore shows the texture, and an A of 0 the sky colour alone.
        EXPECT_EQ(StageState(pkStage, D3DTSS_COLOROP), uint32_t(D3DTOP_BLENDFACTORALPHA));
        EXPECT_EQ(StageState(pkStage, D3DTSS_COLORARG1), uint32_t(D3DTA_TEXTURE));
        EXPECT_EQ(StageState(pkStage, D3DTSS_COLORARG2), uint32_t(D3DTA_TFACTOR));
    }
}

TEST_F(FigureShadersTest, TheDynamicAlphaScalesTheTextureAlpha)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<CDynamicAlphaShader> spShader = new CDynamicAlphaShader;
    EXPECT_STREQ(spShader->GetName(), "DynamicAlphaShader");
    // Built first without the extra data, to show the default that applies when a shape carries
    // none.
    ASSERT_EQ(Build(*spShader, 1), 0);
    EXPECT_EQ(spShader->GetAlphaWord(), 0xFFFFFFFFu) << "opaque white without a value";
    SetIntegerExtraData(0x40FFFFFF, m_spShape, "AlphaShader.AlphaValue");
    ASSERT_EQ(Build(*spShader, 1), 0);
    // The top byte, 0x40 or 64 of 255, is the opacity, about a quarter.
    EXPECT_EQ(PassState(spShader->GetPass(0), D3DRS_TEXTUREFACTOR), 0x40FFFFFFu);
    const NiD3DStageState* pkStage = spShader->GetPass(0)->GetStage(0);
    EXPECT_EQ(StageState(pkStage, D3DTSS_COLORARG1), uint32_t(D3DTA_DIFFUSE));
    EXPECT_EQ(StageState(pkStage, D3DTSS_COLORARG2), uint32_t(D3DTA_TEXTURE));
    // The factor enters through the alpha alone; the colour stays diffuse times texture, so the
    // white in its low bytes has no effect.
    EXPECT_EQ(StageState(pkStage, D3DTSS_ALPHAOP), uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(StageState(pkStage, D3DTSS_ALPHAARG2), uint32_t(D3DTA_TFACTOR));
}

TEST_F(FigureShadersTest, TheStealthShaderKeepsTheDefaultPasses)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<StealthOnlyFigureShader> spShader = new StealthOnlyFigureShader;
    ASSERT_EQ(Build(*spShader, 1), 0);
    ASSERT_EQ(spShader->GetPassCount(), 1u);
    // One pass is expected, with the base texture multiplied by the diffuse in both colour and
    // alpha.
    ExpectPass(*spShader, 0, {{"base", 0, MOD, DIF, MOD, DIF}});
}

}  // namespace
