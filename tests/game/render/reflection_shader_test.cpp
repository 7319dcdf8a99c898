/*
 * Tests the water reflection shader at two levels. ReflectionShaderTest builds the passes and
 * looks at the programs, textures and coordinate sets chosen from the shader's settings;
 * ReflectionShaderPixelTest draws a quad and counts the pixels that are not black. Both fixtures
 * hold a SourceProgramDirectory, because the shader can only draw with programs that the factory
 * is able to find.
 */
#include <gtest/gtest.h>

#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/shaders/water/reflection_shader.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

class ReflectionShaderTest : public ShaderPassTest {
protected:
    SourceProgramDirectory m_kPrograms;
};

TEST_F(ReflectionShaderTest, ProgramsDrawOnlyWhenEnabledWithBothTextures)
{
    ObjectRef<ReflectionShader> spShader = new ReflectionShader;
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    m_spTexturing->SetBaseMap(Map("base"));
    spShader->SetNormalMap(Texture("normals"));
    // Build succeeds even without the reflection texture; the pass it leaves simply has no pixel
    // shader.
    ASSERT_EQ(Build(*spShader, 2), 0);
    EXPECT_FALSE(spShader->DrawsWithPrograms()) << "no reflection texture";
    EXPECT_FALSE(spShader->GetPass(0)->GetPixelShader());

    spShader->SetReflectionTexture(Texture("reflection"));
    ASSERT_EQ(Build(*spShader, 2), 0);
    ASSERT_TRUE(spShader->DrawsWithPrograms());
    ASSERT_EQ(spShader->GetPassCount(), 1u);
    // This pointer is read again after the next Build, so the test relies on the shader keeping
    // the same object for pass 0.
    NiD3DRenderPass* pkPass = spShader->GetPass(0);
    EXPECT_STREQ(pkPass->GetPixelShader()->GetName(), "Dot3x2EMBM_Displace_psh");
    EXPECT_STREQ(NameOf(pkPass->GetStage(0)->GetTexture()), "normals");
    EXPECT_STREQ(NameOf(pkPass->GetStage(3)->GetTexture()), "reflection");
    EXPECT_EQ(pkPass->GetStage(3)->GetTexCoordIndex(), 3u);
    spShader->SetConstantAlphaMode(true);
    ASSERT_EQ(Build(*spShader, 2), 0);
    EXPECT_STREQ(pkPass->GetPixelShader()->GetName(), "Dot3x2EMBM_ConstantAlpha_Displace_psh");

    // Both textures are still set, so only the switch can turn the programs off here.
    spShader->SetEnabled(false);
    ASSERT_EQ(Build(*spShader, 2), 0);
    EXPECT_FALSE(spShader->DrawsWithPrograms());
}

TEST_F(ReflectionShaderTest, SettingsKeepTheirRanges)
{
    ObjectRef<ReflectionShader> spShader = new ReflectionShader;
    EXPECT_FLOAT_EQ(spShader->GetDisplayScale(), 0.6f);
    // 2.0 comes back as 1.0, the upper limit of the scale.
    spShader->SetDisplayScale(2.0f);
    EXPECT_FLOAT_EQ(spShader->GetDisplayScale(), 1.0f);
    // SetTime adds to a running total: 1.5 + 2.0 = 3.5.
    spShader->SetTime(1.5f);
    spShader->SetTime(2.0f);
    EXPECT_FLOAT_EQ(spShader->GetAccumulatedTime(), 3.5f);
}

class ReflectionShaderPixelTest : public ShaderPixelTest {
protected:
    // The quad filling the target with two coordinate sets whose x (the wave
    // weight of set 1) is zero.
    void MakeWater()
    {
        // Four vertices with two coordinate sets need eight points, all zeroed by the empty
        // braces. The six indices make two triangles that share the diagonal from corner 0 to
        // corner 2.
        auto* pkPositions = new NiVec3[4]{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        m_spShape = new NiTriShape(4, pkPositions, nullptr, nullptr, new NiPoint2[8]{}, 2, 0, 2,
                                   new uint16_t[6]{0, 1, 2, 0, 2, 3});
        m_spTexturing = new NiTexturingProperty;
        m_spShape->AddProperty(m_spTexturing);
    }
    int CountDrawn()
    {
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        int iCount = 0;
        for (int i = 0; i < 64 * 64; ++i) {
            const uint8_t* pucPixel = spPixels->GetPixels() + i * 4;
            // A pixel counts as drawn when one of its three colour bytes is not zero; the fourth
            // byte, alpha, is ignored. The count is only meaningful over a black background.
            iCount += pucPixel[0] != 0 || pucPixel[1] != 0 || pucPixel[2] != 0 ? 1 : 0;
        }
        return iCount;
    }
    SourceProgramDirectory m_kPrograms;
};

TEST_F(ReflectionShaderPixelTest, AFlatSurfaceRestsAtMinusTheHeight)
{
    MakeWater();
    ObjectRef<ReflectionShader> spShader = new ReflectionShader;
    // 128, 128, 255 is the usual encoding of a normal that points straight out of the surface, so
    // the map adds no ripples. The blue reflection keeps drawn pixels from being black.
    spShader->SetNormalMap(SolidTexture(128, 128, 255));
    spShader->SetReflectionTexture(SolidTexture(0, 0, 255));
    spShader->SetConstantAlphaMode(true);
    spShader->SetConstantAlpha(1.0f);
    Draw(spShader);
    ASSERT_TRUE(spShader->DrawsWithPrograms());
    const int iAtZero = CountDrawn();
    EXPECT_GT(iAtZero, 60 * 60);
    spShader->SetHeight(-1.0f);
    Draw(spShader);
    // An area ratio of 4/9 is a side ratio of 2/3, which is what a surface shows when its distance
    // from the camera grows by half.
    EXPECT_NEAR(double(CountDrawn()) / iAtZero, 4.0 / 9.0, 0.05);
    // The shape belongs to the fixture and outlives this body, so the local shader is taken off it
    // first.
    m_spShape->SetShader(nullptr);
}

}  // namespace
