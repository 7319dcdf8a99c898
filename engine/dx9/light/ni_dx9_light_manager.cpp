/*
 * Turns scene lights and vertex colour settings into Direct3D 9 fixed-function lighting state.
 * SetState first settles whether lighting is on and where material colours come from, then enables
 * the lights of the effect set and writes their summed ambient colour. A record per light holds
 * the built D3DLIGHT9 and the revision it came from, so an unchanged light is enabled without
 * being uploaded again. The last effect set is remembered to skip repeated work until BeginFrame,
 * RemoveLight or a reset forgets it.
 */
#include "engine/dx9/light/ni_dx9_light_manager.h"

#include <cmath>

#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/light/ni_spot_light.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"

namespace {

constexpr float PI = 3.14159265358979f;

D3DCOLORVALUE Scaled(const NiColor& kColor, float fDimmer)
{
    // D3DLIGHT9 has no intensity field, so the dimmer is multiplied into the colours.
    return {kColor.r * fDimmer, kColor.g * fDimmer, kColor.b * fDimmer, 0.0f};
}

D3DVECTOR Vector(const NiVec3& kVector) { return {kVector.x, kVector.y, kVector.z}; }

uint32_t AmbientChannel(float fValue)
{
    float fScaled = fValue * 255.0f;
    // 0.5 scales to 127.5 and becomes 127. Values outside the range, negative ones included,
    // become 255; the negated test also catches NaN, whose conversion to an integer would be
    // undefined.
    if (!(fScaled >= 0.0f && fScaled < 256.0f))
        return 255;
    return static_cast<uint32_t>(fScaled);
}

}  // namespace

NiDX9LightManager::NiDX9LightManager(NiDX9RenderState* pkRenderState, IDirect3DDevice9* pkDevice)
    : m_pkRenderState(pkRenderState), m_spDevice(pkDevice)
{
    Reset();
}

NiDX9LightManager::~NiDX9LightManager()
{
    ReleaseForReset();
}

D3DLIGHT9 NiDX9LightManager::BuildLight(const NiLight& kLight)
{
    // Zeroed first, so fields that a light type does not set stay 0.
    D3DLIGHT9 kOut{};
    float fDimmer = kLight.GetDimmer();
    switch (kLight.GetEffectType()) {
    case NiDynamicEffect::DIR_LIGHT:
        kOut.Type = D3DLIGHT_DIRECTIONAL;
        kOut.Direction = Vector(static_cast<const NiDirectionalLight&>(kLight).GetWorldDirection());
        break;
    case NiDynamicEffect::SPOT_LIGHT: {
        const auto& kSpot = static_cast<const NiSpotLight&>(kLight);
        kOut.Direction = Vector(kSpot.GetWorldDirection());
        kOut.Theta = 0.0f;
        // Phi is the full cone in radians, while the spot angle is measured in degrees from the
        // axis: 30 gives PI / 3, a 60 degree cone. With Theta at 0 the falloff starts at the axis.
        kOut.Phi = PI * kSpot.GetSpotAngle() / 90.0f;
        kOut.Falloff = kSpot.GetSpotExponent();
        // A spot light also needs the position, attenuation and range set below.
        [[fallthrough]];
    }
    case NiDynamicEffect::POINT_LIGHT: {
        const auto& kPoint = static_cast<const NiPointLight&>(kLight);
        kOut.Type = kLight.GetEffectType() == NiDynamicEffect::SPOT_LIGHT ? D3DLIGHT_SPOT : D3DLIGHT_POINT;
        kOut.Position = Vector(kLight.m_worldTranslate);
        kOut.Attenuation0 = kPoint.GetConstantAttenuation();
        kOut.Attenuation1 = kPoint.GetLinearAttenuation();
        kOut.Attenuation2 = kPoint.GetQuadraticAttenuation();
        // The square root of the largest float is the greatest range Direct3D 9 accepts, so in
        // practice attenuation alone limits the light.
        kOut.Range = std::sqrt(3.4028235e38f);
        break;
    }
    default:
        break;
    }
    kOut.Ambient = Scaled(kLight.GetAmbientColor(), fDimmer);
    kOut.Diffuse = Scaled(kLight.GetDiffuseColor(), fDimmer);
    kOut.Specular = Scaled(kLight.GetSpecularColor(), fDimmer);
    return kOut;
}

void NiDX9LightManager::SetState(const NiEffectSet* pkEffects, const NiTexturingProperty* pkTexturing,
                                 const NiVertexColorProperty* pkVertexColors)
{
    m_uiApplyMode = pkTexturing ? pkTexturing->GetApplyMode() : 0;
    // Mode 0 with a real base texture draws unlit. The mode is also 0 without a texturing
    // property, hence the separate pointer test. Returning here leaves the enabled lights and the
    // remembered set as they were, so they still agree for the next lit object.
    if (pkTexturing && m_uiApplyMode == 0) {
        NiTextureSlot* pkBase = pkTexturing->GetBaseMap();
        if (pkBase && pkBase->GetTexture()) {
            m_pkRenderState->SetRenderState(D3DRS_LIGHTING, 0);
            return;
        }
    }
    uint32_t uiSource = pkVertexColors ? pkVertexColors->m_eSource : NiVertexColorProperty::SOURCE_IGNORE;
    uint32_t uiLighting = pkVertexColors ? pkVertexColors->m_eLighting : NiVertexColorProperty::LIGHTING_E_A_D;
    if (uiLighting == NiVertexColorProperty::LIGHTING_E_A_D) {
        if (uiSource != m_uiLastSource) {
            // Source 1 feeds the vertex colour to emissive, source 2 to ambient and diffuse. The
            // value 1 means the first vertex colour and 0 the material. These states are written
            // only when the source differs from the last one.
            uint32_t uiEmissive = uiSource == 1 ? 1 : 0;
            uint32_t uiAmbDiff = uiSource == 2 ? 1 : 0;
            m_pkRenderState->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, uiEmissive);
            m_pkRenderState->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, uiAmbDiff);
            m_pkRenderState->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, uiAmbDiff);
            m_uiLastSource = uiSource;
        }
        m_bLightingOn = true;
    } else if (uiSource == NiVertexColorProperty::SOURCE_IGNORE || uiSource == NiVertexColorProperty::SOURCE_AMB_DIFF) {
        // Device lighting stays enabled below, but no light is switched on and the ambient colour
        // is black, which leaves the emissive term.
        m_bLightingOn = false;
        // Only source 1 redirects emissive to the vertex colour; after source 2 it already comes
        // from the material.
        if (m_uiLastSource == 1) {
            m_pkRenderState->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, 0);
            m_pkRenderState->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, 0);
            m_pkRenderState->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, 0);
            m_uiLastSource = 0;
        }
    } else {
        // For the remaining sources device lighting is switched off, so vertex colours pass
        // through unlit.
        m_pkRenderState->SetRenderState(D3DRS_LIGHTING, 0);
        return;
    }
    m_pkRenderState->SetRenderState(D3DRS_LIGHTING, 1);
    // Only the set's pointer is compared, not its contents, so a light changed after this set was
    // applied is picked up once the remembered set has been replaced or forgotten.
    if (m_bHaveLast && pkEffects == m_pkLastEffects && m_bLightingOn == m_bLastLightingOn)
        return;

    // Lights of the previous set would otherwise keep shining on this object.
    DisableEnabled();
    NiColor kAmbient{0.0f, 0.0f, 0.0f};
    if (m_bLightingOn && pkEffects) {
        for (NiLight* pkLight : pkEffects->GetLights()) {
            if (!pkLight || !pkLight->GetSwitch() || pkLight->GetDimmer() < 0.01f)
                continue;
            // Ambient lights take no device light; they add up in one render state. Red 0.3 at
            // dimmer 1 plus 0.4 at dimmer 0.5 gives 0.5.
            if (pkLight->GetEffectType() == NiDynamicEffect::AMBIENT_LIGHT) {
                const NiColor& kColor = pkLight->GetAmbientColor();
                kAmbient.r += kColor.r * pkLight->GetDimmer();
                kAmbient.g += kColor.g * pkLight->GetDimmer();
                kAmbient.b += kColor.b * pkLight->GetDimmer();
                continue;
            }
            LightRecord* pkRecord = nullptr;
            if (!m_kRecords.GetAt(pkLight, pkRecord)) {
                pkRecord = new LightRecord;
                // One more than the current revision cannot match it, so the test below builds and
                // uploads a new light at once.
                pkRecord->m_uiRevision = pkLight->GetRevisionID() + 1;
                m_kRecords.SetAt(pkLight, pkRecord);
                pkLight->SetRendererData(pkRecord);
            }
            pkRecord->m_uiIndex = pkLight->GetIndex();
            if (pkRecord->m_uiRevision != pkLight->GetRevisionID()) {
                pkRecord->m_kLight = BuildLight(*pkLight);
                pkRecord->m_uiRevision = pkLight->GetRevisionID();
                m_spDevice->SetLight(pkRecord->m_uiIndex, &pkRecord->m_kLight);
            }
            m_spDevice->LightEnable(pkRecord->m_uiIndex, 1);
            // DisableEnabled walks this list to switch the lights off again.
            m_kEnabled.AddTail(pkLight);
        }
    }
    // Packed as ARGB with full alpha: red 0.5 alone gives 0xFF7F0000.
    m_pkRenderState->SetRenderState(D3DRS_AMBIENT, 0xFF000000u | AmbientChannel(kAmbient.r) << 16 |
                                                       AmbientChannel(kAmbient.g) << 8 | AmbientChannel(kAmbient.b));
    m_pkLastEffects = pkEffects;
    m_bLastLightingOn = m_bLightingOn;
    m_bHaveLast = true;
}

void NiDX9LightManager::DisableEnabled()
{
    for (auto pos = m_kEnabled.GetHeadPos(); pos;) {
        NiLight* pkLight = NiPtrList<NiLight>::GetNext(pos);
        LightRecord* pkRecord = nullptr;
        // The record supplies the device index, so a light has to leave the enabled list before
        // its record is deleted.
        if (m_kRecords.GetAt(pkLight, pkRecord))
            m_spDevice->LightEnable(pkRecord->m_uiIndex, 0);
    }
    m_kEnabled.RemoveAll();
}

void NiDX9LightManager::BeginFrame()
{
    // Starting each frame with nothing remembered makes the next lit SetState check every light's
    // revision again.
    DisableEnabled();
    m_bHaveLast = false;
    m_pkLastEffects = nullptr;
}

void NiDX9LightManager::RemoveLight(NiDynamicEffect* pkEffect)
{
    auto* pkLight = static_cast<NiLight*>(pkEffect);
    LightRecord* pkRecord = nullptr;
    if (!m_kRecords.GetAt(pkLight, pkRecord))
        return;
    if (pkRecord) {
        // The index lives in the record, so the light is disabled before the record is deleted.
        m_spDevice->LightEnable(pkRecord->m_uiIndex, 0);
        m_kEnabled.Remove(pkLight);
        delete pkRecord;
        pkLight->SetRendererData(nullptr);
    }
    m_kRecords.RemoveAt(pkLight);
    // Forces a full pass next time, even for the same effect set.
    m_bHaveLast = false;
}

void NiDX9LightManager::Reset()
{
    // Device states and their remembered copies are reset together. If m_uiLastSource disagreed
    // with the device, SetState would skip material source writes that are needed.
    m_pkRenderState->SetRenderState(D3DRS_AMBIENT, 0);
    m_pkRenderState->SetRenderState(D3DRS_LIGHTING, 0);
    m_bLightingOn = false;
    m_uiLastSource = 0;
    m_pkRenderState->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, 0);
    m_pkRenderState->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, 0);
    m_pkRenderState->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, 0);
    m_pkLastEffects = nullptr;
    m_bLastLightingOn = false;
    m_bHaveLast = false;
}

void NiDX9LightManager::ReleaseForReset()
{
    for (auto pos = m_kRecords.GetFirstPos(); pos;) {
        NiLight* pkLight = nullptr;
        LightRecord* pkRecord = nullptr;
        m_kRecords.GetNext(pos, pkLight, pkRecord);
        // Clears the light's pointer before its record goes. The next SetState that uses the light
        // finds no record, so it builds and uploads the light again.
        pkLight->SetRendererData(nullptr);
        delete pkRecord;
    }
    m_kRecords.RemoveAll();
    m_kEnabled.RemoveAll();
    m_bHaveLast = false;
    m_pkLastEffects = nullptr;
}
