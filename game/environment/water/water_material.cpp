/*
 * Dresses the geometry of a water body with render properties and picks the shader that draws it.
 * ApplyWaterMaterial is the way in: it sends lava to ApplyLavaMaterial and other kinds to
 * ApplyModeMaterial, which branches on the manager's mode_. Either path creates at most one shader
 * and stores it in the body; ApplyWaterMaterial then adds the culling and depth properties and
 * attaches the shader it finds there. ApplyConstantAlpha adjusts a reflection shader that already
 * exists, so it has an effect only after the material has been applied.
 */
#include <algorithm>
#include <string>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/environment/water/river_flow_shader.h"
#include "game/environment/water/river_manager.h"
#include "game/environment/water/water_detail.h"
#include "game/environment/water/water_shader_attach.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/shaders/water/embm_shader.h"
#include "game/render/shaders/water/reflection_shader.h"
#include "game/render/shaders/water/wave_shader.h"
#include "game/world/zones/region_zones.h"

namespace {

constexpr const char* kTextureFolder = "zones/textures/";
constexpr const char* kDefaultTexture = "watery.tga";
// Adapters whose vertex programs the wave shader cannot use.
constexpr int kWaveQuirkA = 3;
constexpr int kWaveQuirkB = 8;
constexpr float kLavaFlowSpeed = 25.0f;

// These lava colours are used twice, in the material property and in the wave shader's constants,
// so both ways of drawing lava agree. The emissive green of 132/255 is about 0.518.
const NiColor kLavaAmbient{0.2183f, 0.119f, 0.0641f};
const NiColor kLavaDiffuse{1.0f, 1.0f, 1.0f};
const NiColor kLavaSpecular{0.9f, 0.9f, 0.9f};
const NiColor kLavaEmissive{1.0f, 132.0f / 255.0f, 0.0f};
constexpr float kLavaShininess = 10.0f;

bool WaveQuirk() { return RenderTestAdapterQuirk(kWaveQuirkA) || RenderTestAdapterQuirk(kWaveQuirkB); }

NiVec3 Vector(const NiColor& colour) { return NiVec3{colour.r, colour.g, colour.b}; }

NiTextureSlot* WrappedSlot(NiTexture* texture, std::uint32_t set) {
    return new NiTextureSlot(texture, set, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_TRILERP);
}

// "zones/textures/" + the name, ".tga" added unless the fourth character
// from the end is a dot.
std::string TexturePath(const std::string& name) {
    // An empty name gives "zones/textures/watery.tga", "river" gives "zones/textures/river.tga"
    // and "river.dds" keeps its ending. A four-letter ending is not recognised: "river.jpeg"
    // becomes "river.jpeg.tga".
    std::string path = kTextureFolder + (name.empty() ? std::string(kDefaultTexture) : name);
    if (path.size() < 4 || path[path.size() - 4] != '.') path += ".tga";
    return path;
}

}  // namespace

// Bodies with the same texture path share one property object, so a change made to it through one
// body shows on the others. The full path is the key, and the cache keeps its own reference to the
// property.
ObjectRef<NiTexturingProperty> RiverManager::CachedTexturing(const std::string& path) {
    const auto cached = textureCache_.find(path);
    if (cached != textureCache_.end()) return cached->second;
    ObjectRef<NiTexturingProperty> texturing = new NiTexturingProperty;
    NiTexture* texture = NiSourceTexture::CreateFromFile(path.c_str(), NiSourceTexture::GetDefaultPrefs());
    texturing->SetBaseMap(WrappedSlot(texture, 0));
    texturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    textureCache_.emplace(path, texturing);
    return texturing;
}

std::int32_t RiverManager::ApplyLavaMaterial(WaterBody& body) {
    auto* texturing = new NiTexturingProperty;
    texturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    // Each layer is optional and brings its own texture coordinate set: base 0, detail 1, glow and
    // decal both 2. The lava geometry needs three sets when all the layers are loaded.
    if (lavaBase_) texturing->SetBaseMap(WrappedSlot(lavaBase_, 0));
    if (lavaDetail_) texturing->SetMap2(WrappedSlot(lavaDetail_, 1));
    if (lavaGlow_) texturing->SetMap4(WrappedSlot(lavaGlow_, 2));
    if (lavaDecal_) texturing->SetDecalMap(0, WrappedSlot(lavaDecal_, 2));
    body.geometry->AddProperty(texturing);
    auto* vertexColour = new NiVertexColorProperty;
    // The vertex colours act as the emissive term and the lights are left out, so lava glows the
    // same in the dark. The wave shader's lighting is switched off below to match.
    vertexColour->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    vertexColour->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    body.geometry->AddProperty(vertexColour);
    auto* material = new NiMaterialProperty;
    material->SetAmbientColor(kLavaAmbient);
    material->SetDiffuseColor(kLavaDiffuse);
    material->SetSpecularColor(kLavaSpecular);
    material->SetEmittance(kLavaEmissive);
    material->SetShineness(kLavaShininess);
    material->SetAlpha(1.0f);
    body.geometry->AddProperty(material);
    if (!shadersEnabled_) return kWaterOk;
    // On these adapters lava falls back to the simpler flow shader, which scrolls just the detail
    // layer. The early return keeps the body from getting a wave shader as well.
    if (WaveQuirk()) {
        body.flowShader = new RiverFlowShader;
        body.flowShader->SetTexture(lavaDetail_);
        body.flowShader->SetFlowSpeed(kLavaFlowSpeed);
        return kWaterOk;
    }
    WaveShader& wave = *(body.waveShader = new WaveShader);
    wave.SetWeightChannel(3);
    wave.SetHeight(body.height);
    wave.SetScrollSpeed1(static_cast<float>(body.flow));
    wave.SetWaves({.amplitude = {2.0f, 2.0f}, .frequency = {37.5f, 25.0f}, .speed = {0.1f, 0.2f}});
    wave.SetStoredVector(Vector(fogColour_));
    wave.SetFogStart(fogStart_);
    wave.SetFogEnd(fogEnd_);
    wave.SetMaterialAmbient(kLavaAmbient);
    wave.SetMaterialDiffuse(kLavaDiffuse);
    wave.SetMaterialSpecular(kLavaSpecular);
    wave.SetMaterialEmissive(kLavaEmissive);
    wave.SetSpecularPower(kLavaShininess);
    wave.SetScrollSpeed2(kLavaFlowSpeed);
    wave.SetLightingEnabled(false);
    return kWaterOk;
}

std::int32_t RiverManager::ApplyModeMaterial(WaterBody& body, bool isConfigured) {
    switch (mode_) {
        case Classic: {
            ObjectRef<NiTexturingProperty> texturing = CachedTexturing(TexturePath(body.texture));
            if (!texturing) return kWaterOutOfMemory;
            body.geometry->AddProperty(texturing);
            if (!shadersEnabled_) break;
            // A river gets the wave shader where the adapter can run it. Other kinds, and rivers
            // on the excluded adapters, get the flow shader only if they move: a still body with
            // flow 0 is left with the plain texture and the blending added below.
            if (body.kind == River && !WaveQuirk()) {
                WaveShader& wave = *(body.waveShader = new WaveShader);
                wave.SetWeightChannel(1);
                wave.SetStoredVector(Vector(fogColour_));
                wave.SetFogStart(fogStart_);
                wave.SetFogEnd(fogEnd_);
                wave.SetHeight(body.height);
                wave.SetScrollSpeed1(static_cast<float>(body.flow));
            } else if (body.flow != 0) {
                body.flowShader = new RiverFlowShader;
                body.flowShader->SetTexture(texturing->GetBaseMap() != nullptr ? texturing->GetBaseMap()->GetTexture()
                                                                                : nullptr);
                body.flowShader->SetFlowSpeed(static_cast<float>(body.flow));
            }
            break;
        }
        case Reflective: {
            ReflectionShader& reflection = *(body.reflectionShader = new ReflectionShader);
            reflection.SetDisplayScale(displayScale_);
            reflection.SetOffsetScale(offsetScale_);
            reflection.SetClampedFactor(clampedFactor_);
            reflection.SetFirstVector(Vector(skyColour_));
            reflection.SetSecondVector(Vector(fogColour_));
            reflection.SetFogStart(fogStart_);
            reflection.SetFogEnd(fogEnd_);
            reflection.SetHeight(body.height);
            reflection.SetScrollSpeed(static_cast<float>(body.flow));
            // This comes after the normal setup so that the zero replaces the scale set above. The
            // manager's own displayScale_ is cleared too, so reflective bodies handled later also
            // start from zero.
            if (!isConfigured) {
                displayScale_ = 0.0f;
                reflection.SetDisplayScale(0.0f);
                if (detail_) detail_->SetDisplayScale(0.0f);
            }
            break;
        }
        case Nerewyn: {
            EMBMShader& bump = *(body.bumpShader = new EMBMShader);
            bump.SetTintColour(skyColour_.r, skyColour_.g, skyColour_.b);
            // The step through a signed 64-bit integer makes negative heights well defined, since
            // converting a negative float straight to unsigned is not. The fraction is cut off:
            // 12.7 is stored as 12, and -5.0 as 4294967291.
            bump.SetStoredValue(static_cast<std::uint32_t>(static_cast<std::int64_t>(body.height)));
            bump.SetScrollSpeed(static_cast<float>(body.flow));
            break;
        }
    }
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    body.geometry->AddProperty(alpha);
    return kWaterOk;
}

std::int32_t RiverManager::ApplyWaterMaterial(WaterBody& body, bool zWrite, bool isConfigured) {
    if (!body.geometry) return kWaterInvalidArgument;
    const std::int32_t result = body.kind == Lava ? ApplyLavaMaterial(body) : ApplyModeMaterial(body, isConfigured);
    // A failure leaves before the stencil and depth properties are added and before a shader is
    // attached.
    if (result != kWaterOk) return result;
    auto* stencil = new NiStencilProperty;
    // Both faces are drawn, so the surface can also be seen from below.
    stencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    body.geometry->AddProperty(stencil);
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    depth->SetZBufferWrite(zWrite);
    body.geometry->AddProperty(depth);
    for (NiD3DShaderInterface* shader : std::initializer_list<NiD3DShaderInterface*>{
             body.reflectionShader.Get(), body.waveShader.Get(), body.flowShader.Get(), body.bumpShader.Get()}) {
        if (shader != nullptr) AttachWaterShader(body.geometry, shader, renderer_);
    }
    return kWaterOk;
}

void RiverManager::ApplyConstantAlpha(WaterBody& body) {
    if (mode_ != Reflective || !body.reflectionShader) return;
    const bool marchfall = IsMarchfallRegion();
    float alpha = 0.0f;
    // KindD is opaque everywhere and KindS is 0.65, or 1 in the marchfall region. Other kinds get
    // 0.85 in that region; outside it they return early, and their shader keeps the alpha mode it
    // had.
    if (body.kind == KindS) {
        alpha = marchfall ? 1.0f : 0.65f;
    } else if (body.kind == KindD) {
        alpha = 1.0f;
    } else if (marchfall) {
        alpha = 0.85f;
    } else {
        return;
    }
    body.reflectionShader->SetConstantAlphaMode(true);
    body.reflectionShader->SetConstantAlpha(alpha);
}
