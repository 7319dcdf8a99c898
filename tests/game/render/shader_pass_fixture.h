/*
 * Supplies tests with a small textured shape, named textures and checks on the passes a shader
 * builds for it. A case fills the texturing property with maps, then Build initialises the shader
 * and hands it the shape, properties and effects through UpdatePipeline. ExpectPass afterwards
 * reads the resulting stages back and compares them with a table, identifying textures by the
 * names they were registered under. Device limits and the pass kind are shared outside the
 * fixture, so SetUp and TearDown bracket them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "tests/engine/dx9/dx9_renderer_fixture.h"

// What one stage must hold: its texture (by name), coordinate index and the
// combiner states.
struct StageExpectation {
    // Null means the stage must have no texture: NameOf returns null for a null texture, and
    // EXPECT_STREQ accepts two null pointers as equal.
    const char* m_pcTexture;
    uint32_t m_uiTexCoord;
    uint32_t m_uiColorOp, m_uiColorArg2, m_uiAlphaOp, m_uiAlphaArg2;
};

inline constexpr uint32_t MOD = D3DTOP_MODULATE, MOD2X = D3DTOP_MODULATE2X, SEL1 = D3DTOP_SELECTARG1,
                          SEL2 = D3DTOP_SELECTARG2, ADD = D3DTOP_ADD;
inline constexpr uint32_t DIF = D3DTA_DIFFUSE, CUR = D3DTA_CURRENT;

// A renderer on a recording device and a small shape whose properties the
// cases fill; the shader under test builds its passes for the shape.
class ShaderPassTest : public DX9RendererTest {
protected:
    void SetUp() override
    {
        DX9RendererTest::SetUp();
        // These are read before the case runs, since TearDown passes the same three numbers back
        // to SetDeviceLimits.
        m_uiStages = NiD3DRenderPass::GetStageLimit();
        m_uiTextures = NiD3DRenderPass::GetTextureLimit();
        m_uiSamplers = NiD3DRenderPass::GetSamplerCount();
        Rendering().passKind = RENDER_PASS_WORLD;
        m_spProperties = new NiPropertySet;
        m_spTexturing = new NiTexturingProperty;
        m_spProperties->SetProperty(m_spTexturing);
    }
    // Cases may change the device limits; they are put back after each.
    void TearDown() override
    {
        NiD3DRenderPass::SetDeviceLimits(m_uiStages, m_uiTextures, m_uiSamplers);
        Rendering().passKind = RENDER_PASS_WORLD;
        // The fixture drops its references here, before the base teardown, rather than leaving
        // them to the member destructors that run after it.
        m_spProperties = nullptr;
        m_spTexturing = nullptr;
        m_kTextures.clear();
        m_spShape = nullptr;
        m_pkBuffers.reset();
        DX9RendererTest::TearDown();
    }

    // Creates a new 2x2 texture on each call, even for a repeated name. The returned raw pointer
    // stays valid because m_kTextures holds a reference until TearDown. The name is stored as a
    // pointer, not copied, so pass a string literal or something that lives as long.
    NiTexture* Texture(const char* pcName)
    {
        ObjectRef<NiPixelData> spPixels = new NiPixelData(2, 2, NiPixelLayout::RGBA32);
        ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{});
        m_kTextures.push_back({pcName, spTexture.Get()});
        return spTexture;
    }
    // Matches by address, not by content. A texture that did not come from Texture() gives "?", so
    // a failed comparison shows it apart from a missing one.
    const char* NameOf(const NiTexture* pkTexture) const
    {
        for (const auto& kEntry : m_kTextures)
            if (kEntry.second.Get() == pkTexture)
                return kEntry.first;
        return pkTexture ? "?" : nullptr;
    }
    NiTextureSlot* Map(const char* pcName, uint32_t uiSet = 0)
    {
        return new NiTextureSlot(Texture(pcName), uiSet, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_BILERP);
    }
    void MakeShape(uint32_t uiSets)
    {
        // The sets share one array of three points per set, so 4 sets need 12 points. With no sets
        // the shape gets a null array.
        NiPoint2* pkTextures = uiSets ? new NiPoint2[3 * uiSets] : nullptr;
        m_spShape = new NiTriShape(3, new NiVec3[3], nullptr, nullptr, pkTextures, uint16_t(uiSets), 0, 1,
                                   new uint16_t[3]{0, 1, 2});
    }

    // Builds the shader's passes for the shape (made with the given number of
    // texture-coordinate sets unless one exists).
    int Build(NiD3DShader& kShader, uint32_t uiSets, NiEffectSet* pkEffects = nullptr)
    {
        // An existing shape wins, and uiSets is then ignored. A case that wants another number of
        // sets must call MakeShape itself.
        if (!m_spShape)
            MakeShape(uiSets);
        kShader.Initialize(m_spRenderer);
        // The arguments take a raw pointer to this buffer data, so the fixture owns it beyond the
        // call; the next Build replaces it.
        m_pkBuffers = std::make_unique<NiDX9GeometryBufferData>(nullptr);
        NiD3DShaderArgs kArgs;
        kArgs.m_pkGeometry = m_spShape;
        kArgs.m_pkBufferData = m_pkBuffers.get();
        kArgs.m_pkProperties = m_spProperties;
        kArgs.m_pkEffects = pkEffects;
        return kShader.UpdatePipeline(kArgs);
    }

    static uint32_t StageState(const NiD3DStageState* pkStage, uint32_t uiState)
    {
        // A recognisable starting value, so that a state the getter leaves unwritten does not pass
        // for a plausible one such as 0.
        uint32_t uiValue = 0xDEAD;
        bool bSaved = false;
        pkStage->GetStageState(uiState, uiValue, bSaved);
        return uiValue;
    }
    static uint32_t PassState(const NiD3DRenderPass* pkPass, uint32_t uiState)
    {
        uint32_t uiValue = 0xDEAD;
        bool bSaved = false;
        // A null pass or one without a state group yields 0xDEAD instead of a crash.
        if (pkPass && pkPass->GetRenderStateGroup())
            pkPass->GetRenderStateGroup()->GetRenderState(uiState, uiValue, bSaved);
        return uiValue;
    }

    // Checks that the stage count matches exactly before indexing the table. The ASSERT lines
    // leave just this function, so a calling case carries on after a failure here. The first
    // colour and alpha arguments are not compared.
    void ExpectPass(const NiD3DShader& kShader, uint32_t uiPass, const std::vector<StageExpectation>& kStages)
    {
        NiD3DRenderPass* pkPass = kShader.GetPass(uiPass);
        ASSERT_TRUE(pkPass) << "pass " << uiPass;
        ASSERT_EQ(pkPass->GetStageCount(), kStages.size()) << "pass " << uiPass;
        for (uint32_t i = 0; i < kStages.size(); ++i) {
            const StageExpectation& kExpected = kStages[i];
            const NiD3DStageState* pkStage = pkPass->GetStage(i);
            const std::string kWhere = "pass " + std::to_string(uiPass) + " stage " + std::to_string(i);
            EXPECT_STREQ(NameOf(pkStage->GetTexture()), kExpected.m_pcTexture) << kWhere;
            EXPECT_EQ(pkStage->GetTexCoordIndex(), kExpected.m_uiTexCoord) << kWhere;
            EXPECT_EQ(StageState(pkStage, D3DTSS_COLOROP), kExpected.m_uiColorOp) << kWhere;
            EXPECT_EQ(StageState(pkStage, D3DTSS_COLORARG2), kExpected.m_uiColorArg2) << kWhere;
            EXPECT_EQ(StageState(pkStage, D3DTSS_ALPHAOP), kExpected.m_uiAlphaOp) << kWhere;
            EXPECT_EQ(StageState(pkStage, D3DTSS_ALPHAARG2), kExpected.m_uiAlphaArg2) << kWhere;
        }
    }

    ObjectRef<NiPropertySet> m_spProperties;
    ObjectRef<NiTexturingProperty> m_spTexturing;
    ObjectRef<NiTriShape> m_spShape;
    std::unique_ptr<NiDX9GeometryBufferData> m_pkBuffers;
    std::vector<std::pair<const char*, ObjectRef<NiTexture>>> m_kTextures;
    uint32_t m_uiStages = 0, m_uiTextures = 0, m_uiSamplers = 0;
};
