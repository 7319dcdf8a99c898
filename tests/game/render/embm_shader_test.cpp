/*
 * Checks the bump-mapped water shader, together with the scroll step and the bump texture builder
 * used for water. Time and scale determine a 2x2 bump matrix, which Build copies into the states
 * of stage 0. Stage 1 holds the reflection, placed by the global gViewProjection, and stage 2
 * brings in the tint. Until both textures are set, Build succeeds but leaves the bump stages out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/scene/view_values.h"
#include "game/render/shaders/water/embm_shader.h"
#include "game/render/shaders/water/water_motion.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

using EMBMShaderTest = ShaderPassTest;

TEST_F(EMBMShaderTest, TheBumpMatrixTurnsWithTime)
{
    ObjectRef<EMBMShader> spShader = new EMBMShader;
    spShader->SetTime(0.0f);
    // Points into the shader, so the later SetTime and SetBumpScale calls show through it without
    // fetching it again.
    const float* pfBump = spShader->GetBumpMatrix();
    EXPECT_FLOAT_EQ(pfBump[0], 0.01f);
    EXPECT_FLOAT_EQ(pfBump[1], 0.0f);
    EXPECT_FLOAT_EQ(pfBump[2], 0.0f);
    EXPECT_FLOAT_EQ(pfBump[3], 0.04f);
    // The angle is five times the time, so 0.1 gives 0.5. With sin 0.5 = 0.479 the two entries
    // become about -0.0192 and 0.0048.
    spShader->SetTime(0.1f);
    EXPECT_NEAR(pfBump[1], -0.04f * std::sin(0.5f), 1e-7f);
    EXPECT_NEAR(pfBump[2], 0.01f * std::sin(0.5f), 1e-7f);
    // Both diagonal entries become exactly 1, not 0.03 and 0.12, so the scale is not a plain
    // factor on the defaults.
    spShader->SetBumpScale(3.0f);
    EXPECT_FLOAT_EQ(pfBump[0], 1.0f);
    EXPECT_FLOAT_EQ(pfBump[3], 1.0f);
    EXPECT_EQ(spShader->GetTintColour(), EMBMShader::DEFAULT_TINT);
    // The colour is packed as alpha, red, green, blue, with alpha full. Parts are cut, not
    // rounded: 0.5 x 255 = 127.5 becomes 0x7F.
    spShader->SetTintColour(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(spShader->GetTintColour(), 0xFFFF7F00u);
}

TEST_F(EMBMShaderTest, TheStagesNeedBothTextures)
{
    ObjectRef<EMBMShader> spShader = new EMBMShader;
    spShader->SetReflectionTexture(Texture("reflection"));
    ASSERT_EQ(Build(*spShader, 1), 0);
    NiD3DRenderPass* pkPass = spShader->GetPass(0);
    ASSERT_TRUE(pkPass);
    EXPECT_FALSE(pkPass->GetStage(0)->GetTexture()) << "no bump texture: the base set-up";

    spShader->SetBumpTexture(Texture("bump"));
    spShader->SetTime(0.0f);
    const float afIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Build reads this global, so it has to be filled beforehand; the identity keeps the expected
    // transform simple.
    std::copy(std::begin(afIdentity), std::end(afIdentity), gViewProjection);
    ASSERT_EQ(Build(*spShader, 1), 0);
    const NiD3DStageState* pkBump = pkPass->GetStage(0);
    EXPECT_STREQ(NameOf(pkBump->GetTexture()), "bump");
    EXPECT_EQ(StageState(pkBump, D3DTSS_COLOROP), uint32_t(D3DTOP_BUMPENVMAP));
    // Direct3D takes this float through an integer state, so the bit patterns are compared. At
    // time 0 the matrix's last entry is 0.04.
    EXPECT_EQ(StageState(pkBump, D3DTSS_BUMPENVMAT11), std::bit_cast<uint32_t>(0.04f));
    EXPECT_FLOAT_EQ(pkBump->GetTextureTransform()._11, 0.4f);
    const NiD3DStageState* pkReflection = pkPass->GetStage(1);
    EXPECT_STREQ(NameOf(pkReflection->GetTexture()), "reflection");
    EXPECT_EQ(pkReflection->GetTexCoordIndex(), uint32_t(D3DTSS_TCI_CAMERASPACEPOSITION));
    // Identity view-projection: the bias alone, moved by half a texel.
    EXPECT_FLOAT_EQ(pkReflection->GetTextureTransform()._11, 0.5f);
    EXPECT_FLOAT_EQ(pkReflection->GetTextureTransform()._41,
                    0.5f + 0.5f / float(pkReflection->GetTexture()->GetHeight()));
    EXPECT_EQ(StageState(pkPass->GetStage(2), D3DTSS_COLORARG2), uint32_t(D3DTA_TFACTOR));
    EXPECT_EQ(PassState(pkPass, D3DRS_TEXTUREFACTOR), EMBMShader::DEFAULT_TINT);
}

TEST(WaterScroll, StaysWithinZeroAndOneWhateverTheStep)
{
    struct Case {
        float m_fOffset, m_fDelta, m_fSpeed, m_fExpected;
    };
    // The new offset is the fractional part of offset + delta x speed / 1000. So 0.9 + 0.2 = 1.1
    // wraps to 0.1, and 0.2 - 0.4 = -0.2 wraps to 0.8. In the last case the product is too large
    // for a float, and the result must be 0, not infinity or NaN.
    const Case akCases[] = {
        {0.0f, 100.0f, 4.0f, 0.4f},  {0.9f, 50.0f, 4.0f, 0.1f},   {0.5f, 1e6f, 3.0f, 0.5f},
        {0.2f, -100.0f, 4.0f, 0.8f}, {0.0f, 1e30f, 1e30f, 0.0f},
    };
    for (const Case& kCase : akCases) {
        const float fOffset = AdvanceScroll(kCase.m_fOffset, kCase.m_fDelta, kCase.m_fSpeed);
        // The range is checked on its own because the tolerance below would let a slightly
        // negative offset pass where 0 is expected.
        EXPECT_GE(fOffset, 0.0f);
        EXPECT_LT(fOffset, 1.0f);
        EXPECT_NEAR(fOffset, kCase.m_fExpected, 1e-3f) << kCase.m_fOffset << " " << kCase.m_fDelta;
    }
}

TEST_F(EMBMShaderTest, ADuDvTextureWithoutLevelsIsAllZero)
{
    // With 0 levels the image is not needed, so a missing file still gives a texture.
    ObjectRef<NiTexture> spTexture = BuildDuDvTexture("no_such_image.tga", 0);
    auto* pkSource = NiDynamicCast<NiSourceTexture>(spTexture.Get());
    ASSERT_TRUE(pkSource);
    const NiPixelData* pkPixels = pkSource->GetSourcePixelData();
    // The texture may hold no source pixels; the contents are checked just when it does.
    if (pkPixels) {
        EXPECT_EQ(pkPixels->GetWidth(), 256u);
        const uint8_t* pucPixels = pkPixels->GetPixels(0);
        bool bZero = true;
        // Two bytes for each of 256 x 256 pixels make 131072 bytes. They are gathered into one
        // flag so that a failure is reported once.
        for (uint32_t i = 0; i < 256 * 256 * 2; ++i)
            bZero &= pucPixels[i] == 0;
        EXPECT_TRUE(bZero);
    }
    // A level that needs the missing image gives nothing.
    EXPECT_FALSE(BuildDuDvTexture("no_such_image.tga", 1));
}

}  // namespace
