/*
 * Checks the Direct3D 9 render state cache by what it sends to a recording device. A test sets
 * values or applies engine properties through m_spState, then compares the cache's own getters,
 * the device call log, or both with literal numbers. Reading the log with TakeLog also empties it,
 * while counting leaves it as it is, so counts within a test add up until something clears the
 * log. Several tests need an Init call first, so that the values to be saved, restored or compared
 * are known. The last two cover the shader constant cache, whose register writes are held back
 * until a commit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/math/ni_xform.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "tests/engine/dx9/dx9_device_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Gives each test a newly built cache on the base fixture's device. SetUp runs the base first
// because MakeState needs m_pkDevice and m_kCaps, and TearDown drops the cache before the base
// takes its own things down.
class RenderStateTest : public DX9DeviceTest {
protected:
    void SetUp() override
    {
        DX9DeviceTest::SetUp();
        MakeState();
    }
    // Replaces the cache with a new one, so a test can call it again in mid-run to try other
    // options. The log is cleared last, which keeps calls made while the old cache goes and the
    // new one is built out of the expected lines.
    void MakeState(bool bSecondOption = true, bool bStencil = false)
    {
        m_spState = new NiDX9RenderState(nullptr, m_pkDevice, m_kCaps, true, bSecondOption, false, bStencil);
        m_kLog.Clear();
    }
    void TearDown() override
    {
        m_spState = nullptr;
        DX9DeviceTest::TearDown();
    }

    ObjectRef<NiDX9RenderState> m_spState;
};

TEST_F(RenderStateTest, SendsOnlyChangesAndRestoresTheSavedValue)
{
    m_spState->SetRenderState(27, 1, false);
    // The second identical call must add no line, because the cache compares with the value it
    // last sent.
    m_spState->SetRenderState(27, 1, false);
    EXPECT_EQ(TakeLog(), (Lines{"SetRenderState(27, 1)"}));

    m_spState->SetRenderState(27, 0, false);
    // The last argument asks for the current value to be saved before the write. Here 0 is saved,
    // 1 is sent, and the restore sends 0 again, which makes three lines in all.
    m_spState->SetRenderState(27, 1, true);
    m_spState->RestoreRenderState(27);
    EXPECT_EQ(TakeLog(), (Lines{"SetRenderState(27, 0)", "SetRenderState(27, 1)", "SetRenderState(27, 0)"}));
    EXPECT_EQ(m_spState->GetRenderState(27), 0u);
}

TEST_F(RenderStateTest, TranslatesProperties)
{
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    // 0x00ED has bit 0 set and bit 9 clear, so blending is on and the alpha test off. The expected
    // factors 5 and 6 are D3DBLEND_SRCALPHA and D3DBLEND_INVSRCALPHA.
    spAlpha->SetFlags(0x00ED);
    m_spState->ApplyAlpha(spAlpha);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_SRCBLEND), 5u);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_DESTBLEND), 6u);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_ALPHATESTENABLE), 0u);

    // Test on, function GREATER (engine 4), reference 128.
    spAlpha->SetFlags(0x0200 | (4 << 10));
    spAlpha->SetTestRef(128);
    m_spState->ApplyAlpha(spAlpha);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_ALPHABLENDENABLE), 0u);
    // Engine function numbers start at 0 and the D3DCMP values at 1, so engine 4 arrives as 5,
    // D3DCMP_GREATER.
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_ALPHAFUNC), 5u);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_ALPHAREF), 128u);

    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    // Fog is switched on by hand first, so that the 0 read below can only come from ApplyFog. The
    // flags are 0x5: the enable bit is set, yet function 2 overrides it.
    m_spState->SetRenderState(D3DRS_FOGENABLE, 1);
    spFog->SetFlags(0x1 | (2 << 1));
    m_spState->ApplyFog(spFog);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_FOGENABLE), 0u) << "function 2 turns fog off";
}

TEST_F(RenderStateTest, FogRangeFollowsCameraAndMaximumFogValue)
{
    // The range is 101 - 1 = 100, and a depth of 0.5 makes 50 units of it foggy. Density is 1 /
    // 50, the start is 101 - 50 = 51, and the end is 51 + 50 / 0.5 = 151, since a maximum fog
    // value of 0.5 stretches the ramp to twice its length.
    m_spState->SetCameraNearAndFar(1.0f, 101.0f);
    m_spState->SetMaxFogValue(0.5f);
    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    spFog->SetFlags(0x1);
    spFog->SetDepth(0.5f);
    spFog->SetFogColor(NiColor{1.0f, 0.5f, 0.0f});
    m_spState->ApplyFog(spFog);
    // Direct3D takes these fog values as the bit pattern of a float inside a 32-bit state, so they
    // must be reinterpreted and not converted.
    auto Float = [this](uint32_t uiState) { return std::bit_cast<float>(m_spState->GetRenderState(uiState)); };
    EXPECT_FLOAT_EQ(Float(D3DRS_FOGDENSITY), 1.0f / 50.0f);
    EXPECT_FLOAT_EQ(Float(D3DRS_FOGSTART), 51.0f);
    EXPECT_FLOAT_EQ(Float(D3DRS_FOGEND), 151.0f);
    // Alpha is filled with 0xFF, and 0.5 * 255 = 127.5 is cut down to 0x7F, not rounded up to
    // 0x80.
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_FOGCOLOR), 0xFFFF7F00u);

    // Zero is not kept as given: it is raised to a small positive value.
    m_spState->SetMaxFogValue(0.0f);
    EXPECT_FLOAT_EQ(m_spState->GetMaxFogValue(), 0.00001f);
}

TEST_F(RenderStateTest, CullModeByStencilDrawModeAndSwap)
{
    struct Case {
        NiStencilProperty::DrawMode m_eMode;
        bool m_bSwap;
        uint32_t m_uiCull;
    };
    // The numbers are D3DCULL_NONE 1, D3DCULL_CW 2 and D3DCULL_CCW 3. The swap exchanges 2 and 3,
    // while DRAW_BOTH gives 1 even with the swap on.
    const Case akCases[] = {
        {NiStencilProperty::DRAW_CCW_OR_BOTH, false, 2}, {NiStencilProperty::DRAW_CCW_OR_BOTH, true, 3},
        {NiStencilProperty::DRAW_CW, false, 3},          {NiStencilProperty::DRAW_CW, true, 2},
        {NiStencilProperty::DRAW_BOTH, true, 1},
    };
    ObjectRef<NiStencilProperty> spStencil = new NiStencilProperty;
    for (const Case& kCase : akCases) {
        spStencil->m_eDrawMode = kCase.m_eMode;
        // The swap is set before the property is applied, because the cull mode is worked out
        // during ApplyStencil from both settings.
        m_spState->SetLeftRightSwap(kCase.m_bSwap);
        m_spState->ApplyStencil(spStencil);
        EXPECT_EQ(m_spState->GetRenderState(D3DRS_CULLMODE), kCase.m_uiCull)
            << "mode " << kCase.m_eMode << " swap " << kCase.m_bSwap;
    }
}

// A property set's update applies a property kind again only when what it
// reads changed (in place or for another property), when its states were
// changed by other hands, or when a setting it reads changed; otherwise the
// kind is skipped.
TEST_F(RenderStateTest, AnUpdateAppliesChangedPropertiesAndSkipsUnchangedOnes)
{
    ObjectRef<NiPropertySet> spSet = new NiPropertySet;
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    ObjectRef<NiZBufferProperty> spDepth = new NiZBufferProperty;
    ObjectRef<NiStencilProperty> spStencil = new NiStencilProperty;
    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    for (NiProperty* pkProperty : std::initializer_list<NiProperty*>{spAlpha, spDepth, spStencil, spFog})
        spSet->SetProperty(pkProperty);
    // Every kind the update applies but the material, which keeps its own record.
    constexpr uint32_t KINDS = 8;
    // The first update fills the records that later ones are compared with. The skip counter only
    // grows, so each check below takes its value beforehand and looks at the difference.
    m_spState->UpdateRenderState(spSet);
    uint32_t uiSkipped = m_spState->GetSkippedApplications();
    m_kLog.Clear();
    m_spState->UpdateRenderState(spSet);
    EXPECT_EQ(m_spState->GetSkippedApplications(), uiSkipped + KINDS);
    EXPECT_EQ(TakeLog(), Lines{});

    // The cases run in this order on the same objects, and each starts from what the earlier ones
    // left. Swapping sides must come before DRAW_BOTH, which would hide the swap, and the camera
    // case relies on the depth of 0.5 set just before it: 1 / (10 * 0.5) = 0.2. Blending stays on
    // from the first case, so the 0 from the new alpha property at the end is a real change.
    const struct {
        const char* m_pcChange;
        std::function<void()> m_kChange;
        uint32_t m_uiState;
        uint32_t m_uiValue;
    } akCases[] = {
        {"blending turned on in place", [&] { spAlpha->SetAlphaBlending(true); }, D3DRS_ALPHABLENDENABLE, 1},
        {"test reference changed in place",
         [&] {
             // The test is switched on together with the new reference, so the reference belongs
             // to an active alpha test.
             spAlpha->SetAlphaTesting(true);
             spAlpha->SetTestRef(77);
         },
         D3DRS_ALPHAREF, 77},
        {"depth function changed in place", [&] { spDepth->m_eTest = NiZBufferProperty::TEST_GREATER; },
         D3DRS_ZFUNC, D3DCMP_GREATER},
        {"depth write turned off by other hands",
         [&] { m_spState->SetRenderState(D3DRS_ZWRITEENABLE, 0); }, D3DRS_ZWRITEENABLE, 1},
        {"sides swapped", [&] { m_spState->SetLeftRightSwap(true); }, D3DRS_CULLMODE, D3DCULL_CCW},
        {"stencil reference changed in place",
         [&] {
             spStencil->m_bEnable = true;
             spStencil->m_uiRef = 3;
         },
         D3DRS_STENCILREF, 3},
        {"draw mode changed in place", [&] { spStencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH; },
         D3DRS_CULLMODE, D3DCULL_NONE},
        {"fog turned on in place", [&] { spFog->SetFog(true); }, D3DRS_FOGENABLE, 1},
        {"fog depth changed in place", [&] { spFog->SetDepth(0.5f); }, D3DRS_FOGDENSITY,
         std::bit_cast<uint32_t>(1.0f / (99.9f * 0.5f))},
        {"camera range changed", [&] { m_spState->SetCameraNearAndFar(1.0f, 11.0f); }, D3DRS_FOGDENSITY,
         std::bit_cast<uint32_t>(1.0f / (10.0f * 0.5f))},
        {"another alpha property", [&] { spSet->SetProperty(new NiAlphaProperty); }, D3DRS_ALPHABLENDENABLE, 0},
    };
    for (const auto& kCase : akCases) {
        kCase.m_kChange();
        uiSkipped = m_spState->GetSkippedApplications();
        m_spState->UpdateRenderState(spSet);
        EXPECT_EQ(m_spState->GetRenderState(kCase.m_uiState), kCase.m_uiValue) << kCase.m_pcChange;
        // Exactly one skip fewer than KINDS means that the changed kind was applied again and the
        // other seven were left alone. A change that touched two kinds would fail here even if the
        // state itself came out right.
        EXPECT_EQ(m_spState->GetSkippedApplications(), uiSkipped + KINDS - 1) << kCase.m_pcChange;
    }
    // After the last case nothing changes, so all eight kinds must be skipped again. This shows
    // that the reapplied kinds renewed their records.
    uiSkipped = m_spState->GetSkippedApplications();
    m_spState->UpdateRenderState(spSet);
    EXPECT_EQ(m_spState->GetSkippedApplications(), uiSkipped + KINDS);
}

TEST_F(RenderStateTest, MaterialIsSentOnceUntilItsRevisionChanges)
{
    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    m_spState->ApplyMaterial(spMaterial);
    m_spState->ApplyMaterial(spMaterial);
    // The log is not cleared in this test, so the counts are running totals: one for the first
    // build, two after the new revision, three after the purge.
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 1u);
    spMaterial->SetAlpha(0.5f);
    // The revision is raised by hand after the edit, since it is the sign by which the cache knows
    // that its record is out of date.
    spMaterial->IncRevisionID();
    m_spState->ApplyMaterial(spMaterial);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 2u);
    m_spState->PurgeMaterial(spMaterial);
    m_spState->ApplyMaterial(spMaterial);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 3u) << "a purged material is rebuilt and sent";
}

TEST_F(RenderStateTest, MaterialRecordsStayWithTheirCacheAndTheirProperty)
{
    // Two materials alike in value: each is sent when first built, then
    // switching between them sends nothing.
    ObjectRef<NiMaterialProperty> spFirst = new NiMaterialProperty;
    ObjectRef<NiMaterialProperty> spTwin = new NiMaterialProperty;
    m_spState->ApplyMaterial(spFirst);
    m_spState->ApplyMaterial(spTwin);
    m_spState->ApplyMaterial(spFirst);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 2u);

    // A purged record's place goes to the next new material, whose values are
    // its own, and the purged one, drawn again, is rebuilt.
    m_spState->PurgeMaterial(spTwin);
    ObjectRef<NiMaterialProperty> spRed = new NiMaterialProperty;
    spRed->SetDiffuseColor(NiColor{1.0f, 0.0f, 0.0f});
    m_spState->ApplyMaterial(spRed);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 3u);
    m_spState->ApplyMaterial(spTwin);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 4u);
    // The record for spRed is still good, but the device now holds the values of spTwin. They
    // differ in diffuse colour, so this switch is sent, unlike the one between the two equal
    // materials above.
    m_spState->ApplyMaterial(spRed);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 5u);

    // A second cache never takes the first one's records for its own: it
    // sends both materials, and back in the first cache both are rebuilt.
    ObjectRef<NiDX9RenderState> spOther = new NiDX9RenderState(nullptr, m_pkDevice, m_kCaps, true, true, false, false);
    spOther->ApplyMaterial(spFirst);
    spOther->ApplyMaterial(spRed);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 7u);
    // Letting the second cache go does not give the materials back to the first. Its two sends
    // took the total from 5 to 7, and the two rebuilds below take it to 9.
    spOther = nullptr;
    m_spState->ApplyMaterial(spFirst);
    m_spState->ApplyMaterial(spRed);
    EXPECT_EQ(m_kLog.Count("SetMaterial"), 9u);
}

TEST_F(RenderStateTest, VertexFormatsAndDeclarationsExcludeEachOther)
{
    m_spState->InitShaderState();
    // No format is active after InitShaderState, so asking for 0 changes nothing. The empty log
    // also shows that the initialisation itself sent nothing.
    m_spState->SetFVF(0, false);
    EXPECT_TRUE(TakeLog().empty());
    m_spState->SetFVF(0x142, false);
    m_spState->SetFVF(0x142, false);
    // Clearing the active format falls back to 0x2, D3DFVF_XYZ, and not to 0. The earlier 0x142 is
    // position 0x2 with diffuse 0x40 and one texture coordinate set 0x100.
    m_spState->ClearFVF(0x142);
    EXPECT_EQ(TakeLog(), (Lines{"SetFVF(0x142)", "SetFVF(0x2)"}));
    EXPECT_EQ(m_spState->GetFVF(), 2u);

    D3DVERTEXELEMENT9 akElements[2] = {};
    akElements[0].Type = D3DDECLTYPE_FLOAT3;
    // Stream 0xFF with the unused type is the end marker that Direct3D needs to find the length of
    // a declaration.
    akElements[1].Stream = 0xFF;
    akElements[1].Type = D3DDECLTYPE_UNUSED;
    IDirect3DVertexDeclaration9* pkDeclaration = nullptr;
    ASSERT_EQ(m_pkDevice->CreateVertexDeclaration(akElements, &pkDeclaration), D3D_OK);
    m_spState->SetDeclaration(pkDeclaration, false);
    EXPECT_EQ(m_spState->GetFVF(), 0u);
    EXPECT_EQ(m_spState->GetDeclaration(), pkDeclaration);
    // 2 was also the last format sent, but activating the declaration set the cached format to 0,
    // so the call is not dropped as a repeat.
    m_spState->SetFVF(2, false);
    EXPECT_EQ(m_spState->GetDeclaration(), nullptr);
    EXPECT_EQ(m_kLog.Count("SetFVF"), 1u) << "the format is sent again after a declaration was active";
    // CreateVertexDeclaration handed the test a reference of its own. It is released last, once
    // the cache that worked with the declaration is gone.
    m_spState = nullptr;
    pkDeclaration->Release();
}

// With nothing saved beforehand, a restore must leave the device alone and not send an empty
// shader.
TEST_F(RenderStateTest, RestoringAnUnsavedShaderSendsNothing)
{
    m_spState->InitShaderState();
    m_spState->RestoreVertexShader();
    m_spState->RestorePixelShader();
    m_spState->RestoreShaderState();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(RenderStateTest, StageDefaultsComeBackAfterEveryReinitialisation)
{
    // The second round starts from the altered values written at the end of the first, so it
    // proves that initialising again really overwrites them and does not trust an earlier run.
    for (int iRound = 0; iRound < 2; ++iRound) {
        m_spState->InitTextureStageStates();
        // In Direct3D terms stage 0 modulates colour (4) and takes the first argument for alpha
        // (2), stage 1 is disabled (1), and a stage reads the coordinate set of its own number.
        EXPECT_EQ(m_spState->GetTextureStageState(0, D3DTSS_COLOROP), 4u);
        EXPECT_EQ(m_spState->GetTextureStageState(0, D3DTSS_ALPHAOP), 2u);
        EXPECT_EQ(m_spState->GetTextureStageState(1, D3DTSS_COLOROP), 1u);
        EXPECT_EQ(m_spState->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX), 3u);
        EXPECT_EQ(m_spState->GetSamplerState(2, NiDX9RenderState::SAMP_DMAPOFFSET), 256u);
        // The loop never alters this sampler value, so in the second round the cache already holds
        // 256 and the call must go out all the same.
        EXPECT_TRUE(m_kLog.Contains("SetSamplerState(2, 13, 256)")) << "primed so the device receives it";
        EXPECT_TRUE(m_kLog.Contains("SetTextureStageState(1, 1, 1)"));
        m_spState->SetTextureStageState(0, D3DTSS_COLOROP, 2);
        m_spState->SetTextureStageState(1, D3DTSS_COLOROP, 4);
        m_kLog.Clear();
    }
}

TEST_F(RenderStateTest, SamplerSaveAndRestoreUseTheDeviceIndexPlusOne)
{
    m_spState->InitTextureStageStates();
    // The whole set is saved here, so the single write below passes false and does no saving of
    // its own. The restore then sends one line only, for the one value that differs: filter 2 goes
    // back to 1.
    m_spState->SaveTextureStageStates();
    m_kLog.Clear();
    m_spState->SetSamplerState(0, NiDX9RenderState::SAMP_MAGFILTER, 2, false);
    m_spState->RestoreAllTextureStageStates();
    EXPECT_EQ(TakeLog(), (Lines{"SetSamplerState(0, 5, 2)", "SetSamplerState(0, 5, 1)"}));
}

TEST_F(RenderStateTest, DefaultStatesTurnDepthTestingOnWithTheSecondOptionOrStencil)
{
    struct Case {
        bool m_bSecond;
        bool m_bStencil;
        uint32_t m_uiZEnable;
        uint32_t m_uiOptions;
    };
    // The mask 0x0E keeps bits 1 to 3 of the options. Bit 0x02 is set in all three cases, the
    // second option adds 0x08 and stencil adds 0x04. Either of these two is enough to turn depth
    // testing on.
    for (const Case& kCase : {Case{false, false, 0, 0x02}, Case{true, false, 1, 0x0A}, Case{false, true, 1, 0x06}}) {
        // Each case needs a new cache and an empty log, or the count of 103 calls would include
        // those of the case before.
        MakeState(kCase.m_bSecond, kCase.m_bStencil);
        m_spState->InitRenderStateDefaults();
        EXPECT_EQ(m_spState->GetRenderState(D3DRS_ZENABLE), kCase.m_uiZEnable);
        EXPECT_EQ(m_spState->GetOptions() & 0x0E, kCase.m_uiOptions);
        EXPECT_EQ(m_kLog.Count("SetRenderState"), 103u) << "every default goes to the device";
        EXPECT_EQ(std::bit_cast<float>(m_spState->GetRenderState(166)), 64.0f);
    }
}

TEST_F(RenderStateTest, ModelScaleOutsideTheUnitBandNormalisesNormals)
{
    NiXform kXform;
    struct Case {
        float m_fScale;
        bool m_bRequest;
        uint32_t m_uiNormalize;
    };
    // 1.005 still counts as unit scale, while 1.5 and 0.98 do not. An explicit request turns
    // normalising on even at a scale of exactly 1.
    for (const Case& kCase : {Case{1.0f, false, 0}, Case{1.005f, false, 0}, Case{1.5f, false, 1},
                              Case{1.0f, true, 1}, Case{0.98f, false, 1}}) {
        kXform.m_fScale = kCase.m_fScale;
        // The request stays in the cache between rounds, so it is set for every case, false
        // included.
        m_spState->SetNormalizeRequest(kCase.m_bRequest);
        m_spState->ApplyModelScale(kXform);
        EXPECT_EQ(m_spState->GetRenderState(D3DRS_NORMALIZENORMALS), kCase.m_uiNormalize) << kCase.m_fScale;
    }
}

TEST_F(RenderStateTest, ConstantCountsFollowTheShaderVersions)
{
    struct Case {
        uint32_t m_uiVS;
        int m_iFlowDepth;
        uint32_t m_uiPS;
        uint32_t m_uiPSCaps;
        uint32_t m_auiCounts[NiDX9ShaderConstantCache::KIND_COUNT];  // vf, pf, vb, pb, vi, pi
    };
    // Vertex integers need version 2.0, and vertex booleans need 3.0 or a flow control depth above
    // 0. For pixels, 1.4 gives 8 floats and nothing else, 2.0 gives 32 floats, with integers and
    // booleans when the caps bit is set, and 3.0 gives 224 with both even though the caps are 0.
    const Case akCases[] = {
        {D3DVS_VERSION(2, 0), 0, D3DPS_VERSION(1, 4), 0, {256, 8, 0, 0, 16, 0}},
        {D3DVS_VERSION(2, 0), 24, D3DPS_VERSION(2, 0), 1, {256, 32, 16, 16, 16, 16}},
        {D3DVS_VERSION(3, 0), 0, D3DPS_VERSION(3, 0), 0, {256, 224, 16, 16, 16, 16}},
        {D3DVS_VERSION(1, 1), 0, 0, 0, {256, 0, 0, 0, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        D3DCAPS9 kCaps = CapsShaderModel2();
        // The vertex float count comes from this field and not from the shader version, which is
        // why it is 256 in every row.
        kCaps.MaxVertexShaderConst = 256;
        kCaps.VertexShaderVersion = kCase.m_uiVS;
        kCaps.VS20Caps.DynamicFlowControlDepth = kCase.m_iFlowDepth;
        kCaps.PixelShaderVersion = kCase.m_uiPS;
        kCaps.PS20Caps.Caps = kCase.m_uiPSCaps;
        NiDX9ShaderConstantCache kCache(kCaps);
        for (uint32_t i = 0; i < NiDX9ShaderConstantCache::KIND_COUNT; ++i)
            EXPECT_EQ(kCache.GetCount(static_cast<NiDX9ShaderConstantCache::Kind>(i)), kCase.m_auiCounts[i])
                << "vs " << std::hex << kCase.m_uiVS << " ps " << kCase.m_uiPS << " kind " << i;
    }
}

TEST_F(RenderStateTest, CommitSendsEachDirtyRangeOnceInKindOrder)
{
    NiDX9ShaderConstantCache* pkCache = m_spState->GetShaderConstantCache();
    // A float or integer register has four components, so these arrays hold three float registers
    // and two integer registers, the largest counts written below.
    float afValues[12] = {};
    int aiValues[8] = {};
    ASSERT_TRUE(pkCache->Write(NiDX9ShaderConstantCache::PIXEL_FLOAT, 2, afValues, 1));
    ASSERT_TRUE(pkCache->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, 5, afValues, 2));
    // This joins the earlier write to registers 5 and 6 into one dirty range from 1 to 6. It is
    // sent as a single call for six registers, including 2 to 4, which were not written.
    ASSERT_TRUE(pkCache->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, 1, afValues, 1));
    ASSERT_TRUE(pkCache->Write(NiDX9ShaderConstantCache::VERTEX_INT, 3, aiValues, 2));
    // Registers 31 and 32 are asked for, but 31 is the last. The whole write is refused, and the
    // pixel range in the log stays at register 2 alone.
    EXPECT_FALSE(pkCache->Write(NiDX9ShaderConstantCache::PIXEL_FLOAT, 31, afValues, 2)) << "past the last register";
    m_spState->CommitShaderConstants();
    // The second commit must add nothing, since the first one emptied the dirty ranges. The pixel
    // write came first but is logged second, because the order follows the kinds and not the
    // writes.
    m_spState->CommitShaderConstants();
    EXPECT_EQ(TakeLog(), (Lines{"SetVertexShaderConstantF(1, 6)", "SetPixelShaderConstantF(2, 1)",
                                "SetVertexShaderConstantI(3, 2)"}));
    // A write after a commit goes with the next one.
    ASSERT_TRUE(pkCache->Write(NiDX9ShaderConstantCache::PIXEL_FLOAT, 4, afValues, 3));
    // The range starts at 4 and not at 2, so the range already sent was not carried over.
    m_spState->CommitShaderConstants();
    EXPECT_EQ(TakeLog(), (Lines{"SetPixelShaderConstantF(4, 3)"}));
}

}  // namespace
