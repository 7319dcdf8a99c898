/*
 * Checks which material shader a geometry receives and which pixel program that shader then
 * selects. ApplyMaterialShader chooses from the kind number and the presence of vertex colours,
 * while Build runs a shader directly and leaves its result in pass 0. Which shaders exist depends
 * on the adapter's shader versions at the moment CreateMaterialShaders runs, so the versions must
 * be set first. Shaders, default textures and versions are global, and the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/shaders/material/material_shaders.h"
#include "game/render/shaders/material/vantor_material.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

class MaterialShadersTest : public ShaderPassTest {
protected:
    void SetUp() override
    {
        ShaderPassTest::SetUp();
        // The last two numbers are the pixel shader version, here 1.4, which the shaders for
        // coloured bodies need in order to be created.
        SetRenderAdapterShaderVersions({1, 1, 1, 4});
        CreateMaterialShaders();
        m_spMaterial = new VantorMaterial;
        m_spProperties->SetProperty(m_spMaterial);
    }
    void TearDown() override
    {
        m_spMaterial = nullptr;
        ReleaseMaterialShaders();
        MaterialShader::ReleaseDefaultTextures();
        SetRenderAdapterShaderVersions({});
        m_kEffects.clear();
        ShaderPassTest::TearDown();
    }
    // A geometry with (or without) vertex colours.
    void MakeMesh(bool bColours)
    {
        // A null colour array is what makes the geometry count as having no vertex colours; the
        // positions, coordinates and indices are the same in both forms.
        m_spShape = new NiTriShape(3, new NiVec3[3], nullptr, bColours ? new NiRGBA[3] : nullptr, new NiPoint2[3],
                                   1, 0, 1, new uint16_t[3]{0, 1, 2});
    }
    // The effect set does not hold its effects, so m_kEffects keeps the shadow alive. Without it
    // the local reference would free the effect on return and leave the set with a dangling
    // pointer.
    NiEffectSet* Shadowed()
    {
        m_spEffects = new NiEffectSet;
        ObjectRef<NiTextureEffect> spShadow = new NiTextureEffect;
        spShadow->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
        spShadow->SetEffectTexture(Texture("shadow"));
        m_spEffects->Add(spShadow);
        m_kEffects.push_back(spShadow);
        return m_spEffects;
    }
    // Returns null when there is no first pass or it has no pixel program, so a string comparison
    // fails instead of crashing.
    const char* PixelProgram(MaterialShader& kShader)
    {
        NiD3DPixelShader* pkProgram = kShader.GetPass(0) ? kShader.GetPass(0)->GetPixelShader() : nullptr;
        return pkProgram ? pkProgram->GetName() : nullptr;
    }
    SourceProgramDirectory m_kPrograms;
    ObjectRef<VantorMaterial> m_spMaterial;
    ObjectRef<NiEffectSet> m_spEffects;
    std::vector<ObjectRef<NiTextureEffect>> m_kEffects;
};

TEST_F(MaterialShadersTest, TheKindAndTheVertexColoursChooseTheShader)
{
    struct Case {
        int m_iKind;
        bool m_bColours;
        const char* m_pcShader;
    };
    // Vertex colours change the result for kinds 5 and 6, which move to a combining shader when
    // they are present. Kind 7 with colours does the same as 5, but 8 and 9 stay with the plain
    // body shader despite their colours.
    const Case akCases[] = {
        {1, false, "MaterialHair"},     {2, true, "MaterialHead"},        {5, true, "MaterialBodyBody"},
        {5, false, "MaterialBody"},     {6, true, "MaterialHairBody"},    {6, false, "MaterialHair"},
        {7, true, "MaterialBodyBody"},  {8, true, "MaterialBody"},        {9, true, "MaterialBody"},
    };
    for (const Case& kCase : akCases) {
        MakeMesh(kCase.m_bColours);
        // A new material for each case ensures that the tints read back were written by this call
        // and not by an earlier one.
        ObjectRef<VantorMaterial> spMaterial = new VantorMaterial;
        ASSERT_TRUE(ApplyMaterialShader(kCase.m_iKind, m_spShape, spMaterial, 0x102030, 0x405060, 0));
        EXPECT_STREQ(m_spShape->GetShader()->GetName(), kCase.m_pcShader) << kCase.m_iKind;
        uint32_t uiTint1 = 0, uiTint2 = 0;
        spMaterial->GetTintColours(uiTint1, uiTint2);
        EXPECT_EQ(uiTint1, 0x102030u);
        m_spShape->SetShader(nullptr);
    }
    MakeMesh(false);
    // Kinds 3 and 4 have no material shader, so the call reports failure.
    EXPECT_FALSE(ApplyMaterialShader(3, m_spShape, m_spMaterial, 0, 0, 0));
    EXPECT_FALSE(ApplyMaterialShader(4, m_spShape, m_spMaterial, 0, 0, 0));
}

TEST_F(MaterialShadersTest, CombiningShadersNeedPixelShaderOnePointFour)
{
    // SetUp has already created the shaders for version 1.4. They are released and made again,
    // because lowering the version alone would not remove them.
    ReleaseMaterialShaders();
    SetRenderAdapterShaderVersions({1, 1, 1, 1});
    CreateMaterialShaders();
    MakeMesh(true);
    // Kind 5 with colours asks for MaterialBodyBody, which is not available at 1.1. The call fails
    // and leaves the shape bare; it does not drop to MaterialBody, which the same kind gets
    // without colours.
    EXPECT_FALSE(ApplyMaterialShader(5, m_spShape, m_spMaterial, 0, 0, 0));
    EXPECT_FALSE(m_spShape->GetShader());
    MakeMesh(false);
    ASSERT_TRUE(ApplyMaterialShader(5, m_spShape, m_spMaterial, 0, 0, 0));
    EXPECT_STREQ(m_spShape->GetShader()->GetName(), "MaterialBody");
    m_spShape->SetShader(nullptr);
}

TEST_F(MaterialShadersTest, ThePixelProgramFallsBackThroughTheVariants)
{
    MaterialShader* pkBody = GetMaterialShader("MaterialBody");
    ASSERT_TRUE(pkBody);
    MakeMesh(false);
    // A pale material under a shadow.
    m_spMaterial->SetPale(1);
    ASSERT_EQ(Build(*pkBody, 1, Shadowed()), 0);
    EXPECT_STREQ(PixelProgram(*pkBody), "ps_MaterialShadowPaleShader1x");
    // No decal variant for bodies: a decal falls back to the plain program.
    m_spMaterial->SetPale(0);
    // Pale is off and no shadow is passed to the next Build, so the decal is the only thing left
    // that could select a variant.
    m_spMaterial->SetDecalMap(0, Map("decal"));
    ASSERT_EQ(Build(*pkBody, 1), 0);
    EXPECT_STREQ(PixelProgram(*pkBody), "ps_MaterialShader1x");
    // Missing maps take the grey and white defaults.
    EXPECT_EQ(pkBody->GetPass(0)->GetStage(0)->GetTexture(), MaterialShader::GetGreyTexture());
    EXPECT_EQ(pkBody->GetPass(0)->GetStage(1)->GetTexture(), MaterialShader::GetWhiteTexture());
}

TEST_F(MaterialShadersTest, HairBodyWithoutAShadowStillUsesItsProgram)
{
    MaterialShader* pkHairBody = GetMaterialShader("MaterialHairBody");
    ASSERT_TRUE(pkHairBody);
    MakeMesh(true);
    // No effect set is passed, so there is no shadow, and the white texture fills stage 2 instead.
    ASSERT_EQ(Build(*pkHairBody, 1), 0);
    EXPECT_STREQ(PixelProgram(*pkHairBody), "ps_MaterialHairBodySimple");
    EXPECT_EQ(pkHairBody->GetPass(0)->GetStage(2)->GetTexture(), MaterialShader::GetWhiteTexture());
}

TEST_F(MaterialShadersTest, ATranslucentHeadUsesTheVertexColourProgram)
{
    auto* pkHead = static_cast<MaterialHeadShader*>(GetMaterialShader("MaterialHead"));
    ASSERT_TRUE(pkHead);
    MakeMesh(true);
    // Alpha blending on the property set is what makes the head translucent for the shader.
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    m_spProperties->SetProperty(spAlpha);
    ASSERT_EQ(Build(*pkHead, 1), 0);
    NiD3DRenderPass* pkPass = pkHead->GetPass(0);
    ASSERT_TRUE(pkPass);
    EXPECT_EQ(pkPass->GetVertexShader(), pkHead->GetVertexColourProgram());
    EXPECT_EQ(PassState(pkPass, D3DRS_ALPHATESTENABLE), 0u);
    EXPECT_EQ(pkPass->GetStageCount(), MaterialShader::STAGE_COUNT);
    // Into the shadow texture: one stage and the shadow-pass program.
    Rendering().passKind = RENDER_PASS_SHADOW;
    // The head, mesh and blending are unchanged from the first Build, so the different program and
    // the single stage come from the pass kind alone.
    ASSERT_EQ(Build(*pkHead, 1), 0);
    EXPECT_EQ(pkHead->GetPass(0)->GetStageCount(), 1u);
    EXPECT_STREQ(PixelProgram(*pkHead), "ps_ShadowPass");
    EXPECT_FLOAT_EQ(pkHead->GetDistanceParameter(), 400.0f);
}

}  // namespace
