/*
 * Checks which vertex program WaveShader picks and what the water looks like when drawn. The first
 * group sets lights and switches on the shader and asks for its choice, without looking at pixels.
 * The pixel group draws a quad that fills the target, then reads the centre colour or counts the
 * covered pixels. Light, channel and height settings go onto the shader before the step that uses
 * them, Initialize, Build or Draw.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/math/ni_xform.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/shaders/water/wave_shader.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

class WaveShaderTest : public ShaderPassTest {
protected:
    SourceProgramDirectory m_kPrograms;
};

TEST_F(WaveShaderTest, TheLightsChooseTheProgram)
{
    ObjectRef<WaveShader> spShader = new WaveShader;
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    ObjectRef<NiDirectionalLight> spSun = new NiDirectionalLight;
    ObjectRef<NiPointLight> spLamp = new NiPointLight;
    EXPECT_EQ(spShader->ChooseProgram(), WaveShader::PROGRAM_PLAIN);
    spShader->SetPointLight(spLamp);
    // The directional light decides whether the surface is lit, and a point light can only add to
    // it.
    EXPECT_EQ(spShader->ChooseProgram(), WaveShader::PROGRAM_PLAIN) << "a point light alone";
    spShader->SetDirectionalLight(spSun);
    EXPECT_EQ(spShader->ChooseProgram(), WaveShader::PROGRAM_AMB_DIR_POINT);
    // A lamp that is switched off counts as no lamp, although it is still set on the shader.
    spLamp->SetSwitch(false);
    EXPECT_EQ(spShader->ChooseProgram(), WaveShader::PROGRAM_AMB_DIR);
    // Turning lighting off outranks both lights. It stays off for the build below, whose first
    // pass must therefore carry the plain program.
    spShader->SetLightingEnabled(false);
    EXPECT_EQ(spShader->ChooseProgram(), WaveShader::PROGRAM_PLAIN);

    m_spTexturing->SetBaseMap(Map("water"));
    ASSERT_EQ(Build(*spShader, 4), 0);
    ASSERT_GE(spShader->GetPassCount(), 1u);
    EXPECT_EQ(spShader->GetPass(0)->GetVertexShader(), spShader->GetProgram(WaveShader::PROGRAM_PLAIN));
}

TEST_F(WaveShaderTest, TheWeightChannelPicksItsPrograms)
{
    ObjectRef<WaveShader> spShader = new WaveShader;
    // Set before Initialize, as the programs are fetched there under names that include the
    // channel.
    spShader->SetWeightChannel(3);
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    EXPECT_STREQ(spShader->GetProgram(WaveShader::PROGRAM_AMB_DIR)->GetName(), "WaveShaderAmbDirChannel3_vsh");
    ObjectRef<WaveShader> spDisabled = new WaveShader;
    // A disabled shader still reports a successful Initialize but has no program to show for it.
    spDisabled->SetEnabled(false);
    ASSERT_TRUE(spDisabled->Initialize(m_spRenderer));
    EXPECT_FALSE(spDisabled->GetProgram(WaveShader::PROGRAM_PLAIN));
}

class WaveShaderPixelTest : public ShaderPixelTest {
protected:
    // The quad filling the target, facing the camera, with four coordinate
    // sets whose x (the wave weight) is zero.
    void MakeWater(const NiRGBA& kColour)
    {
        auto* pkPositions = new NiVec3[4]{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        auto* pkNormals = new NiVec3[4]{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        // Sixteen coordinates are four sets for each of the four vertices, and the empty braces
        // zero them.
        auto* pkSets = new NiPoint2[16]{};
        m_spShape = new NiTriShape(4, pkPositions, pkNormals, new NiRGBA[4]{kColour, kColour, kColour, kColour},
                                   pkSets, 4, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
        m_spTexturing = new NiTexturingProperty;
        m_spShape->AddProperty(m_spTexturing);
    }
    // Counts the pixels of the 64 by 64 target whose byte 2 is above zero, at four bytes a pixel.
    // This works as long as the background is zero in that byte and the surface is not, so the
    // water colour must not be black.
    int CountLit()
    {
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        int iCount = 0;
        for (int i = 0; i < 64 * 64; ++i)
            iCount += spPixels->GetPixels()[i * 4 + 2] > 0 ? 1 : 0;
        return iCount;
    }
    SourceProgramDirectory m_kPrograms;
};

TEST_F(WaveShaderPixelTest, TheUnlitSurfaceRestsAtMinusTheHeight)
{
    MakeWater(NiRGBA{0.8f, 0.4f, 0.2f, 1.0f});
    ObjectRef<WaveShader> spShader = new WaveShader;
    Draw(spShader);
    // The vertex colour comes through unlit: 0.8, 0.4 and 0.2 times 255 are 204, 102 and 51.
    EXPECT_TRUE(Near(Centre(), {204, 102, 51}));
    const int iAtZero = CountLit();
    // Height -1 moves the surface to z = 1, farther from the camera: it
    // covers a smaller part of the view (half the width at depth 3 vs 2).
    spShader->SetHeight(-1.0f);
    Draw(spShader);
    const int iFarther = CountLit();
    EXPECT_LT(iFarther, iAtZero);
    // Width and height both shrink to 2/3, so the area shrinks to 4/9. The tolerance allows for
    // whole pixels along the edges.
    EXPECT_NEAR(double(iFarther) / iAtZero, 4.0 / 9.0, 0.05);
    // Takes the shader off the shape while both are alive, before the local reference goes away.
    m_spShape->SetShader(nullptr);
}

TEST_F(WaveShaderPixelTest, ADirectionalLightLightsTheSurface)
{
    MakeWater(NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    ObjectRef<WaveShader> spShader = new WaveShader;
    ObjectRef<NiDirectionalLight> spSun = new NiDirectionalLight;
    // The light shines along +z, into the surface that faces -z.
    NiXform kTurn;
    // A quarter turn in the x-z plane. The light shines along the first column of its rotation,
    // which becomes (0, 0, 1); the assertion below confirms it before anything is drawn.
    kTurn.m_kRotate.SetEntry(0, 0, 0.0f);
    kTurn.m_kRotate.SetEntry(0, 2, -1.0f);
    kTurn.m_kRotate.SetEntry(2, 0, 1.0f);
    kTurn.m_kRotate.SetEntry(2, 2, 0.0f);
    spSun->SetLocalTransform(kTurn);
    // The world direction follows the new rotation only after an update.
    spSun->RunUpdate(0.0f, false);
    // Scaled to bytes, the sums worked out below are 153, 89.25 and 25.5, compared with some
    // tolerance.
    spSun->SetDiffuseColor(NiColor{0.5f, 0.25f, 0.0f});
    spSun->SetAmbientColor(NiColor{0.1f, 0.1f, 0.1f});
    ASSERT_FLOAT_EQ(spSun->GetWorldDirection().z, 1.0f);
    spShader->SetDirectionalLight(spSun);
    Draw(spShader);
    // N.L = 1: diffuse 0.5, 0.25, 0 plus the light's ambient 0.1 (no
    // ambient light): 0.6, 0.35, 0.1.
    EXPECT_TRUE(Near(Centre(), {153, 89, 25}));
    m_spShape->SetShader(nullptr);
}

}  // namespace
