/*
 * Checks the blending shader first by the states it sets in its pass and then by the pixels it
 * draws. With tint mode off it shows a texture and blends by the source alpha; with it on it
 * ignores the texture and draws unblended in the texture factor's colour. Initialize depends on a
 * vertex program, so the tests that expect to draw or build hold a SourceProgramDirectory
 * meanwhile.
 */
#include <gtest/gtest.h>

#include "engine/render/geometry/ni_geometry_data.h"
#include "game/render/shaders/water/blender_shader.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

class BlenderShaderTest : public ShaderPassTest {
protected:
    SourceProgramDirectory m_kPrograms;
};

TEST_F(BlenderShaderTest, TheModesChooseTheTextureOrTheTint)
{
    ObjectRef<BlenderShader> spShader = new BlenderShader;
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    ASSERT_EQ(spShader->GetPassCount(), 1u);
    NiD3DRenderPass* pkPass = spShader->GetPass(0);
    EXPECT_TRUE(pkPass->GetVertexShader());
    spShader->SetTexture(Texture("blend"));
    ASSERT_EQ(Build(*spShader, 1), 0);
    // This pointer is read again after the second Build, which relies on the shader changing the
    // stage in place.
    const NiD3DStageState* pkStage = pkPass->GetStage(0);
    EXPECT_STREQ(NameOf(pkStage->GetTexture()), "blend");
    EXPECT_EQ(StageState(pkStage, D3DTSS_ALPHAARG1), uint32_t(D3DTA_DIFFUSE));
    EXPECT_EQ(PassState(pkPass, D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));

    // The texture stays set, so an empty stage below comes from the mode alone.
    spShader->SetTintMode(true);
    ASSERT_EQ(Build(*spShader, 1), 0);
    EXPECT_FALSE(pkStage->GetTexture()) << "tint mode ignores the texture";
    EXPECT_EQ(StageState(pkStage, D3DTSS_COLORARG1), uint32_t(D3DTA_TFACTOR));
    EXPECT_EQ(PassState(pkPass, D3DRS_ALPHABLENDENABLE), 0u);
}

TEST_F(BlenderShaderTest, AMissingProgramFailsTheInitialisation)
{
    NiD3DProgramFactory::SetProgramDirectory("/nonexistent");
    ObjectRef<BlenderShader> spShader = new BlenderShader;
    // The factory keeps programs it has made, whatever the directory. If an earlier test made this
    // one, the failure cannot be brought about, so the test is skipped.
    if (NiD3DProgramFactory::GetInstance()->FindVertexProgram("WC_TexCoordGen"))
        GTEST_SKIP() << "the program is already made";
    EXPECT_FALSE(spShader->Initialize(m_spRenderer));
}

using BlenderShaderPixelTest = ShaderPixelTest;

TEST_F(BlenderShaderPixelTest, TintModeDrawsTheShapeAtAFifthInTheFactorsColour)
{
    SourceProgramDirectory kPrograms;
    // The unit square, vertex colour blue 1 (the diffuse colour is its blue).
    MakeQuad(NiRGBA{0.0f, 0.0f, 1.0f, 1.0f});
    auto* pkPositions = m_spShape->GetModelData()->GetVertices();
    const NiVec3 akSquare[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        pkPositions[i] = akSquare[i];
    ObjectRef<BlenderShader> spShader = new BlenderShader;
    spShader->SetTintMode(true);
    Draw(spShader);
    // x and y from 0 to 0.2 of the unit view: the lower-left fifth.
    EXPECT_TRUE(Near(Pixel(6, 57), {0xEE, 0xEE, 0xEE}));
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0}));
    // Pixel rows count from the top, so this is the upper left: it shows that the shape shrinks in
    // height as well as in width.
    EXPECT_TRUE(Near(Pixel(6, 6), {0, 0, 0}));
    // The shape belongs to the fixture and outlives this body, so the shader is taken off while
    // kPrograms still exists.
    m_spShape->SetShader(nullptr);
}

}  // namespace
