/*
 * Builds render passes from stages and render states, sets them up, and compares the device calls
 * in the log with those expected. Calls pass through a shared render state manager, which drops
 * values the device already has, so the tests clear the log and then look at what a set-up still
 * sends. They cover stage limits, the disabling of unused stages, the skipping of repeated
 * set-ups, saved and unsaved states, and the pools that passes and their parts come from. Device
 * limits and pools are static, so they carry over from one test to the next unless set again.
 */
#include <functional>

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/pass/ni_d3d_record_pool.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "tests/engine/dx9/dx9_shader_fixture.h"

namespace {

class RenderPassTest : public DX9ShaderTest {
protected:
    void SetUp() override
    {
        DX9ShaderTest::SetUp();
        // Set both here and in TearDown(), because tests lower these static limits and a leftover
        // value would change how many stages a set-up walks.
        NiD3DRenderPass::SetDeviceLimits(8, 8, 16);
    }
    void TearDown() override
    {
        NiD3DRenderPass::SetDeviceLimits(8, 8, 16);
        DX9ShaderTest::TearDown();
    }

    static ObjectRef<NiD3DStageState> Stage() { return NiD3DStageState::Create(); }
    // A stage that modulates and samples its texture with point filtering.
    static ObjectRef<NiD3DStageState> ModulatingStage() {
        ObjectRef<NiD3DStageState> spStage = Stage();
        spStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
        // Sampler slots count from 0 while the D3DSAMP values count from 1, so D3DSAMP_MAGFILTER
        // (5) is kept in slot 4. The device call in the log shows 5 again.
        spStage->SetSamplerState(D3DSAMP_MAGFILTER - 1, D3DTEXF_POINT);
        return spStage;
    }
};

TEST_F(RenderPassTest, RoomCountsStagesAndTexturesAgainstTheLimits)
{
    // Eight stages but four textures, so that the two limits can be told apart.
    NiD3DRenderPass::SetDeviceLimits(8, 4, 16);
    ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
    // Four untextured stages: the stage index reaches the texture limit
    // although no texture is placed.
    for (uint32_t i = 0; i < 4; ++i)
        ASSERT_EQ(spPass->SetStage(i, Stage()), 0u);
    EXPECT_EQ(spPass->GetTextureCount(), 0u);
    // The next stage would have index 4. That is past the last texture place, 3, but still below
    // the limit of 8 stages, so it fits only without a texture.
    EXPECT_FALSE(spPass->HasRoomFor(1, 1));
    EXPECT_TRUE(spPass->HasRoomFor(1, 0));
    // SetStage() returns 0 on success. An index out of range gives 1 and leaves the pass as it
    // was, with four stages.
    EXPECT_EQ(spPass->SetStage(16, Stage()), 1u);
    EXPECT_EQ(spPass->GetStageCount(), 4u);
}

TEST_F(RenderPassTest, PlacingNullLowersTheCurrentStageOnlyAtTheTop)
{
    ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
    for (uint32_t i = 0; i < 3; ++i)
        spPass->SetStage(i, Stage());
    // The current stage is the index after the highest one placed, not the number of stages.
    EXPECT_EQ(spPass->GetCurrentStage(), 3u);
    spPass->SetStage(2, nullptr);
    EXPECT_EQ(spPass->GetCurrentStage(), 2u);
    // Clearing a lower stage leaves a gap: the current stage stays 2 because stage 1 is still
    // placed, while the stage count falls to 1.
    spPass->SetStage(0, nullptr);
    EXPECT_EQ(spPass->GetCurrentStage(), 2u);
    EXPECT_EQ(spPass->GetStageCount(), 1u);
}

TEST_F(RenderPassTest, SetupSendsStagesAndDisablesTheRest)
{
    ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
    ObjectRef<NiD3DStageState> spFirst = ModulatingStage();
    spPass->SetStage(0, spFirst);
    ObjectRef<NiD3DStageState> spSecond = Stage();
    spSecond->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, true);
    spSecond->SetTexCoordIndex(1);
    spPass->SetStage(1, spSecond);
    // Cleared after the stages are built, so the log holds the calls of the set-up alone.
    m_kLog.Clear();
    spPass->SetupRenderingPass({});

    const auto& kLines = m_kLog.Lines();
    auto Has = [&](const std::string& kLine) { return std::find(kLines.begin(), kLines.end(), kLine) != kLines.end(); };
    // The log prints raw Direct3D numbers as stage, state, value. State 1 is D3DTSS_COLOROP, 4 is
    // D3DTSS_ALPHAOP and 11 is D3DTSS_TEXCOORDINDEX; among the operations 1 disables, 4 modulates
    // and 7 adds.
    EXPECT_TRUE(Has("SetTextureStageState(0, 1, 4)"));
    EXPECT_TRUE(Has("SetSamplerState(0, 5, 1)"));
    EXPECT_TRUE(Has("SetTextureStageState(1, 1, 7)"));
    EXPECT_TRUE(Has("SetTextureStageState(1, 11, 1)"));
    // Stages 2 to 7 are disabled; textures 8 to 15 unbound (already null on
    // the manager, so only the stage states reach the device).
    for (uint32_t i = 2; i < 8; ++i) {
        EXPECT_TRUE(Has("SetTextureStageState(" + std::to_string(i) + ", 1, 1)")) << i;
        EXPECT_TRUE(Has("SetTextureStageState(" + std::to_string(i) + ", 4, 1)")) << i;
    }
    // Stage 8 lies past the device's limit of eight stages and must not be touched.
    EXPECT_FALSE(Has("SetTextureStageState(8, 1, 1)"));
}

// The stages a pass leaves unused are walked once: a second draw with the
// tail still disabled sends nothing for it, but a stage enabled or given a
// texture in between, or a pass with fewer stages, is disabled again.
TEST_F(RenderPassTest, ADisabledTailIsSentAgainOnlyWhereItChanged)
{
    ObjectRef<NiD3DRenderPass> spOneStage = NiD3DRenderPass::Create();
    spOneStage->SetStage(0, Stage());
    ObjectRef<NiD3DRenderPass> spNoStage = NiD3DRenderPass::Create();
    IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(m_pkDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr), D3D_OK);
    // Returns what one set-up sends for the unused stages. The prefix "SetTexture" matches both
    // texture and stage state calls, and the second test drops the stage states of stage 0, which
    // the pass itself uses.
    auto TailCalls = [&](NiD3DRenderPass& kPass) {
        m_kLog.Clear();
        kPass.SetupRenderingPass({});
        std::vector<std::string> kTail;
        for (const std::string& kLine : m_kLog.Lines())
            if (kLine.rfind("SetTexture", 0) == 0 && kLine.rfind("SetTextureStageState(0,", 0) != 0)
                kTail.push_back(kLine);
        return kTail;
    };
    EXPECT_FALSE(TailCalls(*spOneStage).empty());
    // The call before has already disabled the tail, so this one finds nothing to do.
    EXPECT_EQ(TailCalls(*spOneStage), std::vector<std::string>{});

    m_spRenderState->SetTextureStageState(3, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_spRenderState->SetTextureStageState(4, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    // An argument does not turn a stage on, so this change needs no answer: four changes are made,
    // but three calls are expected below. The calls made here are cleared from the log by
    // TailCalls().
    m_spRenderState->SetTextureStageState(6, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    m_spRenderState->SetTexture(12, pkTexture);
    const std::vector<std::string> kAgain = TailCalls(*spOneStage);
    ASSERT_EQ(kAgain.size(), 3u);
    EXPECT_EQ(kAgain[0], "SetTextureStageState(3, 1, 1)");
    // State 24 is D3DTSS_TEXTURETRANSFORMFLAGS, put back to 0, which is D3DTTFF_DISABLE.
    EXPECT_EQ(kAgain[1], "SetTextureStageState(4, 24, 0)");
    EXPECT_EQ(kAgain[2].rfind("SetTexture(12, ", 0), 0u) << kAgain[2];
    EXPECT_EQ(TailCalls(*spOneStage), std::vector<std::string>{});

    // A pass without stages disables stage 0 as well.
    m_spRenderState->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_kLog.Clear();
    spNoStage->SetupRenderingPass({});
    const auto& kLines = m_kLog.Lines();
    EXPECT_NE(std::find(kLines.begin(), kLines.end(), "SetTextureStageState(0, 1, 1)"), kLines.end());
    pkTexture->Release();
}

TEST_F(RenderPassTest, ASetupRepeatedOverUnchangedStagesSendsNothingAndAnyChangeIsSentAgain)
{
    ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
    ObjectRef<NiD3DStageState> spStage = ModulatingStage();
    spPass->SetStage(0, spStage);
    ObjectRef<NiD3DRenderPass> spOther = NiD3DRenderPass::Create();
    ObjectRef<NiD3DStageState> spOtherStage = Stage();
    spOtherStage->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD);
    spOther->SetStage(0, spOtherStage);
    ObjectRef<NiD3DStageState> spReplacement;
    // Returns a copy of the log, so a result stays valid when the next call clears it.
    auto Setup = [&] {
        m_kLog.Clear();
        EXPECT_TRUE(spPass->SetupRenderingPass({}));
        return m_kLog.Lines();
    };
    auto Has = [](const std::vector<std::string>& kLines, const std::string& kLine) {
        return std::find(kLines.begin(), kLines.end(), kLine) != kLines.end();
    };
    Setup();
    // The baseline for the cases below: without a change between them, a second set-up sends
    // nothing.
    EXPECT_EQ(Setup(), std::vector<std::string>{});

    // The rows run in order on the same pass and build on each other. Stage 0 modulates (4) until
    // a row changes it to subtract (10), and the last row expects the second stage added three
    // rows earlier. Moving a row can change the call it should expect.
    const struct {
        const char* m_pcChange;
        std::function<void()> m_kChange;
        const char* m_pcSentAgain;
    } akCases[] = {
        {"stage state changed by other hands",
         [&] { m_spRenderState->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD); }, "SetTextureStageState(0, 1, 4)"},
        {"sampler state changed by other hands",
         [&] { m_spRenderState->SetSamplerState(0, D3DSAMP_MAGFILTER - 1, D3DTEXF_LINEAR); },
         "SetSamplerState(0, 5, 1)"},
        {"a disabled stage turned on by other hands",
         [&] { m_spRenderState->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_MODULATE); },
         "SetTextureStageState(2, 4, 1)"},
        {"another pass set up", [&] { spOther->SetupRenderingPass({}); }, "SetTextureStageState(0, 1, 4)"},
        {"the stage's state changed", [&] { spStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SUBTRACT); },
         "SetTextureStageState(0, 1, 10)"},
        {"the stage's sampler changed", [&] { spStage->SetSamplerState(D3DSAMP_MAGFILTER - 1, D3DTEXF_ANISOTROPIC); },
         "SetSamplerState(0, 5, 3)"},
        {"the stage's coordinate set changed", [&] { spStage->SetTexCoordIndex(2); },
         "SetTextureStageState(0, 11, 2)"},
        {"the stage replaced",
         [&] {
             // Held outside the lambda, so the test has its own reference to the stage for as long
             // as the cases run.
             spReplacement = Stage();
             spReplacement->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
             spPass->SetStage(0, spReplacement);
         },
         "SetTextureStageState(0, 1, 2)"},
        {"a second stage added", [&] { spPass->SetStage(1, spOtherStage); }, "SetTextureStageState(1, 1, 7)"},
        {"the device's stage limit raised over a stage turned on past the old one",
         [&] {
             // With the limit at 4, the inner Setup() does not reach stage 5, which stays on.
             // Raising the limit to 8 brings it back into the tail, so the next set-up must walk
             // the tail again although the pass itself has not changed.
             NiD3DRenderPass::SetDeviceLimits(4, 4, 16);
             m_spRenderState->SetTextureStageState(5, D3DTSS_COLOROP, D3DTOP_MODULATE);
             Setup();
             NiD3DRenderPass::SetDeviceLimits(8, 8, 16);
         },
         "SetTextureStageState(5, 1, 1)"},
        {"the stages reinitialised", [&] { m_spRenderState->InitTextureStageStates(); },
         "SetTextureStageState(1, 1, 7)"},
    };
    for (const auto& kCase : akCases) {
        kCase.m_kChange();
        // The first set-up must answer the change, and the second must be silent again, which
        // shows that one set-up is enough to catch up.
        EXPECT_TRUE(Has(Setup(), kCase.m_pcSentAgain)) << kCase.m_pcChange;
        EXPECT_EQ(Setup(), std::vector<std::string>{}) << kCase.m_pcChange;
    }
}

TEST_F(RenderPassTest, PassesWhoseSetupIsNotTheSameTwiceAreSetUpEveryTime)
{
    // A group's saved states are put back after every draw, so the next
    // set-up sends them again.
    ObjectRef<NiD3DRenderPass> spGrouped = NiD3DRenderPass::Create();
    spGrouped->SetStage(0, Stage());
    spGrouped->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
    spGrouped->SetupRenderingPass({});
    // Puts back the saved blend state, so the device no longer matches what the pass wants.
    spGrouped->PostProcessRenderingPass(0);
    m_kLog.Clear();
    spGrouped->SetupRenderingPass({});
    const auto& kLines = m_kLog.Lines();
    // State 27 is D3DRS_ALPHABLENDENABLE. Skipping this set-up as a repeat would leave blending
    // off for the second draw.
    EXPECT_NE(std::find(kLines.begin(), kLines.end(), "SetRenderState(27, 1)"), kLines.end());

    // A saved coordinate index saves what the set-up before sent: after two
    // set-ups, the saved index is the stage's own.
    ObjectRef<NiD3DRenderPass> spSaving = NiD3DRenderPass::Create();
    ObjectRef<NiD3DStageState> spStage = Stage();
    spStage->SetTexCoordIndex(3, true);
    spSaving->SetStage(0, spStage);
    spSaving->SetupRenderingPass({});
    // The first set-up saves the index that was there before and sends 3; the second saves that 3.
    // Were it skipped, the restore below would bring back the older index.
    spSaving->SetupRenderingPass({});
    m_spRenderState->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 1);
    m_spRenderState->RestoreTextureStageState(0, D3DTSS_TEXCOORDINDEX);
    EXPECT_EQ(m_spRenderState->GetTextureStageState(0, D3DTSS_TEXCOORDINDEX), 3u);
}

TEST_F(RenderPassTest, AStateSavedThenUnsavedIsOnlyInTheUnsavedSet)
{
    ObjectRef<NiD3DStageState> spStage = Stage();
    spStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE, true);
    // The same state is set again with another value and without saving, so it must leave the
    // saved set and not stand in both.
    spStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE2X, false);
    // Both start with values other than the expected ones, so a call that leaves them unwritten is
    // noticed.
    uint32_t uiValue = 0;
    bool bSaved = true;
    ASSERT_TRUE(spStage->GetStageState(D3DTSS_ALPHAOP, uiValue, bSaved));
    EXPECT_EQ(uiValue, uint32_t(D3DTOP_MODULATE2X));
    EXPECT_FALSE(bSaved);
    // The two counts are one past the last valid index. Setting them is ignored, and the query for
    // such a state returns false.
    spStage->SetStageState(NiD3DStageState::STAGE_STATE_COUNT, 1);
    spStage->SetSamplerState(NiD3DStageState::SAMPLER_SLOT_COUNT, 1);
    EXPECT_FALSE(spStage->GetStageState(NiD3DStageState::STAGE_STATE_COUNT, uiValue, bSaved));
    m_kLog.Clear();
    spStage->Apply(0);
    // The op is sent once (the coordinate index 0 is the device's already).
    EXPECT_EQ(m_kLog.Lines(), std::vector<std::string>{"SetTextureStageState(0, 4, 5)"});
}

TEST_F(RenderPassTest, ARenderStateGroupRestoresOnlyItsSavedStates)
{
    ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
    // Known starting values, so that the restore has something definite to return to.
    m_spRenderState->SetRenderState(D3DRS_ZWRITEENABLE, 1, false);
    m_spRenderState->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW, false);
    spPass->SetRenderState(D3DRS_ZWRITEENABLE, 0, true);
    spPass->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE, false);
    spPass->SetupRenderingPass({});
    m_kLog.Clear();
    spPass->PostProcessRenderingPass(0);
    // State 14 is D3DRS_ZWRITEENABLE, back at the 1 it had before the set-up. The cull mode was
    // set without saving and keeps the pass's value.
    EXPECT_EQ(m_kLog.Lines(), std::vector<std::string>{"SetRenderState(14, 1)"});
    EXPECT_EQ(m_spRenderState->GetRenderState(D3DRS_CULLMODE), uint32_t(D3DCULL_NONE));

    // Moving a state between the lists keeps one entry.
    NiD3DStateBlock* pkGroup = spPass->GetRenderStateGroup();
    // The cull mode was unsaved until now; setting it as saved moves it over and replaces its
    // value.
    pkGroup->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW, true);
    uint32_t uiValue = 0;
    bool bSaved = false;
    ASSERT_TRUE(pkGroup->GetRenderState(D3DRS_CULLMODE, uiValue, bSaved));
    EXPECT_TRUE(bSaved);
    EXPECT_EQ(uiValue, uint32_t(D3DCULL_CCW));
}

TEST_F(RenderPassTest, PoolsReuseRecordsAndIgnoreASecondGiveBack)
{
    NiD3DRecordPool<int> kPool(2);
    int* piFirst = kPool.Take();
    int* piSecond = kPool.Take();
    EXPECT_EQ(kPool.GetFreeCount(), 0u);
    kPool.Give(piFirst);
    // The second return of the same record is ignored. Were it listed twice, two later takes would
    // receive the same record.
    kPool.Give(piFirst);
    EXPECT_EQ(kPool.GetFreeCount(), 1u);
    int iForeign = 0;
    // An address that did not come from this pool is turned away, so the free count stays at 1.
    kPool.Give(&iForeign);
    EXPECT_EQ(kPool.GetFreeCount(), 1u);
    EXPECT_EQ(kPool.Take(), piFirst);
    // An empty pool grows by its doubled growth value.
    kPool.Take();
    // The pool was empty, so it added four records, twice its first two, and handed one out: 4 - 1
    // = 3. The growth value then doubles from 4 to 8 for the next time.
    EXPECT_EQ(kPool.GetFreeCount(), 3u);
    EXPECT_EQ(kPool.GetGrowth(), 8u);
    kPool.Give(piSecond);

    // A released pass goes back to its pool and comes out reset.
    NiD3DRenderPass* pkPass = nullptr;
    {
        ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
        spPass->SetStage(0, Stage());
        spPass->SetRenderState(D3DRS_FOGENABLE, 1, false);
        // A plain pointer that holds no reference, so the pass is released at the end of this
        // block. Until the loop finds the record again, the pointer is just compared as an
        // address.
        pkPass = spPass;
    }
    std::vector<ObjectRef<NiD3DRenderPass>> kTaken;
    // Every pass taken is kept, so the pool must hand out another record each time and comes to
    // the released one sooner or later. The bound of 64 ends the loop if it never does.
    do
        kTaken.emplace_back(NiD3DRenderPass::Create());
    while (kTaken.back().Get() != pkPass && kTaken.size() < 64);
    ASSERT_EQ(kTaken.back().Get(), pkPass);
    // The stage and the render state given to the pass before its release must not show up in its
    // next use.
    EXPECT_EQ(pkPass->GetStageCount(), 0u);
    EXPECT_EQ(pkPass->GetCurrentStage(), 0u);
    EXPECT_EQ(pkPass->GetRenderStateGroup(), nullptr);
}

// Pools closed while a pass still holds its stage and state group stay
// until the pass lets go; then they go, and the next pass gets new ones.
TEST_F(RenderPassTest, PassesOutlivingTheirPoolsStayUsable)
{
    ObjectRef<NiD3DRenderPass> spPass = NiD3DRenderPass::Create();
    spPass->SetRenderState(D3DRS_ZENABLE, 1, true);
    spPass->SetStage(0, Stage());
    NiD3DRenderPass::DestroyPools();
    // Changes the state group and the stage after their pools were closed; both must still work
    // because the pass holds them.
    spPass->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE, false);
    spPass->GetStage(0)->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
    EXPECT_TRUE(spPass->SetupRenderingPass(NiD3DShaderArgs{}));
    // One state was set before the pools were closed and one after, and both must reach the
    // device.
    EXPECT_EQ(m_kLog.Count("SetRenderState"), 2u);
    // Drops the last hold on the old pools' records, so the pass created next has to draw on new
    // ones.
    spPass = nullptr;
    ObjectRef<NiD3DRenderPass> spNext = NiD3DRenderPass::Create();
    spNext->SetRenderState(D3DRS_ZENABLE, 0, false);
    // Started at the opposite of the expected results, so the checks cannot pass on values that
    // were not written.
    uint32_t uiValue = 1;
    bool bSaved = true;
    ASSERT_TRUE(spNext->GetRenderStateGroup()->GetRenderState(D3DRS_ZENABLE, uiValue, bSaved));
    EXPECT_EQ(uiValue, 0u);
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(spNext->GetStageCount(), 0u);
}

}  // namespace
