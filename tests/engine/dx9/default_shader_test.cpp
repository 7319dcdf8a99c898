/*
 * Checks the render passes the default shader plans from a draw's properties, effects and
 * geometry. A typical case fills a texturing property, calls Build to make a shape and run
 * UpdatePipeline on it, and compares the passes stage by stage through ExpectPass or as one text
 * through Describe. Later cases build again with equal or changed inputs to pin down when kept
 * passes are found again, when they give way and what state they start a draw with. The last case
 * leaves the geometry out and hands over buffer data alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texture_transform.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/dx9/shader/ni_d3d_pass_plan_inputs.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/engine/dx9/dx9_renderer_fixture.h"

namespace {

// What one stage must hold: its texture (by name), coordinate index and the
// combiner states the plan sets.
struct StageExpectation {
    // Null expects a stage without a texture, since NameOf gives null for one and EXPECT_STREQ
    // takes two nulls as equal.
    const char* m_pcTexture;
    uint32_t m_uiTexCoord;
    uint32_t m_uiColorOp, m_uiColorArg2, m_uiAlphaOp, m_uiAlphaArg2;
};

// A renderer on a recording device; the default shader builds its passes for
// a small shape whose texturing property the cases fill.
class DefaultShaderTest : public DX9RendererTest {
protected:
    void SetUp() override
    {
        DX9RendererTest::SetUp();
        // A failed ASSERT in the base's SetUp returns only from that function, so a missing
        // renderer has to be caught here before it is used.
        if (!m_spRenderer)
            return;
        m_pkShader = m_spRenderer->GetDefaultShader();
        m_spProperties = new NiPropertySet;
        m_spTexturing = new NiTexturingProperty;
        m_spProperties->SetProperty(m_spTexturing);
    }
    void TearDown() override
    {
        // Properties, textures, shape and buffer data go first, because the base's TearDown then
        // releases the renderer and the Direct3D object they were made under.
        m_spProperties = nullptr;
        m_spTexturing = nullptr;
        m_kTextures.clear();
        m_spShape = nullptr;
        m_pkBuffers.reset();
        DX9RendererTest::TearDown();
    }

    NiTexture* Texture(const char* pcName)
    {
        ObjectRef<NiPixelData> spPixels = new NiPixelData(2, 2, NiPixelLayout::RGBA32);
        ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{});
        // The list keeps a reference, so the raw pointer returned stays valid until TearDown. The
        // name is stored as a pointer and not copied, so pass a string literal. Names may repeat,
        // as lookups go by texture address.
        m_kTextures.push_back({pcName, spTexture.Get()});
        return spTexture;
    }
    const char* NameOf(const NiTexture* pkTexture) const
    {
        for (const auto& kEntry : m_kTextures)
            if (kEntry.second.Get() == pkTexture)
                return kEntry.first;
        // A texture the case did not make reads as "?", while no texture at all reads as null, so
        // the two failures stay apart.
        return pkTexture ? "?" : nullptr;
    }
    NiTextureSlot* Map(const char* pcName, uint32_t uiSet = 0)
    {
        return new NiTextureSlot(Texture(pcName), uiSet, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_BILERP);
    }

    // Builds the passes for a shape with the given texture-coordinate sets.
    int Build(uint32_t uiSets, NiEffectSet* pkEffects = nullptr)
    {
        NiPoint2* pkTextures = uiSets ? new NiPoint2[3 * uiSets] : nullptr;
        // A new shape and new buffer data for each build mean that passes found again were matched
        // by the values the plan reads, not by these objects' addresses.
        m_spShape = new NiTriShape(3, new NiVec3[3], nullptr, nullptr, pkTextures, uint16_t(uiSets), 0,
                                   1, new uint16_t[3]{0, 1, 2});
        // The flag goes onto this shape only, so a case that changes m_bTextureAlpha has to build
        // again; it must be set before UpdatePipeline plans from it.
        m_spShape->SetDefaultShaderFlag(m_bTextureAlpha);
        m_pkBuffers = std::make_unique<NiDX9GeometryBufferData>(nullptr);
        return m_pkShader->UpdatePipeline(Args(pkEffects));
    }
    // The arguments of a draw of the shape last built.
    NiD3DShaderArgs Args(NiEffectSet* pkEffects = nullptr) const
    {
        NiD3DShaderArgs kArgs;
        kArgs.m_pkGeometry = m_spShape;
        // A raw pointer into m_pkBuffers, which the next Build replaces, so arguments must not be
        // kept across builds.
        kArgs.m_pkBufferData = m_pkBuffers.get();
        kArgs.m_pkProperties = m_spProperties;
        kArgs.m_pkEffects = pkEffects;
        return kArgs;
    }

    void ExpectPass(uint32_t uiPass, const std::vector<StageExpectation>& kStages)
    {
        NiD3DRenderPass* pkPass = m_pkShader->GetPass(uiPass);
        ASSERT_TRUE(pkPass) << "pass " << uiPass;
        // The count has to match before the loop, which dereferences a stage for each expected
        // index. A failed ASSERT leaves only this helper, and the calling case goes on.
        ASSERT_EQ(pkPass->GetStageCount(), kStages.size()) << "pass " << uiPass;
        for (uint32_t i = 0; i < kStages.size(); ++i) {
            const StageExpectation& kExpected = kStages[i];
            const NiD3DStageState* pkStage = pkPass->GetStage(i);
            auto State = [&](uint32_t uiState) {
                // The start value matches no operation or argument the cases expect, so a state
                // that is not written here fails the comparison instead of passing by chance.
                uint32_t uiValue = 0xDEAD;
                bool bSaved = false;
                pkStage->GetStageState(uiState, uiValue, bSaved);
                return uiValue;
            };
            const std::string kWhere = "pass " + std::to_string(uiPass) + " stage " + std::to_string(i);
            EXPECT_STREQ(NameOf(pkStage->GetTexture()), kExpected.m_pcTexture) << kWhere;
            EXPECT_EQ(pkStage->GetTexCoordIndex(), kExpected.m_uiTexCoord) << kWhere;
            EXPECT_EQ(State(D3DTSS_COLOROP), kExpected.m_uiColorOp) << kWhere;
            EXPECT_EQ(State(D3DTSS_COLORARG2), kExpected.m_uiColorArg2) << kWhere;
            EXPECT_EQ(State(D3DTSS_ALPHAOP), kExpected.m_uiAlphaOp) << kWhere;
            EXPECT_EQ(State(D3DTSS_ALPHAARG2), kExpected.m_uiAlphaArg2) << kWhere;
        }
    }

    // Every value the passes hold, in one text: equal texts draw alike.
    static std::string Describe(const NiD3DDefaultShader& kShader)
    {
        std::ostringstream kOut;
        for (uint32_t i = 0; i < kShader.GetPassCount(); ++i) {
            const NiD3DRenderPass* pkPass = kShader.GetPass(i);
            kOut << "pass " << i << ':';
            for (uint32_t uiState : {D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ALPHABLENDENABLE, D3DRS_FOGENABLE,
                                     D3DRS_FOGCOLOR, D3DRS_TEXTUREFACTOR}) {
                uint32_t uiValue = 0;
                // The saved flag is written too, as a trailing s: alpha blending on and saved
                // reads rs27=1s, and a pass that differs only in saving gives another text.
                bool bSaved = false;
                // A pass may have no render-state group at all, as in the single-pass fog case, so
                // it is tested before the lookup.
                if (pkPass->GetRenderStateGroup() &&
                    pkPass->GetRenderStateGroup()->GetRenderState(uiState, uiValue, bSaved))
                    kOut << " rs" << uiState << '=' << uiValue << (bSaved ? "s" : "");
            }
            for (uint32_t uiStage = 0; const NiD3DStageState* pkStage = pkPass->GetStage(uiStage); ++uiStage) {
                // The texture is written by address, so two texts agree only when both shaders use
                // the very same texture object, not one of the same name.
                kOut << "\n stage " << uiStage << " tex " << pkStage->GetTexture() << " set "
                     << pkStage->GetTexCoordIndex();
                uint32_t uiValue = 0;
                bool bSaved = false;
                for (uint32_t uiState = 0; uiState < NiD3DStageState::STAGE_STATE_COUNT; ++uiState)
                    if (pkStage->GetStageState(uiState, uiValue, bSaved))
                        kOut << " ts" << uiState << '=' << uiValue;
                // Slots run one below the D3DSAMP numbering: slot 0 is D3DSAMP_ADDRESSU, which is
                // 1.
                for (uint32_t uiSlot = 0; uiSlot < NiD3DStageState::SAMPLER_SLOT_COUNT; ++uiSlot)
                    if (pkStage->GetSamplerState(uiSlot, uiValue, bSaved))
                        kOut << " ss" << uiSlot << '=' << uiValue;
                if (pkStage->GetUseTextureTransform())
                    for (float fEntry : pkStage->GetTextureTransform().m[0])
                        kOut << " m" << fEntry;
            }
            kOut << '\n';
        }
        return kOut.str();
    }

    NiD3DDefaultShader* m_pkShader = nullptr;
    bool m_bTextureAlpha = false;
    ObjectRef<NiPropertySet> m_spProperties;
    ObjectRef<NiTexturingProperty> m_spTexturing;
    ObjectRef<NiTriShape> m_spShape;
    std::unique_ptr<NiDX9GeometryBufferData> m_pkBuffers;
    // Holding references keeps an address from being freed and used again for another texture,
    // which NameOf would then take for the first.
    std::vector<std::pair<const char*, ObjectRef<NiTexture>>> m_kTextures;
};

// The expectations read as rows: texture, coordinate set, colour operation and argument 2, alpha
// operation and argument 2. SEL1 and SEL2 pass one argument through and ignore the other.
constexpr uint32_t MOD = D3DTOP_MODULATE, SEL1 = D3DTOP_SELECTARG1, SEL2 = D3DTOP_SELECTARG2;
// CUR is the result of the stage before, so it links a stage to its predecessor, while DIF is the
// interpolated vertex colour.
constexpr uint32_t DIF = D3DTA_DIFFUSE, CUR = D3DTA_CURRENT;

// An empty plan is a success, not an error: UpdatePipeline returns 0 rather than the -1 of a draw
// it refuses, and FirstPass returns 0, so a loop over the passes draws nothing.
TEST_F(DefaultShaderTest, ReplaceWithoutMapsDrawsNothing)
{
    m_spTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    EXPECT_EQ(Build(1), 0);
    EXPECT_EQ(m_pkShader->GetPassCount(), 0u);
    EXPECT_EQ(m_pkShader->FirstPass(), 0u);
}

TEST_F(DefaultShaderTest, ABaseMapModulatesTheDiffuseColour)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ASSERT_EQ(Build(1), 0);
    ASSERT_EQ(m_pkShader->GetPassCount(), 1u);
    ExpectPass(0, {{"base", 0, MOD, DIF, MOD, DIF}});
}

TEST_F(DefaultShaderTest, ADarkMapTakesTheLightingBeforeTheBase)
{
    m_spTexturing->SetBaseMap(Map("base"));
    m_spTexturing->SetMap1(Map("dark"));
    ASSERT_EQ(Build(1), 0);
    ASSERT_EQ(m_pkShader->GetPassCount(), 1u);
    // Colour runs through both stages: dark times diffuse, then base times that result. Alpha does
    // not: the first stage passes the diffuse alpha through and the second takes its own argument
    // 1 in its place.
    ExpectPass(0, {{"dark", 0, MOD, DIF, SEL2, DIF}, {"base", 0, MOD, CUR, SEL1, CUR}});
    // With the geometry's texture-alpha flag the textures' alpha modulates.
    m_bTextureAlpha = true;
    ASSERT_EQ(Build(1), 0);
    ExpectPass(0, {{"dark", 0, MOD, DIF, MOD, DIF}, {"base", 0, MOD, CUR, MOD, CUR}});
}

TEST_F(DefaultShaderTest, TextureSetsAreClampedToTheGeometrys)
{
    // Set 5 is past the geometry's two sets, so the last one is taken: min(5, 2 - 1) = 1. Below,
    // set 9 of ten meets the limit of eight first: min(9, 8 - 1) = 7.
    m_spTexturing->SetBaseMap(Map("base", 5));
    ASSERT_EQ(Build(2), 0);
    ExpectPass(0, {{"base", 1, MOD, DIF, MOD, DIF}});
    // More than eight sets: only sets 0 to 7 are used.
    m_spTexturing->SetBaseMap(Map("base", 9));
    ASSERT_EQ(Build(10), 0);
    ExpectPass(0, {{"base", 7, MOD, DIF, MOD, DIF}});
}

// Particles have no texture coordinates of their own; the renderer draws
// them as squares from a scratch buffer whose key counts one set, so their
// base map is applied.
TEST(PassPlanInputs, ParticlesTakeTheTextureSetsOfTheirScratchSquares)
{
    ObjectRef<NiParticles> spParticles = new NiParticles(1, new NiVec3[1]{}, nullptr, nullptr, nullptr);
    NiD3DShaderArgs kArgs;
    kArgs.m_pkGeometry = spParticles;
    EXPECT_EQ(NiD3DPassPlanInputs::TextureSetCount(kArgs), 0u);
    NiDX9GeometryBufferData kScratch(nullptr);
    kScratch.m_uiKey = NiDX9GeometryBufferData::MakeKey(0, true, 1);
    // Now the key's count of 1 answers, though the geometry still has none; without any geometry
    // below, the key alone gives the same 1.
    kArgs.m_pkBufferData = &kScratch;
    EXPECT_EQ(NiD3DPassPlanInputs::TextureSetCount(kArgs), 1u);
    kArgs.m_pkGeometry = nullptr;
    EXPECT_EQ(NiD3DPassPlanInputs::TextureSetCount(kArgs), 1u);
}

TEST_F(DefaultShaderTest, FogWithOnePassAddsNoFogPass)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    spFog->SetFog(true);
    m_spProperties->SetProperty(spFog);
    ASSERT_EQ(Build(1), 0);
    ASSERT_EQ(m_pkShader->GetPassCount(), 1u);
    // No group means the pass sets no render states of its own; code that reads the group has to
    // expect null.
    EXPECT_EQ(m_pkShader->GetPass(0)->GetRenderStateGroup(), nullptr);
}

TEST_F(DefaultShaderTest, TwoClippedLightsEachGetAnAdditivePassBeforeTheBase)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    std::vector<ObjectRef<NiTextureEffect>> kLights;
    for (const char* pcName : {"light0", "light1"}) {
        ObjectRef<NiTextureEffect> spLight = new NiTextureEffect;
        spLight->SetTextureType(NiTextureEffect::PROJECTED_LIGHT);
        spLight->SetEffectTexture(Texture(pcName));
        spLight->SetClippingPlaneEnable(true);
        spEffects->Add(spLight);
        kLights.push_back(spLight);
    }
    ASSERT_EQ(Build(1, spEffects), 0);
    ASSERT_EQ(m_pkShader->GetClippedProjLightCount(), 2u);
    ASSERT_EQ(m_pkShader->GetPassCount(), 3u);
    for (uint32_t uiPass = 0; uiPass < 2; ++uiPass) {
        NiD3DRenderPass* pkPass = m_pkShader->GetPass(uiPass);
        ASSERT_EQ(pkPass->GetStageCount(), 2u);
        EXPECT_STREQ(NameOf(pkPass->GetStage(0)->GetTexture()), uiPass == 0 ? "light0" : "light1");
        EXPECT_EQ(pkPass->GetStage(1)->GetTexture(), m_spRenderer->GetClipTexture());
    }
    // The second light adds onto the first; the base pass multiplies.
    uint32_t uiSrc = 0, uiDest = 0;
    bool bSaved = false;
    // A destination factor of one keeps what pass 0 drew, so the frame holds light0 + light1.
    ASSERT_TRUE(m_pkShader->GetPass(1)->GetRenderStateGroup()->GetRenderState(D3DRS_DESTBLEND, uiDest, bSaved));
    EXPECT_EQ(uiDest, uint32_t(D3DBLEND_ONE));
    // A source factor of zero drops the base pass's colour as a summand: it can act only through
    // the destination factor, scaling the light already there.
    ASSERT_TRUE(m_pkShader->GetPass(2)->GetRenderStateGroup()->GetRenderState(D3DRS_SRCBLEND, uiSrc, bSaved));
    EXPECT_EQ(uiSrc, uint32_t(D3DBLEND_ZERO));
    EXPECT_STREQ(NameOf(m_pkShader->GetPass(2)->GetStage(0)->GetTexture()), "base");

    // The same effect set again is not sorted again, even after a change.
    kLights[1]->SetSwitch(false);
    ASSERT_EQ(Build(1, spEffects), 0);
    EXPECT_EQ(m_pkShader->GetClippedProjLightCount(), 2u);
}

TEST_F(DefaultShaderTest, AShadowJoiningTheFirstPassDarkensTheBase)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ObjectRef<NiEffectSet> spEffects = new NiEffectSet;
    ObjectRef<NiTextureEffect> spShadow = new NiTextureEffect;
    spShadow->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
    spShadow->SetEffectTexture(Texture("shadow"));
    spEffects->Add(spShadow);
    ASSERT_EQ(Build(1, spEffects), 0);
    ASSERT_EQ(m_pkShader->GetProjShadowCount(), 1u);
    ASSERT_EQ(m_pkShader->GetPassCount(), 1u);
    NiD3DRenderPass* pkPass = m_pkShader->GetPass(0);
    ASSERT_EQ(pkPass->GetStageCount(), 2u);
    EXPECT_STREQ(NameOf(pkPass->GetStage(0)->GetTexture()), "base");
    EXPECT_STREQ(NameOf(pkPass->GetStage(1)->GetTexture()), "shadow");
    uint32_t uiOp = 0;
    bool bSaved = false;
    ASSERT_TRUE(pkPass->GetStage(1)->GetStageState(D3DTSS_COLOROP, uiOp, bSaved));
    // Modulating scales the stage before it: a lit base of 0.8 under a shadow texel of 0.5 gives
    // 0.4, and a texel of 1 leaves it as it was.
    EXPECT_EQ(uiOp, MOD) << "the shadow must darken the lit base, not replace it";
}

TEST_F(DefaultShaderTest, PassesRunOnceEachAndTheLastStaysCurrent)
{
    m_spTexturing->SetBaseMap(Map("base"));
    ASSERT_EQ(Build(1), 0);
    // The results read as a condition, nonzero while there is a pass to draw. After the last one
    // the index stands at 1, one past the end, while GetCurrentPass still returns pass 0.
    EXPECT_EQ(m_pkShader->FirstPass(), 1u);
    EXPECT_EQ(m_pkShader->NextPass(), 0u);
    EXPECT_EQ(m_pkShader->GetCurrentPassIndex(), 1u);
    EXPECT_EQ(m_pkShader->GetCurrentPass(), m_pkShader->GetPass(0));
}

// The passes of the last draw serve the next one only while everything the
// plan reads is unchanged: after each change below the shader holds exactly
// what a shader that never drew before builds for the same draw.
TEST_F(DefaultShaderTest, PassesAreKeptOnlyWhileThePlanInputsStayEqual)
{
    // The raw pointers to the slot and its transform stay usable because the slot owns the
    // transform and the texturing property holds the slot for the whole case.
    auto* pkTransform = new NiTextureTransform;
    NiTextureSlot* pkBase = Map("base");
    pkBase->m_pkTransform.reset(pkTransform);
    m_spTexturing->SetBaseMap(pkBase);
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    m_spProperties->SetProperty(spAlpha);
    m_spProperties->SetProperty(spFog);
    uint32_t uiSets = 2;
    // The changes pile up, each applied on top of those before it. That gives later ones something
    // to act on: with the base on coordinate set 1, cutting the geometry to one set clamps it to
    // min(1, 1 - 1) = 0.
    const struct {
        const char* m_pcChange;
        std::function<void()> m_kChange;
    } kChanges[] = {
        {"base texture", [&] { pkBase->SetTexture(Texture("other")); }},
        {"coordinate set", [&] { pkBase->m_uiTexCoord = 1; }},
        {"filter", [&] { pkBase->m_eFilter = NiTextureSlot::FILTER_TRILERP; }},
        {"clamp", [&] { pkBase->m_eClamp = NiTextureSlot::CLAMP_S_CLAMP_T; }},
        {"transform", [&] { pkTransform->SetRotate(0.5f); }},
        {"dark map added", [&] { m_spTexturing->SetMap1(Map("dark")); }},
        {"decal added", [&] { m_spTexturing->SetDecalMap(0, Map("decal")); }},
        {"apply mode", [&] { m_spTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE); }},
        {"alpha blending", [&] { spAlpha->SetAlphaBlending(true); }},
        {"fog", [&] { spFog->SetFog(true); }},
        {"texture sets", [&] { uiSets = 1; }},
        {"texture alpha", [&] { m_bTextureAlpha = true; }},
    };
    ASSERT_EQ(Build(uiSets), 0);
    for (const auto& kCase : kChanges) {
        // The build before this one had the same inputs, so the repeated build must give back this
        // very pass object.
        const NiD3DRenderPass* pkKept = m_pkShader->GetPass(0);
        ASSERT_EQ(Build(uiSets), 0) << kCase.m_pcChange;
        EXPECT_EQ(m_pkShader->GetPass(0), pkKept) << "equal inputs before: " << kCase.m_pcChange;
        kCase.m_kChange();
        ASSERT_EQ(Build(uiSets), 0) << kCase.m_pcChange;
        // A shader without kept passes is the reference. Its pass objects are different ones, so
        // the texts are compared and not the pointers.
        ObjectRef<NiD3DDefaultShader> spFresh = new NiD3DDefaultShader;
        ASSERT_TRUE(spFresh->Initialize(m_spRenderer));
        ASSERT_EQ(spFresh->UpdatePipeline(Args()), 0) << kCase.m_pcChange;
        EXPECT_EQ(Describe(*m_pkShader), Describe(*spFresh)) << "after: " << kCase.m_pcChange;
    }
}

// Draws taking turns with several inputs each find the passes built for their
// own: a full cache's least recently used set gives way to new inputs, and a
// set rebuilt after giving way is what a fresh shader builds.
TEST_F(DefaultShaderTest, PassSetsOfSeveralInputsAreKeptUntilTheLeastRecentlyUsedGivesWay)
{
    constexpr uint32_t KEPT = NiD3DDefaultShader::PLAN_CACHE_SIZE;
    std::vector<NiTexture*> kTextures;
    // One texture more than the cache keeps, so drawing with the last one forces a set out. Only
    // texture 0 is named apart, to be recognised after its rebuild.
    for (uint32_t i = 0; i <= KEPT; ++i)
        kTextures.push_back(Texture(i == 0 ? "first" : "other"));
    auto DrawWith = [&](uint32_t uiTexture) {
        // A new slot for each draw around the same texture: a kept set has to be found by the
        // slot's values.
        m_spTexturing->SetBaseMap(new NiTextureSlot(kTextures[uiTexture], 0));
        EXPECT_EQ(Build(1), 0);
        return m_pkShader->GetPass(0);
    };
    std::vector<const NiD3DRenderPass*> kBuilt;
    for (uint32_t i = 0; i < KEPT; ++i)
        kBuilt.push_back(DrawWith(i));
    // Kept side by side, not rebuilt from the pool's one free pass each time.
    EXPECT_EQ(std::set<const NiD3DRenderPass*>(kBuilt.begin(), kBuilt.end()).size(), KEPT);
    // Drawing in order again also renews each set's last use, leaving texture 0 the least recently
    // used.
    for (uint32_t i = 0; i < KEPT; ++i)
        EXPECT_EQ(DrawWith(i), kBuilt[i]) << "texture " << i;
    EXPECT_EQ(m_pkShader->GetKeptPlanCount(), KEPT);
    DrawWith(KEPT);  // the first texture's set gives way
    EXPECT_EQ(m_pkShader->GetKeptPlanCount(), KEPT);
    EXPECT_EQ(DrawWith(KEPT - 1), kBuilt[KEPT - 1]);
    DrawWith(0);
    ObjectRef<NiD3DDefaultShader> spFresh = new NiD3DDefaultShader;
    ASSERT_TRUE(spFresh->Initialize(m_spRenderer));
    ASSERT_EQ(spFresh->UpdatePipeline(Args()), 0);
    EXPECT_EQ(Describe(*m_pkShader), Describe(*spFresh));
    EXPECT_STREQ(NameOf(m_pkShader->GetPass(0)->GetStage(0)->GetTexture()), "first");
    // Removing the passes empties the cache as well, so no kept set outlives them.
    m_pkShader->RemoveAllPasses();
    EXPECT_EQ(m_pkShader->GetKeptPlanCount(), 0u);
}

// Applying a stage whose texture has a single level turns its mip filter off
// for the stage's next application; a kept stage must not carry that into
// the next draw, whose freshly built stage would have the map's filter.
TEST_F(DefaultShaderTest, AKeptStageStartsEachDrawWithTheMapsMipFilter)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(2, 2, NiPixelLayout::RGBA32);
    NiTexturePrefs kPrefs;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    ObjectRef<NiTexture> spSingleLevel = NiSourceTexture::CreateFromPixels(spPixels, kPrefs);
    // Trilinear filtering asks for linear filtering between levels, which is the value the stage
    // has to start each draw with.
    m_spTexturing->SetBaseMap(
        new NiTextureSlot(spSingleLevel, 0, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_TRILERP));
    auto MipFilter = [&] {
        uint32_t uiValue = 0;
        bool bSaved = false;
        // Sampler slots count from 0 and D3DSAMP values from 1, hence the subtraction:
        // D3DSAMP_MIPFILTER is 7 and sits in slot 6.
        m_pkShader->GetPass(0)->GetStage(0)->GetSamplerState(D3DSAMP_MIPFILTER - 1, uiValue, bSaved);
        return uiValue;
    };
    // The second round is the one that counts: its Build finds the kept stage that the first
    // round's SetupPass left at D3DTEXF_NONE.
    for (int iDraw = 0; iDraw < 2; ++iDraw) {
        ASSERT_EQ(Build(1), 0);
        EXPECT_EQ(MipFilter(), uint32_t(D3DTEXF_LINEAR)) << "draw " << iDraw;
        ASSERT_EQ(m_pkShader->FirstPass(), 1u);
        m_pkShader->SetupPass(Args());
        EXPECT_EQ(MipFilter(), uint32_t(D3DTEXF_NONE)) << "draw " << iDraw;
    }
}

}  // namespace

namespace {

// Without a geometry nothing is packed: buffer data missing a stream or a
// stream's vertex buffer cannot be drawn, as no buffer data cannot, and
// nothing is bound for it. Such a draw gets no passes either, even right
// after a complete draw planned from the same inputs.
TEST_F(DefaultShaderTest, WithoutGeometryOnlyCompleteBufferDataIsBound)
{
    m_spTexturing->SetBaseMap(Map("base"));
    IDirect3DDevice9* pkDevice = m_spRenderer->GetD3DDevice();
    IDirect3DVertexBuffer9* pkVertices = nullptr;
    ASSERT_EQ(pkDevice->CreateVertexBuffer(64, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &pkVertices, nullptr), D3D_OK);
    NiDX9StreamRecord kFilled;
    kFilled.m_pkBuffer = pkVertices;
    NiDX9StreamRecord kEmpty;
    struct Case {
        const char* m_pcName;
        uint32_t m_uiStreams;
        NiDX9StreamRecord* m_pkRecord;
        bool m_bDrawn;
    };
    // The order matters: the refused cases follow a complete draw whose passes could still be
    // kept, and the complete one at the end shows that drawing works again after the refusals.
    const Case akCases[] = {
        {"complete", 1, &kFilled, true},
        {"no streams", 0, nullptr, false},
        {"a stream without a record", 1, nullptr, false},
        {"a stream without a vertex buffer", 1, &kEmpty, false},
        {"complete again", 1, &kFilled, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        NiDX9GeometryBufferData kBuffers(nullptr);
        kBuffers.SetStreamCount(kCase.m_uiStreams);
        kBuffers.SetStream(0, kCase.m_pkRecord);
        kBuffers.SetStride(0, 12);
        // Without a geometry the set count comes from this key; a count of 1 lets the base map
        // into the plan.
        kBuffers.m_uiKey = NiDX9GeometryBufferData::MakeKey(0, false, 1);
        NiD3DShaderArgs kArgs;
        kArgs.m_pkBufferData = &kBuffers;
        kArgs.m_pkProperties = m_spProperties;
        EXPECT_EQ(m_pkShader->UpdatePipeline(kArgs), kCase.m_bDrawn ? 0 : -1);
        EXPECT_EQ(m_pkShader->GetPassCount(), kCase.m_bDrawn ? 1u : 0u);
        // Cleared after planning, so the count below covers PackGeometryBuffers alone.
        m_kLog.Clear();
        EXPECT_EQ(m_pkShader->PackGeometryBuffers(kArgs), kCase.m_bDrawn ? &kBuffers : nullptr);
        EXPECT_EQ(m_kLog.Count("SetStreamSource"), kCase.m_bDrawn ? 1u : 0u);
        // The records live on this function's stack and serve later cases, so the buffer data must
        // let go of them before its destructor releases the streams it still has.
        kBuffers.ForgetStreams();
    }
    NiD3DShaderArgs kNoData;
    EXPECT_EQ(m_pkShader->PackGeometryBuffers(kNoData), nullptr);
    // The device still has the buffer bound from the last case, so it is unbound before the case's
    // own reference is given up.
    pkDevice->SetStreamSource(0, nullptr, 0, 0);
    pkVertices->Release();
}

}  // namespace
