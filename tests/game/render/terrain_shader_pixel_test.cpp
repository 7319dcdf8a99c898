/*
 * Draws a quad through the terrain shaders and compares its centre pixel with a colour worked out
 * on the CPU. A test gets its shader either from Make and AddLayer or from a TerrainManager tile,
 * then calls Draw and checks Centre. Lerp repeats the blend of one layer over those below it, and
 * the quad's vertex red of 0.5 halves the red of the result. Textures of one colour keep the
 * outcome independent of the texture coordinates.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/render/shaders/terrain/terrain_program_set.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

// The terrain programs on the OpenGL device: one quad with two coordinate
// sets in vertex colour (0.5, 1, 1), layers and blend maps of one colour
// each; the expected colours follow the blend formulas.
class TerrainShaderPixelTest : public ShaderPixelTest {
protected:
    void SetUp() override
    {
        ShaderPixelTest::SetUp();
        if (!m_spRenderer)
            return;
        MakeQuad(NiRGBA{0.5f, 1.0f, 1.0f, 1.0f}, 2);
    }
    void TearDown() override
    {
        if (m_spShape)
            m_spShape->SetShader(nullptr);
        // The shape lets go of the shader first, so this drops the fixture's own reference before
        // the base class tears down.
        m_spShader = nullptr;
        ShaderPixelTest::TearDown();
    }
    void Make(int32_t iMode)
    {
        m_kPrograms.SetMode(iMode);
        ASSERT_TRUE(CreateTerrainPrograms(m_kPrograms));
        // The shader is handed the address of the member set, which has to outlive it; m_spShader
        // is declared after m_kPrograms and so is destroyed before it.
        m_spShader = new TerrainShader(&m_kPrograms);
    }
    ObjectRef<TerrainLayer> Layer(std::array<int, 3> kColour, std::array<int, 3> kBlend)
    {
        ObjectRef<TerrainLayer> spLayer = new TerrainLayer;
        spLayer->SetTexture(SolidTexture(kColour[0], kColour[1], kColour[2]));
        spLayer->SetAlphaMap(SolidTexture(kBlend[0], kBlend[1], kBlend[2]));
        return spLayer;
    }
    void AddLayer(std::array<int, 3> kColour, std::array<int, 3> kBlend)
    {
        TerrainLayerSetAdd(Layer(kColour, kBlend), *m_spShader);
    }
    static std::array<double, 3> Lerp(const std::array<double, 3>& kA, const std::array<double, 3>& kB, double fW)
    {
        return {kA[0] + (kB[0] - kA[0]) * fW, kA[1] + (kB[1] - kA[1]) * fW, kA[2] + (kB[2] - kA[2]) * fW};
    }
    // Rounds once, after the blending in doubles, so the expected value carries no rounding from
    // the steps between.
    static std::array<int, 3> TimesVertexColour(const std::array<double, 3>& kColour)
    {
        return {int(std::lround(kColour[0] * 0.5)), int(std::lround(kColour[1])), int(std::lround(kColour[2]))};
    }

    SourceProgramDirectory m_kProgramFiles;
    TerrainProgramSet m_kPrograms;
    ObjectRef<TerrainShader> m_spShader;
};

TEST_F(TerrainShaderPixelTest, ThreeLayersBlendByTheSecondLayersMapInOnePass)
{
    Make(TerrainProgramSet::MODE_PS_2_0);
    // Layers two and three are weighted by the green and blue of the blend
    // map the second layer holds.
    AddLayer({200, 0, 0}, {0, 0, 0});
    AddLayer({0, 200, 0}, {255, 128, 64});
    AddLayer({0, 0, 200}, {0, 0, 0});
    Draw(m_spShader);
    EXPECT_EQ(m_spShader->GetPassCount(), 1u);
    const std::array<double, 3> kTwo = Lerp({200, 0, 0}, {0, 200, 0}, 128 / 255.0);
    // Weights of 0.502 and 0.251 give (74.6, 75.2, 50.2), and halving the red makes it (37, 75,
    // 50).
    EXPECT_TRUE(Near(Centre(), TimesVertexColour(Lerp(kTwo, {0, 0, 200}, 64 / 255.0))));
}

TEST_F(TerrainShaderPixelTest, ATilesShaderDrawsWithTheProgramsItsManagerPrepared)
{
    // Without the programs the pass would show its first stage, the blend
    // map, as the ground.
    TerrainManager kManager;
    ASSERT_EQ(kManager.Init(), 0);
    ASSERT_EQ(kManager.AddZone(1), 0);
    ASSERT_EQ(kManager.CreateTile(1, 0, 0), 0);
    kManager.AddLayer(1, 0, 0, Layer({200, 0, 0}, {0, 0, 0}));
    kManager.AddLayer(1, 0, 0, Layer({0, 200, 0}, {255, 128, 64}));
    kManager.AddLayer(1, 0, 0, Layer({0, 0, 200}, {0, 0, 0}));
    Draw(kManager.GetTileShader(1, 0, 0));
    const std::array<double, 3> kTwo = Lerp({200, 0, 0}, {0, 200, 0}, 128 / 255.0);
    EXPECT_TRUE(Near(Centre(), TimesVertexColour(Lerp(kTwo, {0, 0, 200}, 64 / 255.0)), 3));
    // kManager is destroyed when the test body ends, before TearDown, so the shape has to let go
    // of the tile's shader here.
    m_spShape->SetShader(nullptr);
}

TEST_F(TerrainShaderPixelTest, PixelShader11BlendsTheFourthLayerOnByItsRedChannel)
{
    Make(TerrainProgramSet::MODE_PS_1_1);
    AddLayer({200, 0, 0}, {0, 0, 0});
    AddLayer({0, 200, 0}, {0, 128, 64});
    AddLayer({0, 0, 200}, {0, 0, 0});
    AddLayer({120, 240, 60}, {192, 0, 0});
    Draw(m_spShader);
    EXPECT_EQ(m_spShader->GetPassCount(), 2u);
    const std::array<double, 3> kTwo = Lerp({200, 0, 0}, {0, 200, 0}, 128 / 255.0);
    std::array<double, 3> kFirst = Lerp(kTwo, {0, 0, 200}, 64 / 255.0);
    // The vertex colour applies within each pass, before the passes are blended, so red is halved
    // here and kFourth holds 60 for the layer's 120.
    kFirst[0] *= 0.5;
    // The second pass: (SRCALPHA, INVSRCALPHA) with alpha = the map's red.
    const std::array<double, 3> kFourth{60, 240, 60};
    // At a weight of 0.753, (37.3, 75.2, 50.2) moves towards (60, 240, 60) and ends near (54, 199,
    // 58).
    const std::array<double, 3> kBlended = Lerp(kFirst, kFourth, 192 / 255.0);
    EXPECT_TRUE(Near(Centre(), {int(std::lround(kBlended[0])), int(std::lround(kBlended[1])),
                                int(std::lround(kBlended[2]))},
                     3));
}

}  // namespace
