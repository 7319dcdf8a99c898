/*
 * Checks how a terrain shader splits its layers into render passes, by reading the passes back
 * instead of looking at pixels. Make sets the device limits, creates the programs of one mode and
 * fills a shader with numbered layers; Build then plans the passes, and the tests compare stage
 * textures, program names, render states and fog colours. The textures carry names, so a whole
 * pass can be compared as a list such as b2, l1, l2, l3. The last test works on a bare
 * TerrainLayerSet and needs no device fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/core/property/ni_fog_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "game/render/shaders/terrain/terrain_program_set.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

class TerrainShaderTest : public ShaderPassTest {
protected:
    void TearDown() override
    {
        // The shader goes before the program set whose address it was given, and both go before
        // the base class tears down.
        m_spShader = nullptr;
        m_kPrograms = TerrainProgramSet{};
        ShaderPassTest::TearDown();
    }

    // A device of the given texture count with programs of the mode, and a
    // shader holding that many ready layers ("l1" ... with blend maps "b1" ...).
    void Make(int32_t iMode, uint32_t uiTextures, uint32_t uiLayers)
    {
        // The third limit is 16 for MODE_PS_2_0 whatever uiTextures is; in the other modes all
        // three are equal. The limits have to be in place before Build, since they decide how many
        // layers share a pass.
        NiD3DRenderPass::SetDeviceLimits(uiTextures, uiTextures, iMode == TerrainProgramSet::MODE_PS_2_0 ? 16 : uiTextures);
        m_kPrograms.SetMode(iMode);
        ASSERT_TRUE(CreateTerrainPrograms(m_kPrograms));
        m_spShader = new TerrainShader(&m_kPrograms);
        for (uint32_t i = 1; i <= uiLayers; ++i)
            TerrainLayerSetAdd(Layer(i), *m_spShader);
    }
    // Returns a plain pointer that stays valid because m_kLayers keeps a reference until the
    // fixture is destroyed. Layers are stored in the order of the calls, so after Make the layer
    // "l2" is m_kLayers[1].
    TerrainLayer* Layer(uint32_t uiNumber)
    {
        ObjectRef<TerrainLayer> spLayer = new TerrainLayer;
        m_kNames.push_back(std::string("l").append(std::to_string(uiNumber)));
        spLayer->SetTexture(Texture(m_kNames.back().c_str()));
        m_kNames.push_back(std::string("b").append(std::to_string(uiNumber)));
        spLayer->SetAlphaMap(Texture(m_kNames.back().c_str()));
        m_kLayers.push_back(spLayer);
        return spLayer;
    }
    // Lists the texture names of a pass in stage order, with "-" for a stage that has no texture.
    // A pass that does not exist gives an empty list, so the comparison fails without a crash.
    std::vector<std::string> StageTextures(uint32_t uiPass) const
    {
        std::vector<std::string> kNames;
        const NiD3DRenderPass* pkPass = m_spShader->GetPass(uiPass);
        for (uint32_t i = 0; pkPass && i < pkPass->GetStageCount(); ++i)
            kNames.push_back(pkPass->GetStage(i)->GetTexture() ? NameOf(pkPass->GetStage(i)->GetTexture()) : "-");
        return kNames;
    }
    // Gives an empty string when the pass has no pixel shader or the shader has no name. The pass
    // itself must exist, so the tests check the pass count first.
    std::string ProgramOf(uint32_t uiPass) const
    {
        const NiD3DPixelShader* pkProgram = m_spShader->GetPass(uiPass)->GetPixelShader();
        return pkProgram && pkProgram->GetName() ? pkProgram->GetName() : "";
    }
    static std::vector<std::string> Names(std::initializer_list<const char*> kList) { return {kList.begin(), kList.end()}; }

    SourceProgramDirectory m_kProgramFiles;
    TerrainProgramSet m_kPrograms;
    ObjectRef<TerrainShader> m_spShader;
    std::vector<ObjectRef<TerrainLayer>> m_kLayers;
    // A list, because its strings never move: the c_str() pointers given to Texture stay valid as
    // names are added, while a growing vector would move short strings and their characters with
    // them.
    std::list<std::string> m_kNames;
};

TEST_F(TerrainShaderTest, FiveLayersFitOnePassOfAnEightTextureDevice)
{
    Make(TerrainProgramSet::MODE_PS_2_0, 8, 5);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 1u);
    // Blend maps at stages 0 (held by the second layer) and 4 (the fourth's).
    EXPECT_EQ(StageTextures(0), Names({"b2", "l1", "l2", "l3", "b4", "l4", "l5"}));
    // Two blend maps and five layers take seven of the eight textures, so no second pass is
    // needed.
    EXPECT_EQ(ProgramOf(0), "FiveLayerTPS");
    const NiD3DRenderPass* pkPass = m_spShader->GetPass(0);
    for (uint32_t i = 0; i < 7; ++i) {
        const bool bBlendMap = i == 0 || i == 4;
        // Blend maps read the second coordinate set and layers the first, so a layer can repeat
        // across the ground while its blend map covers it once.
        EXPECT_EQ(pkPass->GetStage(i)->GetTexCoordIndex(), bBlendMap ? 1u : 0u) << "stage " << i;
        uint32_t uiAddress = 0;
        bool bSaved = false;
        // GetSamplerState counts from zero while the Direct3D sampler states start at 1 with
        // D3DSAMP_ADDRESSU, hence the minus one.
        ASSERT_TRUE(pkPass->GetStage(i)->GetSamplerState(D3DSAMP_ADDRESSU - 1, uiAddress, bSaved));
        // Layers wrap as their flag says (set by default); blend maps clamp.
        EXPECT_EQ(uiAddress, bBlendMap ? uint32_t(D3DTADDRESS_CLAMP) : uint32_t(D3DTADDRESS_WRAP)) << "stage " << i;
    }
    // The first pass lays down the ground and must replace what is in the target, so it is not
    // blended.
    EXPECT_EQ(PassState(pkPass, D3DRS_ALPHABLENDENABLE), 0u);
}

TEST_F(TerrainShaderTest, PixelShader11DrawsThreeLayersThenOnePerChannelPass)
{
    Make(TerrainProgramSet::MODE_PS_1_1, 4, 5);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    // Four textures hold one blend map and three layers; layers four and five then take a pass
    // each, which makes 1 + 2 passes.
    ASSERT_EQ(m_spShader->GetPassCount(), 3u);
    EXPECT_EQ(StageTextures(0), Names({"b2", "l1", "l2", "l3"}));
    EXPECT_EQ(StageTextures(1), Names({"b4", "l4"}));
    EXPECT_EQ(StageTextures(2), Names({"b5", "l5"}));
    EXPECT_EQ(ProgramOf(0), "ThreeLayerTPS11");
    EXPECT_EQ(ProgramOf(1), "OneLayerRedChannelTPS11");
    EXPECT_EQ(ProgramOf(2), "OneLayerGreenChannelTPS11");
    // Each later pass mixes its layer over the ground already drawn: source times alpha plus
    // target times (1 - alpha).
    for (uint32_t uiPass : {1u, 2u}) {
        const NiD3DRenderPass* pkPass = m_spShader->GetPass(uiPass);
        EXPECT_EQ(PassState(pkPass, D3DRS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(PassState(pkPass, D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));
        EXPECT_EQ(PassState(pkPass, D3DRS_DESTBLEND), uint32_t(D3DBLEND_INVSRCALPHA));
    }
}

TEST_F(TerrainShaderTest, SecondPassesOfManyLayersAddOntoTheFirst)
{
    // Thirteen layers on eight textures: 6 + 6 + 1.
    Make(TerrainProgramSet::MODE_PS_2_0, 8, 13);
    auto* pkFog = new NiFogProperty;
    pkFog->SetFog(true);
    m_spProperties->SetProperty(pkFog);
    // Put in the render state by hand, so that the passes have a known scene colour to pick up.
    m_spRenderer->GetRenderState()->SetRenderState(D3DRS_FOGCOLOR, 0xFF336699u);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 3u);
    // The index counts from zero: pass 1 is the last that holds several layers, and pass 2 draws
    // the thirteenth alone.
    EXPECT_EQ(m_spShader->GetLastMultiLayerPass(), 1u);
    EXPECT_EQ(ProgramOf(0), "SixLayerTPS");
    EXPECT_EQ(ProgramOf(1), "SixLayerPassTwoTPS");
    EXPECT_EQ(ProgramOf(2), "OneLayerTPS");
    // The maps are those of the second and fourth layer of the group, here layers 8 and 10, just
    // as b2 and b4 serve the first group. Six layers and two maps fill all eight stages.
    EXPECT_EQ(StageTextures(1), Names({"b8", "l7", "l8", "l9", "b10", "l10", "l11", "l12"}));
    const NiD3DRenderPass* pkSecond = m_spShader->GetPass(1);
    // The result is source + target * source alpha: the pass adds its own layers and its alpha
    // says how much of the first pass remains.
    EXPECT_EQ(PassState(pkSecond, D3DRS_SRCBLEND), uint32_t(D3DBLEND_ONE));
    EXPECT_EQ(PassState(pkSecond, D3DRS_DESTBLEND), uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(PassState(m_spShader->GetPass(2), D3DRS_SRCBLEND), uint32_t(D3DBLEND_SRCALPHA));
    // Passes before the last multi-layer pass fog to black, it and later
    // ones to the scene's fog colour.
    const uint32_t auiFog[] = {0u, 0xFF336699u, 0xFF336699u};
    // Fogging both summed passes to the scene colour would count the fog twice. In full fog the
    // first pass leaves black and the second adds the fog colour once; the last pass mixes that
    // colour with itself, which leaves it unchanged.
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(PassState(m_spShader->GetPass(i), D3DRS_FOGENABLE), 1u) << "pass " << i;
        EXPECT_EQ(PassState(m_spShader->GetPass(i), D3DRS_FOGCOLOR), auiFog[i]) << "pass " << i;
    }
}

TEST_F(TerrainShaderTest, OnlyATransformedLayerGetsATextureMatrix)
{
    Make(TerrainProgramSet::MODE_PS_2_0, 8, 2);
    // The second layer, which sits at stage 2 because stage 0 holds the blend map. Its settings
    // are made before Build, so they are there when the passes are planned.
    TerrainLayer* pkMoved = m_kLayers[1];
    pkMoved->SetScaleU(2.0f);
    pkMoved->SetScaleV(4.0f);
    pkMoved->SetRotation(float(M_PI / 2));
    pkMoved->SetOffsetU(0.25f);
    pkMoved->SetOffsetV(0.5f);
    pkMoved->SetWrap(0);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    const NiD3DStageState* pkPlain = m_spShader->GetPass(0)->GetStage(1);
    const NiD3DStageState* pkStage = m_spShader->GetPass(0)->GetStage(2);
    EXPECT_FALSE(pkPlain->GetUseTextureTransform());
    EXPECT_EQ(StageState(pkPlain, D3DTSS_TEXTURETRANSFORMFLAGS), uint32_t(D3DTTFF_DISABLE));
    ASSERT_TRUE(pkStage->GetUseTextureTransform());
    EXPECT_EQ(StageState(pkStage, D3DTSS_TEXTURETRANSFORMFLAGS), uint32_t(D3DTTFF_COUNT2));
    // (u, v, 1) x M: u is scaled by 2 and turned a quarter, then offset.
    const D3DMATRIX& kMatrix = pkStage->GetTextureTransform();
    // The point (1, 0) becomes (2, 0) by the scale, (0, 2) by the quarter turn and (0.25, 2.5) by
    // the offset. The offset sits in the third row, since Direct3D extends a two-part coordinate
    // with a 1. With v at 0 the V scale of 4 does not enter.
    const float fU = 1.0f, fV = 0.0f;
    EXPECT_NEAR(fU * kMatrix._11 + fV * kMatrix._21 + kMatrix._31, 0.25f, 1e-5f);
    EXPECT_NEAR(fU * kMatrix._12 + fV * kMatrix._22 + kMatrix._32, 2.5f, 1e-5f);
    uint32_t uiAddress = 0;
    bool bSaved = false;
    ASSERT_TRUE(pkStage->GetSamplerState(D3DSAMP_ADDRESSV - 1, uiAddress, bSaved));
    EXPECT_EQ(uiAddress, uint32_t(D3DTADDRESS_CLAMP));
}

TEST_F(TerrainShaderTest, FixedFunctionDrawsEachReadyLayerInItsOwnPass)
{
    Make(TerrainProgramSet::MODE_FIXED_FUNCTION, 4, 2);
    // A layer without texture or name is not ready and is skipped.
    TerrainLayerSetAdd(new TerrainLayer, *m_spShader);
    TerrainLayerSetAdd(Layer(4), *m_spShader);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    ASSERT_EQ(m_spShader->GetPassCount(), 3u);
    // Here the layer comes before its own blend map, and each layer uses its own map, unlike the
    // program passes, which start with a shared one.
    EXPECT_EQ(StageTextures(0), Names({"l1", "b1"}));
    EXPECT_EQ(StageTextures(2), Names({"l4", "b4"}));
    for (uint32_t i = 0; i < 3; ++i) {
        const NiD3DRenderPass* pkPass = m_spShader->GetPass(i);
        EXPECT_EQ(pkPass->GetPixelShader(), nullptr);
        EXPECT_EQ(StageState(pkPass->GetStage(0), D3DTSS_COLOROP), uint32_t(D3DTOP_MODULATE));
        EXPECT_EQ(StageState(pkPass->GetStage(0), D3DTSS_RESULTARG), D3DTA_TEMP);
        // This operation gives arg1 + arg2 * (1 - alpha), with the alpha of the stage's own
        // texture, here the blend map.
        EXPECT_EQ(StageState(pkPass->GetStage(1), D3DTSS_COLOROP), uint32_t(D3DTOP_BLENDTEXTUREALPHAPM));
        EXPECT_EQ(PassState(pkPass, D3DRS_TEXTUREFACTOR), 0xFF000000u);
        // Only the first pass replaces the target; the others blend over it.
        EXPECT_EQ(PassState(pkPass, D3DRS_ALPHABLENDENABLE), i == 0 ? 0u : 1u);
    }
}

TEST_F(TerrainShaderTest, PassesArePlannedAgainOnlyAfterTheLayersChange)
{
    Make(TerrainProgramSet::MODE_PS_1_1, 4, 4);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    ASSERT_EQ(m_spShader->GetPreparedPassCount(), 2u);
    const NiD3DRenderPass* pkFirst = m_spShader->GetPreparedPass(0);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    // The same pass object shows that the second Build kept the plan.
    EXPECT_EQ(m_spShader->GetPreparedPass(0), pkFirst);
    // Index 3 is the fourth layer, the only one in the second pass, so the new plan needs a single
    // pass.
    TerrainLayerSetRemoveAt(3, *m_spShader);
    ASSERT_EQ(Build(*m_spShader, 2), 0);
    EXPECT_EQ(m_spShader->GetPreparedPassCount(), 1u);
    EXPECT_EQ(m_spShader->GetPassCount(), 1u);
}

// The layer list keeps its order and marks the passes dirty only when it changes.
TEST(TerrainLayerSetTest, ChangesKeepOrderAndMarkThePassesDirty)
{
    ObjectRef<TerrainLayer> aspLayers[3] = {new TerrainLayer, new TerrainLayer, new TerrainLayer};
    TerrainLayerSet kSet;
    // Spells the set as letters by comparing pointers, so a layer held twice shows twice. A null
    // entry would give no letter, but the cases below that go by index would then come out
    // differently.
    auto Order = [&kSet, &aspLayers] {
        std::string kOrder;
        for (const ObjectRef<TerrainLayer>& spLayer : kSet.m_kLayers)
            for (int i = 0; i < 3; ++i)
                if (spLayer == aspLayers[i])
                    kOrder += char('A' + i);
        return kOrder;
    };
    TerrainLayerSetAdd(aspLayers[0], kSet);
    TerrainLayerSetAdd(nullptr, kSet);
    TerrainLayerSetAdd(aspLayers[1], kSet);
    TerrainLayerSetAdd(aspLayers[0], kSet);
    TerrainLayerSetAdd(aspLayers[2], kSet);
    EXPECT_EQ(Order(), "ABAC");

    struct Case {
        const char* pcName;
        std::function<void()> kChange;
        const char* pcOrder;
        bool bDirty;
    };
    // The cases run in this order on one set, each starting from the order the one before left, so
    // moving or adding a case changes the expected strings after it. With four layers held, index
    // 4 is the first past the end.
    const Case akCases[] = {
        {"swap A and C, the last A", [&] { TerrainLayerSetSwap(kSet, aspLayers[0], aspLayers[2]); }, "ABCA", true},
        {"swap at an index past the end", [&] { TerrainLayerSetSwapAt(1, kSet, 4); }, "ABCA", false},
        {"remove at an index past the end", [&] { TerrainLayerSetRemoveAt(4, kSet); }, "ABCA", false},
        {"remove at 1", [&] { TerrainLayerSetRemoveAt(1, kSet); }, "ACA", true},
        {"remove every A", [&] { TerrainLayerSetRemove(kSet, aspLayers[0]); }, "C", true},
        {"remove a layer not held", [&] { TerrainLayerSetRemove(kSet, aspLayers[1]); }, "C", false},
        {"clear", [&] { TerrainLayerSetClear(kSet); }, "", true},
        {"clear an empty set", [&] { TerrainLayerSetClear(kSet); }, "", false},
    };
    for (const Case& kCase : akCases) {
        // Cleared before each change, so that a set flag can only come from this case.
        kSet.m_bPassesDirty = false;
        kCase.kChange();
        EXPECT_EQ(Order(), kCase.pcOrder) << kCase.pcName;
        EXPECT_EQ(kSet.m_bPassesDirty, kCase.bDirty) << kCase.pcName;
    }
}

}  // namespace
