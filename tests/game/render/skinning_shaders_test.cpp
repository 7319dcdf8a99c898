/*
 * Checks how skinned figures get their shaders, lights and programs. Shader choice goes through
 * ApplySkinningShader, which looks at the shape's coordinate sets, the mode and the cloak flag.
 * Light cases call WriteSkinLights on a plain array and read the registers back, while program
 * cases build the body shader's pass under different pass kinds. The final case goes through
 * CreateGameShaders, whose results live in globals and must be released again.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/render/shaders/skinning/skin_lighting.h"
#include "game/render/shaders/skinning/skinning_shaders.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

class SkinningShadersTest : public ShaderPassTest {
protected:
    // Resets the adapter versions and releases the global shaders and the fixture's own set before
    // the base teardown, whether or not the case used them.
    void TearDown() override
    {
        SetRenderAdapterShaderVersions({});
        ReleaseGameShaders();
        m_spSet = nullptr;
        ShaderPassTest::TearDown();
    }
    // The set is made on first use, so cases that need just the static functions or the light
    // writer do without it.
    SkinningShaderSet& Set()
    {
        if (!m_spSet)
            m_spSet = new SkinningShaderSet(m_spRenderer);
        return *m_spSet;
    }
    // Constructed with the fixture, so it exists before any shader set is made, and being declared
    // before m_spSet it is destroyed after it.
    SourceProgramDirectory m_kPrograms;
    ObjectRef<SkinningShaderSet> m_spSet;
};

TEST_F(SkinningShadersTest, TheBoneLimitFollowsTheDevicesConstants)
{
    // More constants allow more bones up to a ceiling: 96 give 23, while 256 and 8192 both give
    // 75.
    EXPECT_EQ(SkinningShaderSet::ComputeBoneLimit(96), 23);
    EXPECT_EQ(SkinningShaderSet::ComputeBoneLimit(256), 75);
    EXPECT_EQ(SkinningShaderSet::ComputeBoneLimit(8192), 75);
    const RenderHooks saved = GetRenderHooks();
    RenderHooks quirk6 = saved;
    // Reporting quirk 6 drops a device with 256 constants from 75 bones to the 23 of the smallest
    // case. The hooks are global, and since the check is an EXPECT, a failure still reaches the
    // line that restores them.
    quirk6.testAdapterQuirk = [](int bit) { return bit == 6; };
    SetRenderHooks(quirk6);
    EXPECT_EQ(SkinningShaderSet::ComputeBoneLimit(256), 23);
    SetRenderHooks(saved);
}

TEST_F(SkinningShadersTest, TheCoordinateSetsChooseTheShader)
{
    struct Case {
        uint32_t m_uiSets;
        bool m_bCloak;
        const char* m_pcShader;
    };
    // The cloak flag decides between the two cloak shaders at 3 sets, but with 1 set it changes
    // nothing and the body shader is still chosen.
    const Case akCases[] = {
        {0, false, "Body"}, {1, true, "Body"}, {2, false, "Face"}, {3, false, "Cloak"}, {3, true, "Cloak2"},
        {4, true, "Cloak2"},
    };
    for (const Case& kCase : akCases) {
        // Called directly for each row because the shape from the previous row would otherwise be
        // kept.
        MakeShape(kCase.m_uiSets);
        ApplySkinningShader(&Set(), m_spShape, 0, kCase.m_bCloak);
        ASSERT_TRUE(m_spShape->GetShader());
        EXPECT_STREQ(m_spShape->GetShader()->GetName(), kCase.m_pcShader) << kCase.m_uiSets;
        m_spShape->SetShader(nullptr);
    }
}

TEST_F(SkinningShadersTest, TranslucentBodyPartsBlendWithoutDepthWrites)
{
    for (int iMode : {0, 1}) {
        ObjectRef<NiNode> spParent = new NiNode;
        // The shape itself stays unnamed; the body-part name is on its parent node.
        spParent->SetName("LBody01");
        MakeShape(1);
        spParent->AddChild(m_spShape);
        ApplySkinningShader(&Set(), m_spShape, iMode, false);
        auto* pkAlpha = static_cast<NiAlphaProperty*>(m_spShape->FindProperty(NiProperty::ALPHA));
        auto* pkDepth = static_cast<NiZBufferProperty*>(m_spShape->FindProperty(NiProperty::ZBUFFER));
        if (iMode == 0) {
            EXPECT_FALSE(pkAlpha);
            EXPECT_FALSE(pkDepth);
        } else {
            // Both properties are dereferenced below, so a missing one has to end the case here.
            ASSERT_TRUE(pkAlpha && pkDepth);
            EXPECT_TRUE(pkAlpha->GetAlphaBlending());
            EXPECT_EQ(pkAlpha->GetSrcBlendMode(), NiAlphaProperty::ALPHA_SRCALPHA);
            EXPECT_TRUE(pkDepth->GetZBufferTest());
            // Depth is still tested, so nearer solid objects hide the part, but the blended
            // surface does not block what is drawn behind it later.
            EXPECT_FALSE(pkDepth->GetZBufferWrite());
        }
        m_spShape->SetShader(nullptr);
    }
}

TEST_F(SkinningShadersTest, TheThreeNearestPointLightsAreUsed)
{
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    std::vector<ObjectRef<NiPointLight>> kLamps;
    // The lamps are added out of order, so taking the first three from the set would give 50, 10
    // and 40 instead of 10, 20 and 30.
    for (float fDistance : {50.0f, 10.0f, 40.0f, 20.0f, 30.0f}) {
        ObjectRef<NiPointLight> spLamp = new NiPointLight;
        NiXform kPlace;
        kPlace.m_kTranslate = NiVec3(fDistance, 0.0f, 0.0f);
        spLamp->SetLocalTransform(kPlace);
        spLamp->SetLinearAttenuation(0.0f);
        // The update carries the local placement into the world transform, which the distance to
        // the figure depends on.
        spLamp->RunUpdate(0.0f, false);
        spEffects->Add(spLamp);
        kLamps.push_back(spLamp);
    }
    float afBlock[32][4] = {};
    // The last number is where the point lights begin. Each takes three registers, so they start
    // at 16, 19 and 22: position first, then colour, then attenuation.
    const SkinLightRegisters kRegisters{8, 13, 14, 15, 16};
    WriteSkinLights(spEffects, NiVec3(0.0f, 0.0f, 0.0f), RENDER_PASS_WORLD, kRegisters, afBlock);
    // The lamps lie on the x axis and the figure at the origin, so the x coordinate of a position
    // is also its distance.
    EXPECT_FLOAT_EQ(afBlock[16][0], 10.0f);
    EXPECT_FLOAT_EQ(afBlock[19][0], 20.0f);
    EXPECT_FLOAT_EQ(afBlock[22][0], 30.0f);
    // No attenuation given: constant 1.
    EXPECT_FLOAT_EQ(afBlock[18][0], 1.0f);

    // One light: the other two slots hold the black filler light.
    ObjectRef<NiEffectSet> spOne = new NiEffectSet;
    spOne->Add(kLamps[0]);
    // The block is not cleared in between. Slots 19 and 22 still hold 20 and 30 from the first
    // call, so the filler values below prove that unused slots are overwritten.
    WriteSkinLights(spOne, NiVec3(0.0f, 0.0f, 0.0f), RENDER_PASS_WORLD, kRegisters, afBlock);
    EXPECT_FLOAT_EQ(afBlock[16][0], 50.0f);
    for (uint32_t uiSlot : {19u, 22u}) {
        EXPECT_FLOAT_EQ(afBlock[uiSlot][0], 1.0f);
        EXPECT_FLOAT_EQ(afBlock[uiSlot + 1][0], 0.0f);
        EXPECT_FLOAT_EQ(afBlock[uiSlot + 2][0], 1.0f);
        EXPECT_FLOAT_EQ(afBlock[uiSlot + 2][1], 0.0f);
    }
}

TEST_F(SkinningShadersTest, InterfaceFiguresWithoutASunGetNoSunColour)
{
    float afBlock[32][4] = {};
    // A leftover colour is planted here, so the zero expected below can come only from the call
    // writing it.
    afBlock[14][0] = 0.7f;
    const SkinLightRegisters kRegisters{8, 13, 14, 15, 16};
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    WriteSkinLights(spEffects, NiVec3(0.0f, 0.0f, 0.0f), RENDER_PASS_INTERFACE, kRegisters, afBlock);
    EXPECT_FLOAT_EQ(afBlock[14][0], 0.0f);
    ObjectRef<NiDirectionalLight> spSun = new NiDirectionalLight;
    spSun->SetDiffuseColor(NiColor{0.5f, 0.5f, 0.5f});
    // The light has no rotation and shines along +x. The register holds the opposite direction,
    // hence the -1 expected in x.
    spSun->RunUpdate(0.0f, false);
    spEffects->Add(spSun);
    WriteSkinLights(spEffects, NiVec3(0.0f, 0.0f, 0.0f), RENDER_PASS_INTERFACE, kRegisters, afBlock);
    EXPECT_FLOAT_EQ(afBlock[13][0], -1.0f) << "towards the sun";
    EXPECT_FLOAT_EQ(afBlock[14][0], 0.5f);
}

TEST_F(SkinningShadersTest, TheShadowTextureUsesTheSharedProgramsWithoutFog)
{
    MakeShape(1);
    m_spTexturing->SetBaseMap(Map("skin"));
    BodySkinningShader* pkBody = Set().GetBody();
    // The pass kind is read while the pipeline is updated, so it has to be set before Build.
    Rendering().passKind = RENDER_PASS_SHADOW;
    ASSERT_EQ(Build(*pkBody, 1), 0);
    // Both builds work on this same pass object, so the pointer taken here shows the programs
    // change after the second build.
    NiD3DRenderPass* pkPass = pkBody->GetSkinPass();
    ASSERT_TRUE(pkPass->GetVertexShader());
    EXPECT_STREQ(pkPass->GetVertexShader()->GetName(), "vs_ShadowPass");
    EXPECT_STREQ(pkPass->GetPixelShader()->GetName(), "ps_ShadowPass");
    EXPECT_EQ(PassState(pkPass, D3DRS_FOGENABLE), 0u);
    Rendering().passKind = RENDER_PASS_WORLD;
    ASSERT_EQ(Build(*pkBody, 1), 0);
    EXPECT_STREQ(pkPass->GetVertexShader()->GetName(), "vs_SkinBody");
    EXPECT_STREQ(pkPass->GetPixelShader()->GetName(), "ps_BodyShader");
    EXPECT_STREQ(NameOf(pkPass->GetStage(0)->GetTexture()), "skin");
    // The shadow build switched fog off in this pass, so the world build has to switch it on again
    // explicitly.
    EXPECT_EQ(PassState(pkPass, D3DRS_FOGENABLE), 1u);
}

TEST_F(SkinningShadersTest, ABodyWithoutBaseMapDrawsWithTheNormalPrograms)
{
    MakeShape(1);
    BodySkinningShader* pkBody = Set().GetBody();
    // Building for the shadow first leaves the shadow programs in the pass. If a missing base map
    // made the world build skip choosing programs, vs_ShadowPass would still be there at the end.
    Rendering().passKind = RENDER_PASS_SHADOW;
    ASSERT_EQ(Build(*pkBody, 1), 0);
    Rendering().passKind = RENDER_PASS_WORLD;
    ASSERT_EQ(Build(*pkBody, 1), 0);
    EXPECT_STREQ(pkBody->GetSkinPass()->GetVertexShader()->GetName(), "vs_SkinBody");
}

TEST_F(SkinningShadersTest, TheSetNeedsBothShaderVersions)
{
    // With the last two versions at zero the skinning set is left out, while the other five
    // shaders are still created.
    SetRenderAdapterShaderVersions({1, 1, 0, 0});
    CreateGameShaders();
    EXPECT_FALSE(gspSkinningShaders);
    EXPECT_TRUE(gspFigureShader && gspStealthFigureShader && gspSkylineShader && gspWarlockShader &&
                gspDynamicAlphaShader);
    // The globals from the first round are released before the second creation, so what is checked
    // next comes from the new versions.
    ReleaseGameShaders();
    SetRenderAdapterShaderVersions({1, 1, 1, 1});
    CreateGameShaders();
    ASSERT_TRUE(gspSkinningShaders);
    // The set takes its limit from the constant count in the device's caps, by the same function
    // the first case checks.
    EXPECT_EQ(gspSkinningShaders->GetBoneLimit(),
              SkinningShaderSet::ComputeBoneLimit(m_spRenderer->GetDeviceCaps()->MaxVertexShaderConst));
}

}  // namespace
