/*
 * Feeds light sets and vertex colour modes to the light manager and checks the render states and
 * light calls that come out. The manager works on a render state object and a device that records
 * its calls, so results are read either from the cached state or from the log. The tests follow
 * the lighting switch, the ambient sum, the resending of unchanged lights, and the conversion of a
 * spot light to its Direct3D form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_spot_light.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/engine/dx9/dx9_device_fixture.h"

namespace {

class LightManagerTest : public DX9DeviceTest {
protected:
    void SetUp() override
    {
        DX9DeviceTest::SetUp();
        // The state object comes first because the light manager is built on it.
        m_spState = new NiDX9RenderState(nullptr, m_pkDevice, m_kCaps, true, true, false, false);
        m_spLights = new NiDX9LightManager(m_spState, m_pkDevice);
        m_spVertexColors = new NiVertexColorProperty;
        // Drops the calls made while the objects were built, so the counts in the tests start from
        // zero.
        m_kLog.Clear();
    }
    void TearDown() override
    {
        // Released in the reverse order of creation, manager before state, and both before the
        // base class tears down.
        m_spLights = nullptr;
        m_spState = nullptr;
        DX9DeviceTest::TearDown();
    }
    uint32_t Lighting() const { return m_spState->GetRenderState(D3DRS_LIGHTING); }

    ObjectRef<NiDX9RenderState> m_spState;
    ObjectRef<NiDX9LightManager> m_spLights;
    ObjectRef<NiVertexColorProperty> m_spVertexColors;
};

TEST_F(LightManagerTest, LightingFollowsTexturingAndVertexColours)
{
    struct Case {
        const char* m_pcName;
        bool m_bReplaceTexture;
        NiVertexColorProperty::SourceVertexMode m_eSource;
        NiVertexColorProperty::LightingMode m_eLighting;
        uint32_t m_uiLighting;
        uint32_t m_uiEmissiveSource;
    };
    // The first and last rows use the same vertex colour modes and differ in the texture alone,
    // which turns lighting from 1 to 0. The two emissive rows differ in the lighting mode alone.
    const Case akCases[] = {
        {"replace-textured is unlit", true, NiVertexColorProperty::SOURCE_AMB_DIFF,
         NiVertexColorProperty::LIGHTING_E_A_D, 0, 0},
        {"emissive colours, emissive-only lighting", false, NiVertexColorProperty::SOURCE_EMISSIVE,
         NiVertexColorProperty::LIGHTING_E, 0, 0},
        {"emissive colours, full lighting", false, NiVertexColorProperty::SOURCE_EMISSIVE,
         NiVertexColorProperty::LIGHTING_E_A_D, 1, 1},
        {"ambient-diffuse colours", false, NiVertexColorProperty::SOURCE_AMB_DIFF,
         NiVertexColorProperty::LIGHTING_E_A_D, 1, 0},
    };
    auto* pkPixels = new NiPixelData(2, 2, NiPixelLayout::RGBA32);
    NiTexturePrefs kPrefs;
    ObjectRef<NiTexture> spTexture = NiSourceTexture::CreateFromPixels(pkPixels, kPrefs);
    ObjectRef<NiTexturingProperty> spTexturing = new NiTexturingProperty;
    spTexturing->SetApplyMode(0);
    spTexturing->SetBaseMap(new NiTextureSlot(spTexture, 0));
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        m_spVertexColors->m_eSource = kCase.m_eSource;
        m_spVertexColors->m_eLighting = kCase.m_eLighting;
        // Rows without replace texturing pass a null property, so their result comes from the
        // vertex colour modes.
        m_spLights->SetState(nullptr, kCase.m_bReplaceTexture ? spTexturing.Get() : nullptr, m_spVertexColors);
        EXPECT_EQ(Lighting(), kCase.m_uiLighting);
        // 1 is D3DMCS_COLOR1, the vertex's diffuse colour, and 0 is D3DMCS_MATERIAL.
        EXPECT_EQ(m_spState->GetRenderState(D3DRS_EMISSIVEMATERIALSOURCE), kCase.m_uiEmissiveSource);
    }
}

TEST_F(LightManagerTest, AmbientSumsClampAndDimLightsAreIgnored)
{
    NiEffectSet kEffects;
    ObjectRef<NiAmbientLight> spA = new NiAmbientLight, spB = new NiAmbientLight;
    for (NiAmbientLight* pkLight : {spA.Get(), spB.Get()}) {
        // Two lights of 0.6 sum to 1.2 per channel, which must clamp to 1.0 and thus 0xFF instead
        // of wrapping round.
        pkLight->SetAmbientColor(NiColor{0.6f, 0.6f, 0.6f});
        pkLight->SetDimmer(1.0f);
        kEffects.Add(pkLight);
    }
    ObjectRef<NiDirectionalLight> spDim = new NiDirectionalLight;
    // Dimmed this far the light is skipped: it is neither enabled on the device nor counted. The
    // ambient lights use no device light either, since they go into D3DRS_AMBIENT.
    spDim->SetDimmer(0.005f);
    kEffects.Add(spDim);
    m_spLights->SetState(&kEffects, nullptr, m_spVertexColors);
    EXPECT_EQ(m_spState->GetRenderState(D3DRS_AMBIENT), 0xFFFFFFFFu);
    EXPECT_EQ(m_kLog.Count("LightEnable"), 0u);
    EXPECT_EQ(m_spLights->GetEnabledCount(), 0u);
}

TEST_F(LightManagerTest, AnUnchangedLightSetIsSentOnce)
{
    NiEffectSet kEffects;
    ObjectRef<NiDirectionalLight> spLight = new NiDirectionalLight;
    spLight->SetDimmer(1.0f);
    kEffects.Add(spLight);
    m_spLights->SetState(&kEffects, nullptr, m_spVertexColors);
    // The same set a second time adds no call, so both counts below stay at 1.
    m_spLights->SetState(&kEffects, nullptr, m_spVertexColors);
    EXPECT_EQ(m_kLog.Count("SetLight"), 1u);
    EXPECT_EQ(m_kLog.Count("LightEnable"), 1u);
    m_spLights->BeginFrame();
    EXPECT_EQ(m_kLog.Count("LightEnable"), 2u) << "the frame starts with the light disabled";
    // The light is switched on again for the new frame, but its description is still held by the
    // device and is not sent a second time.
    m_spLights->SetState(&kEffects, nullptr, m_spVertexColors);
    EXPECT_EQ(m_kLog.Count("SetLight"), 1u) << "an unchanged revision is not rebuilt";
    // Removing a light clears its renderer data and takes it out of the enabled count.
    m_spLights->RemoveLight(spLight);
    EXPECT_EQ(spLight->GetRendererData(), nullptr);
    EXPECT_EQ(m_spLights->GetEnabledCount(), 0u);
}

TEST_F(LightManagerTest, SpotConeIsTheFullAngleInRadians)
{
    ObjectRef<NiSpotLight> spSpot = new NiSpotLight;
    spSpot->SetSpotAngle(45.0f);
    spSpot->SetDimmer(0.5f);
    spSpot->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    D3DLIGHT9 kLight = NiDX9LightManager::BuildLight(*spSpot);
    EXPECT_EQ(kLight.Type, uint32_t(D3DLIGHT_SPOT));
    // The light holds half the cone in degrees and Phi the whole cone in radians: 2 * 45 degrees
    // is 90 degrees, or pi / 2.
    EXPECT_FLOAT_EQ(kLight.Phi, 3.14159265f / 2.0f);
    // The dimmer scales the colour: 1.0 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(kLight.Diffuse.r, 0.5f);
    // The square root of the largest float is the greatest range Direct3D 9 accepts.
    EXPECT_FLOAT_EQ(kLight.Range, std::sqrt(3.4028235e38f));
}

}  // namespace
