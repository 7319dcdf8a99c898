#include <gtest/gtest.h>

#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "game/environment/sky/skyline_look.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/figure/figure_shader.h"
#include "game/render/shaders/figure/look_shaders.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

using FigureShadersPixelTest = ShaderPixelTest;

TEST_F(FigureShadersPixelTest, TheTintMultipliesTheFigureColour)
{
    MakeQuad(NiRGBA{0.8f, 0.4f, 0.2f, 1.0f});
    ObjectRef<FigureShader> spShader = new FigureShader;
    m_spShape->SetShaderParameter(0x0080FF40);
    Draw(spShader);
    // Colour x tint: 0.8 x 128/255, 0.4 x 255/255, 0.2 x 64/255 in bytes.
    EXPECT_TRUE(Near(Centre(), {102, 102, 13}));
    // No tint: the colour as it is.
    m_spShape->SetShaderParameter(0xFFFFFFFF);
    Draw(spShader);
    EXPECT_TRUE(Near(Centre(), {204, 102, 51}));
    m_spShape->SetShader(nullptr);
}

TEST_F(FigureShadersPixelTest, TheSkylineBlendsTowardsTheSkyColourByItsLevel)
{
    // Without a texture the band's texture term is white.
    SkyGetSkylineLook() = SkylineLook{{0.0f, 0.0f, 1.0f}, 0.0f};
    ObjectRef<NiFloatExtraData> spLevel = new NiFloatExtraData(0.5f);
    m_spShape->AddExtraDataNamed("SkylineShader.FogLevel", spLevel);
    ObjectRef<CSkylineShader> spShader = new CSkylineShader;
    Draw(spShader);
    // A = trunc(255 x 0.5) = 127: white x 127/255 + (0, 0, 255) x 128/255.
    EXPECT_TRUE(Near(Centre(), {127, 127, 255}));
    // Fully faded the band is the sky colour alone.
    SkyGetSkylineLook().fade = 1.0f;
    Draw(spShader);
    EXPECT_TRUE(Near(Centre(), {0, 0, 255}));
    SkyGetSkylineLook() = SkylineLook{};
    m_spShape->SetShader(nullptr);
}

TEST_F(FigureShadersPixelTest, TheDynamicAlphaBlendsOverTheFrame)
{
    MakeQuad(NiRGBA{1.0f, 0.0f, 0.0f, 1.0f});
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    spAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    spAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    m_spShape->AddProperty(spAlpha);
    SetIntegerExtraData(0x40FFFFFF, m_spShape, "AlphaShader.AlphaValue");
    ObjectRef<CDynamicAlphaShader> spShader = new CDynamicAlphaShader;
    Draw(spShader, 0.0f, 0.0f, 1.0f);
    // Alpha 64/255 of red over blue: (64, 0, 191).
    EXPECT_TRUE(Near(Centre(), {64, 0, 191}));
    m_spShape->SetShader(nullptr);
}

}  // namespace

namespace {

// The grass draws a textured, alpha-tested and blended cell through the
// dynamic alpha shader at full opacity: the texture shows.
TEST_F(FigureShadersPixelTest, TheDynamicAlphaShowsAnAlphaTestedTexture)
{
    m_spTexturing->SetBaseTexture(SolidTexture(0, 200, 0));
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetFlags(0x32ED);
    spAlpha->SetTestRef(12);
    m_spShape->AddProperty(spAlpha);
    SetIntegerExtraData(-1, m_spShape, "AlphaShader.AlphaValue");
    Draw(nullptr, 0.0f, 0.0f, 1.0f);
    const std::array<int, 3> kWithout = Centre();
    ObjectRef<CDynamicAlphaShader> spShader = new CDynamicAlphaShader;
    Draw(spShader, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(Near(Centre(), kWithout));
    EXPECT_TRUE(Near(Centre(), {0, 200, 0}));
    m_spShape->SetShader(nullptr);
}

}  // namespace
