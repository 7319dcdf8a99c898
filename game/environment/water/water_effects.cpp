/*
 * Hangs wakes, foot splashes and lava effects on water bodies and takes them down when their time
 * is up. Wakes and splashes find their body by casting rays from a position, while lava effects
 * start from a random vertex of a given body; all of them hang under the parent of the body's
 * geometry. Entries keep a pointer to their body, so bodies_ must not move its elements while
 * effects exist. Ages come from subtracting stored times, so the times passed in when an effect is
 * added and when it is updated must come from one clock.
 */
#include "game/environment/water/water_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/anim/keys/ni_color_data.h"
#include "engine/anim/particle/ni_particle_color_modifier.h"
#include "engine/anim/particle/ni_particle_grow_fade.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "game/environment/water/river_manager.h"
#include "game/environment/water/wake_particles.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/environment/weather/surface_height_modifier.h"
#include "platform/runtime/crt_rand.h"

namespace {

constexpr std::uint16_t kWakeParticles = 80;
constexpr float kWakeSurfaceLift = 5.0f;
constexpr float kLavaReach = 8192.0f;
constexpr float kWarmUpStep = 0.1f;
constexpr float kPi = 3.14159265f;

// Runs from 0 to 1 with both ends possible, which the index and chance sums below have to allow
// for.
float Roll() { return static_cast<float>(CrtRand()) / static_cast<float>(kCrtRandMax); }

// Columns (1, 0, 0), (0, -1, 0), (0, 0, -1): the model turned over onto the
// water, whose up is -z.
NiMat3x3 Flip() { return NiMat3x3(1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, -1.0f); }

bool NameBegins(const NiAVObject* object, const char* prefix) {
    const char* name = object != nullptr ? object->GetName() : nullptr;
    return name != nullptr && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// Depth is tested but not written: nearer geometry hides the wake, while its transparent particles
// do not cut holes in each other.
ObjectRef<NiZBufferProperty> WakeDepth() {
    ObjectRef<NiZBufferProperty> depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    depth->m_eTest = NiZBufferProperty::TEST_LESSEQUAL;
    depth->SetZBufferWrite(false);
    return depth;
}

void TagWakeNode(NiNode& node, NiZBufferProperty* depth) {
    node.AddProperty(depth);
    node.AddExtraData(new NiStringExtraData("sgoKeep"));
    node.AddExtraData(new NiStringExtraData("zMode10"));
}

ObjectRef<NiColorData> WakeColours() {
    NiColorKeys keys;
    keys.m_eType = KI_LINEAR;
    // Fades in fast and out slowly: alpha climbs to 126/255 at key time 0.2 and falls back to 0 at
    // 1, so at 0.6, halfway down, it is 63/255.
    keys.m_kKeys = {{0.0f, NiRGBA{180.0f / 255.0f, 240.0f / 255.0f, 1.0f, 0.0f}},
                    {0.2f, NiRGBA{156.0f / 255.0f, 208.0f / 255.0f, 221.0f / 255.0f, 126.0f / 255.0f}},
                    {1.0f, NiRGBA{103.0f / 255.0f, 137.0f / 255.0f, 146.0f / 255.0f, 0.0f}}};
    ObjectRef<NiColorData> data = new NiColorData;
    data->SetKeys(std::move(keys));
    return data;
}

}  // namespace

WaterBody* RiverManager::FindWaterBodyBelow(const NiVec3& position) {
    if (!picker_) return nullptr;
    // Every geometry is cast against before the hits are looked at: the
    // picker keeps them sorted by distance, so the water nearest below the
    // point is found, not the first listed body that lies anywhere below it
    // (a zone-wide lake deep under the terrain would take every wake).
    bool append = false;
    for (const ObjectRef<NiGeometry>& geometry : waterGeometries_) {
        if (!geometry) continue;
        picker_->m_spRoot = geometry.Get();
        // Up is -z here, so a ray towards +z looks down. The first cast passes false to start a
        // new result list; the later ones add to it.
        picker_->PickObjects(position, NiVec3{0.0f, 0.0f, 1.0f}, append);
        append = true;
    }
    picker_->m_spRoot = nullptr;
    for (const NiRayPickResult* hit : picker_->m_kResults) {
        if (hit == nullptr || !hit->m_spObject) continue;
        // Hits on objects with other names are passed over. The first one with a water name
        // decides: if it belongs to no body in use, the search ends without trying deeper water.
        if (!NameBegins(hit->m_spObject, "RiverManager") && !NameBegins(hit->m_spObject, "waterproxy")) continue;
        for (WaterBody& body : bodies_) {
            if (body.inUse && body.geometry.Get() == hit->m_spObject.Get()) return &body;
        }
        return nullptr;
    }
    return nullptr;
}

bool RiverManager::BuildWakeRoot(WakeEntry& entry) {
    auto* normals = new NiVec3[kWakeParticles];
    std::fill_n(normals, kWakeParticles, NiVec3{0.0f, 0.0f, -1.0f});
    ObjectRef<WakeParticles> particles =
        new WakeParticles(kWakeParticles, new NiVec3[kWakeParticles]{}, normals, new NiRGBA[kWakeParticles]{});
    particles->SetName("WakeParticles");
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    particles->AddProperty(alpha);
    auto* texturing = new NiTexturingProperty;
    texturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    texturing->SetBaseMap(new NiTextureSlot(wakeTexture_, 0, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_TRILERP));
    particles->AddProperty(texturing);
    const ObjectRef<NiZBufferProperty> depth = WakeDepth();
    // The emitter is a sibling of the node that holds the particles, so SetObjectWake can move the
    // birth point without moving that node.
    ObjectRef<NiNode> emitter = new NiNode;
    emitter->SetName("WakeParticles01 Emitter");
    TagWakeNode(*emitter, depth);
    ObjectRef<NiNode> holder = new NiNode;
    holder->SetName("WakeParticles01");
    holder->AddChild(particles);
    TagWakeNode(*holder, depth);
    ObjectRef<NiNode> root = new NiNode;
    root->SetName("Wake root");
    root->AddChild(emitter);
    root->AddChild(holder);
    auto* stencil = new NiStencilProperty;
    stencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    root->AddProperty(stencil);

    ObjectRef<NiParticleSystemController> controller = new NiParticleSystemController;
    controller->SetCycleType(NiTimeController::LOOP);
    controller->SetFrequency(1.0f);
    controller->SetPhase(0.0f);
    controller->SetBeginKeyTime(0.0f);
    controller->SetEndKeyTime(13.2667f);
    controller->SetTarget(particles);
    controller->m_fDeclination = kPi;
    controller->m_kInitialNormal = NiVec3{1.0f, 0.0f, 0.0f};
    controller->m_kInitialColor = NiRGBA{1.0f, 1.0f, 1.0f, 1.0f};
    controller->m_fInitialSize = 50.0f;
    controller->m_fEmitStart = 0.0f;
    controller->m_fEmitStop = 13.333f;
    // A birth rate of 7.5 with a life of 3.3333 keeps about 25 particles alive, well below the 80
    // the arrays hold.
    controller->m_fBirthRate = 7.5f;
    controller->m_fLifeSpan = 3.3333f;
    controller->m_bUseBirthRate = true;
    controller->m_usNumSpawnGenerations = 0;
    controller->m_fPercentageSpawned = 1.0f;
    controller->m_usSpawnMultiplier = 1;
    controller->SetEmitter(emitter);
    auto* grow = new NiParticleGrowFade;
    grow->m_fGrowTime = 3.3333333f;
    grow->m_fFadeTime = 0.0f;
    grow->SetOwner(controller);
    auto* colour = new NiParticleColorModifier;
    colour->SetColorData(WakeColours());
    colour->SetOwner(controller);
    auto* height = new SurfaceHeightModifier;
    height->SetHeight(0.0f);
    height->SetOwner(controller);
    // Transforms must be current before the warm-up, because particles are born at the emitter's
    // world position. The loop then runs the controller in steps of 0.1 up to 13.2667, about 133
    // updates.
    root->RunUpdate(0.0f, false);
    // A new wake starts fully formed.
    for (float time = 0.0f; time <= controller->GetEndKeyTime(); time += kWarmUpStep) controller->Update(time);
    entry.root = root;
    entry.emitter = emitter;
    entry.controller = controller;
    entry.heightModifier = height;
    return true;
}

// Failure shows as an entry whose root is null, which SetObjectWake tests before it stores the
// wake. A geometry without a parent counts as failure, as there is nowhere to hang the tree.
void RiverManager::CreateWake(WaterBody& body, WakeEntry& entry) {
    if (!body.geometry || !BuildWakeRoot(entry)) return;
    NiNode* parent = body.geometry->GetParent();
    if (parent == nullptr) {
        DestroyWake(entry);
        return;
    }
    entry.body = &body;
    entry.parent = parent;
    HangEffect(*parent, *entry.root);
}

void RiverManager::DestroyWake(WakeEntry& entry) {
    if (entry.root) UnhangEffect(entry.parent, entry.root);
    entry = WakeEntry{};
}

void RiverManager::SetObjectWake(int objectId, const NiVec3& position) {
    if (mode_ == Classic) return;
    auto found = wakes_.find(objectId);
    if (found == wakes_.end()) {
        // The body is looked up when the wake is made; later calls for the same id skip the ray
        // casts and just move the emitter.
        WaterBody* body = FindWaterBodyBelow(position);
        if (body == nullptr || body->kind == Lava) return;
        auto entry = std::make_unique<WakeEntry>();
        CreateWake(*body, *entry);
        if (!entry->root) return;
        found = wakes_.emplace(objectId, std::move(entry)).first;
    }
    found->second->emitter->m_localTranslate = position;
}

void RiverManager::ObjectLeftWater(int objectId) {
    if (mode_ == Classic) return;
    const auto found = wakes_.find(objectId);
    // A repeated call must not restart the countdown, so the first leave time stands.
    if (found == wakes_.end() || found->second->leaving) return;
    found->second->leaving = true;
    found->second->leaveTime = currentTime_;
}

void RiverManager::UpdateWakes(float) {
    for (auto it = wakes_.begin(); it != wakes_.end();) {
        WakeEntry& wake = *it->second;
        bool remove = false;
        if (wake.leaving) {
            // Waits out one particle life: with a life of 3.3333, an object that left at 10 loses
            // its wake at the first update after 13.3333.
            remove = currentTime_ - wake.leaveTime > wake.controller->m_fLifeSpan;
            wake.heightModifier->SetHeight(std::numeric_limits<float>::max());
        } else if (wake.body != nullptr && wake.body->geometry) {
            // The centre of the bound serves as the surface height, which suits flat water.
            // Subtracting raises it, as up is -z: a centre of -100 gives -105.
            wake.heightModifier->SetHeight(wake.body->geometry->m_kWorldBound.m_kCenter.z - kWakeSurfaceLift);
        }
        if (remove) {
            // The reference points into the map's entry, so the tree has to be unhung before erase
            // frees that entry.
            DestroyWake(wake);
            it = wakes_.erase(it);
        } else {
            ++it;
        }
    }
}

void RiverManager::AddFootSplash(const NiVec3& position, float time) {
    if (mode_ == Classic || !splashModel_) return;
    WaterBody* body = FindWaterBodyBelow(position);
    if (body == nullptr || body->kind == Lava || !body->geometry) return;
    // A copy is hung, so the loaded model stays a template for further splashes.
    ObjectRef<NiAVObject> copy = NiDynamicCast<NiAVObject>(splashModel_->Copy());
    if (!copy) return;
    copy->m_localTranslate = NiVec3{position.x, position.y, body->geometry->m_kWorldBound.m_kCenter.z};
    copy->m_localRotate = Flip();
    NiNode* parent = body->geometry->GetParent();
    if (parent == nullptr) return;
    HangEffect(*parent, *copy);
    copy->RunUpdate(0.0f, true);
    splashes_.push_back(SplashEntry{copy, parent, time, body});
}

void RiverManager::UpdateSplashes(float time) {
    // An entry moved into a freed place waits for the next update.
    for (std::size_t i = 0; i < splashes_.size(); ++i) {
        SplashEntry& splash = splashes_[i];
        if (time - splash.time <= splashLifetime_) continue;
        UnhangEffect(splash.parent, splash.copy);
        // The order of the list does not matter, so the last entry fills the gap and no others
        // shift. The check avoids moving the last entry onto itself.
        if (i + 1 != splashes_.size()) splash = std::move(splashes_.back());
        splashes_.pop_back();
    }
}

void RiverManager::SpawnLavaEffect(WaterBody& body, float time) {
    if (lavaEffectModels_.empty()) return;
    // With a chance of 0 nothing spawns, since even a roll of 0 fails the test.
    if (Roll() >= lavaEffectChance_ || !body.geometry) return;
    NiGeometryData* data = body.geometry->GetModelData();
    if (data == nullptr || data->GetVertexCount() == 0) return;
    // Truncation keeps the index in range: with 101 vertices a roll of 0.5 gives 50 and a roll of
    // 1 gives 100, the last. An empty mesh has to be turned away first, as it has no vertex to
    // pick.
    const auto vertex = static_cast<std::uint16_t>(Roll() * static_cast<float>(data->GetVertexCount() - 1));
    const NiVec3 point = data->GetVertices()[vertex];
    // The reach is a square around the viewer, 8192 to either side along x and y; height plays no
    // part.
    if (std::fabs(point.x - viewerX_) >= kLavaReach || std::fabs(point.y - viewerY_) >= kLavaReach) return;
    const auto model = static_cast<std::size_t>(Roll() * static_cast<float>(lavaEffectModels_.size() - 1));
    ObjectRef<NiAVObject> copy = NiDynamicCast<NiAVObject>(lavaEffectModels_[model]->Copy());
    NiNode* parent = body.geometry->GetParent();
    if (!copy || parent == nullptr) return;
    copy->m_localTranslate = point;
    copy->m_localRotate = Flip();
    HangEffect(*parent, *copy);
    copy->RunUpdate(0.0f, true);
    lavaEffects_.push_back(LavaEffectEntry{copy, parent, vertex, time, &body});
}

void RiverManager::UpdateLavaEffects(float time) {
    for (std::size_t i = 0; i < lavaEffects_.size(); ++i) {
        LavaEffectEntry& effect = lavaEffects_[i];
        if (time - effect.time > lavaEffectLifetime_) {
            UnhangEffect(effect.parent, effect.copy);
            if (i + 1 != lavaEffects_.size()) effect = std::move(lavaEffects_.back());
            lavaEffects_.pop_back();
            continue;
        }
        NiGeometryData* data = effect.body != nullptr && effect.body->geometry ? effect.body->geometry->GetModelData() : nullptr;
        // Reading the vertex again at each update lets the effect ride on a moving surface. If the
        // mesh is gone or now has too few vertices, the effect keeps its last place until its time
        // is up.
        if (data != nullptr && effect.vertexIndex < data->GetVertexCount()) {
            effect.copy->m_localTranslate = data->GetVertices()[effect.vertexIndex];
        }
    }
}
