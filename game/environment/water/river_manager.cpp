/*
 * Keeps a fixed table of water bodies and passes shared settings on to the shaders of the entries
 * in use and to the single water detail object. SetShadersEnabled has to come before Initialize
 * for any mode but Classic; Initialize then makes the detail object, the picker and the river and
 * lava nodes of the zone slots. Update hands time and reflection textures to the bodies, while
 * UpdateZone refreshes and updates the two nodes of one slot. The searches for visible or nearest
 * water walk the same table.
 */
#include "game/environment/water/river_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "game/environment/water/reflection_target.h"
#include "game/environment/water/river_flow_shader.h"
#include "game/environment/water/scene_state_stamp.h"
#include "game/environment/water/tint_polygon.h"
#include "game/environment/water/water_detail.h"
#include "game/render/shaders/water/embm_shader.h"
#include "game/render/shaders/water/reflection_shader.h"
#include "game/render/shaders/water/wave_shader.h"

namespace {

constexpr int kDetailTextureSize = 256;
constexpr float kCentreReach = 4000.0f;

NiVec3 Vector(const NiColor& colour) { return NiVec3{colour.r, colour.g, colour.b}; }

// A cull flag on an ancestor hides the whole subtree, so the object's own flag is not enough and
// the walk goes up to the root.
bool HiddenOnPath(const NiAVObject* object) {
    for (; object != nullptr; object = object->GetParent()) {
        if (object->GetAppCulled()) return true;
    }
    return false;
}

}  // namespace

RiverManager::RiverManager(NiDX9Renderer* renderer) : renderer_(renderer) {}

RiverManager::~RiverManager() {
    picker_.reset();
    // The lights are cleared while the bodies still exist; a wave shader that something else still
    // holds would otherwise keep the lights it was given.
    ForEachInUse([](WaterBody& body) {
        if (body.waveShader) {
            body.waveShader->SetAmbientLight(nullptr);
            body.waveShader->SetDirectionalLight(nullptr);
            body.waveShader->SetPointLight(nullptr);
        }
    });
    detail_.reset();
    // The manager does not own the target, so it only drops the pointer.
    reflectionTarget_ = nullptr;
    // Wakes are taken down one by one before the map is cleared, and the splash and lava copies
    // below leave their parents before their lists are cleared. A parent that outlives the manager
    // would otherwise keep drawing them.
    for (auto& [id, wake] : wakes_) DestroyWake(*wake);
    wakes_.clear();
    for (SplashEntry& splash : splashes_) {
        if (splash.parent) splash.parent->RemoveChild(splash.copy);
    }
    splashes_.clear();
    for (LavaEffectEntry& effect : lavaEffects_) {
        if (effect.parent) effect.parent->RemoveChild(effect.copy);
    }
    lavaEffects_.clear();
}

// Visits the used entries in table order, so where several bodies write to one shared object the
// highest used index has the last word. A return inside the visitor ends only that body's turn,
// not the walk.
template <typename Visit> void RiverManager::ForEachInUse(Visit visit) {
    for (WaterBody& body : bodies_) {
        if (body.inUse) visit(body);
    }
}

std::int32_t RiverManager::Initialize(int, int, WaterMode mode) {
    // With shaders off, a request for Reflective is stored as Classic and no detail object is
    // made.
    mode_ = shadersEnabled_ ? mode : Classic;
    if (mode_ != Classic) {
        detailMeshesNode_ = new NiNode;
        detailMeshesNode_->SetName("RiverManager::detailMeshes");
        detail_ = std::make_unique<WaterDetail>();
        detail_->SetSize(scale_, scale_);
        detail_->SetTextureSize(kDetailTextureSize, kDetailTextureSize);
        // Without a renderer the detail keeps its settings but animates
        // nothing; only a detail that could not be made stops the manager.
        if (detail_->Initialize(renderer_) == kWaterOutOfMemory) return kWaterOutOfMemory;
        detail_->SetOutputMode(mode_ == Reflective ? WaterShader::OUTPUT_DOT3X2_EMBM : WaterShader::OUTPUT_EMBM);
        // Setters called before this point had no detail object to reach, so the values they
        // stored are copied over here. Setters that store nothing, such as SetDamping or
        // SetRainChance, have an effect only when called after this.
        detail_->SetRainEnabled(rainEnabled_);
        detail_->SetUpdateInterval(detailUpdateInterval_);
        detail_->SetDisplayScale(displayScale_);
        detail_->SetOffsetScale(offsetScale_);
        detail_->SetClampedFactor(clampedFactor_);
        detail_->SetSkyColour(Vector(skyColour_));
        detail_->SetFogColour(Vector(fogColour_));
        detail_->SetFogStart(fogStart_);
        detail_->SetFogEnd(fogEnd_);
    }
    picker_ = std::make_unique<NiRayPicker>();
    // The picker reports all hits sorted by distance rather than one, and counts back faces too,
    // so a water surface is found from either side.
    picker_->m_eHitMode = NiRayPicker::HIT_ALL;
    picker_->m_eOrdering = NiRayPicker::ORDER_BY_DISTANCE;
    picker_->m_bFrontFacesOnly = false;
    // The nodes are made in Classic mode as well, since the water meshes need a parent whatever
    // the material.
    for (int slot = 0; slot < kRiverZoneSlots; ++slot) {
        char name[48];
        std::snprintf(name, sizeof(name), "RiverManager::riverNodes[%d]", slot);
        riverNodes_[static_cast<std::size_t>(slot)] = new NiNode;
        riverNodes_[static_cast<std::size_t>(slot)]->SetName(name);
        std::snprintf(name, sizeof(name), "RiverManager::lavaNodes[%d]", slot);
        lavaNodes_[static_cast<std::size_t>(slot)] = new NiNode;
        lavaNodes_[static_cast<std::size_t>(slot)]->SetName(name);
    }
    return kWaterOk;
}

// A shader mode is refused while shaders are off, and the current mode then stays. The call makes
// no detail object, so detail_ can be null outside Classic and has to be tested before use.
void RiverManager::SetMode(WaterMode mode) {
    if (shadersEnabled_ || mode == Classic) mode_ = mode;
}

NiNode* RiverManager::RiverNode(int zoneSlot) const {
    return zoneSlot >= 0 && zoneSlot < kRiverZoneSlots ? riverNodes_[static_cast<std::size_t>(zoneSlot)].Get() : nullptr;
}

NiNode* RiverManager::LavaNode(int zoneSlot) const {
    return zoneSlot >= 0 && zoneSlot < kRiverZoneSlots ? lavaNodes_[static_cast<std::size_t>(zoneSlot)].Get() : nullptr;
}

// Gives the lowest unused index, or -1 when the table is full. It does not reserve the entry: two
// calls without EnterBody between them return the same index.
int RiverManager::FirstFreeEntry() const {
    for (int i = 0; i < kWaterBodyCount; ++i) {
        if (!bodies_[static_cast<std::size_t>(i)].inUse) return i;
    }
    return -1;
}

// Fills the first empty reference before growing the list, so the order of the list says nothing
// about the order in which bodies were added.
void RiverManager::ListGeometry(NiGeometry* geometry) {
    const auto empty = std::find_if(waterGeometries_.begin(), waterGeometries_.end(),
                                    [](const ObjectRef<NiGeometry>& g) { return !g; });
    if (empty != waterGeometries_.end()) {
        *empty = geometry;
    } else {
        waterGeometries_.emplace_back(geometry);
    }
}

// Marks the entry used and counts it, so it must run once per body; a second call would raise
// bodyCount_ and list the geometry again.
void RiverManager::EnterBody(WaterBody& body) {
    body.inUse = true;
    ++bodyCount_;
    if (body.geometry) ListGeometry(body.geometry);
}

void RiverManager::Update(float time) {
    if (mode_ == Reflective) {
        // The normal maps are handed out before the detail object updates, so the shaders take the
        // texture it held at the start of this call.
        RefreshDetailTextures();
        if (detail_) detail_->Update();
    }
    if (mode_ != Classic) {
        UpdateWakes(time);
        UpdateSplashes(time);
        UpdateLavaEffects(time);
    }
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetTime(time);
        if (body.waveShader) body.waveShader->SetTime(time);
        if (body.flowShader) body.flowShader->SetTime(time);
        if (body.bumpShader) body.bumpShader->SetTime(time);
        // The shaders above have their time by now, so leaving here skips only the reflection part
        // for this body.
        if (mode_ == Classic || reflectionTarget_ == nullptr) return;
        // The target is shared, so the tint is set again for each body before its texture is asked
        // for. The detail object is shared too and keeps the texture passed for the last body.
        reflectionTarget_->SetTintColour(body.baseColour);
        NiTexture* texture = reflectionTarget_->RenderTexture();
        if (body.reflectionShader) body.reflectionShader->SetReflectionTexture(texture);
        if (body.bumpShader) body.bumpShader->SetReflectionTexture(texture);
        if (detail_) detail_->SetReflectionTexture(texture);
    });
}

void RiverManager::UpdateZone(float time, int zoneSlot) {
    // The time is stored and lava effects are tried before the slot is checked, so both happen for
    // an invalid slot as well. The lava loop covers the bodies of all slots, not just this one.
    currentTime_ = time;
    if (mode_ != Classic) {
        ForEachInUse([&](WaterBody& body) {
            if (body.kind == Lava && body.geometry && !body.geometry->GetAppCulled()) SpawnLavaEffect(body, time);
        });
    }
    if (zoneSlot < 0 || zoneSlot >= kRiverZoneSlots) return;
    const auto slot = static_cast<std::size_t>(zoneSlot);
    // Each node is paired with its own stamp; river and lava nodes of a slot change independently,
    // and a shared stamp would hide a change in one of them.
    for (auto [node, stamp] : {std::pair{riverNodes_[slot].Get(), &riverStamps_[slot]}, std::pair{lavaNodes_[slot].Get(), &lavaStamps_[slot]}}) {
        if (node == nullptr) continue;
        RefreshSceneState(*node, *stamp);
        node->RunUpdate(time, true);
    }
}

// Compares a stamp of the node's present scene state with the one kept from the last refresh and
// does the costly gathering only when they differ. Code that alters the subtree needs no call
// here, as long as the change shows in the stamp.
void RiverManager::RefreshSceneState(NiNode& node, std::uint64_t& stamp) {
    const std::uint64_t now = SceneStateStamp(node);
    if (now == stamp) return;
    node.RefreshPropertyState();
    node.RefreshEffectState();
    stamp = now;
}

// Only the slot nodes have stamps. Any other parent, or null, gives null, and the callers then
// skip the stamp handling.
std::uint64_t* RiverManager::SlotStamp(const NiNode* node) {
    for (std::size_t slot = 0; node != nullptr && slot < riverNodes_.size(); ++slot) {
        if (riverNodes_[slot].Get() == node) return &riverStamps_[slot];
        if (lavaNodes_[slot].Get() == node) return &lavaStamps_[slot];
    }
    return nullptr;
}

void RiverManager::HangEffect(NiNode& parent, NiAVObject& object) {
    std::uint64_t* stamp = SlotStamp(&parent);
    // This must be tested before AddChild, which can change the stamp itself. If the node was up
    // to date, the new stamp is stored below and no full refresh follows. If it was already out of
    // date, the old stamp stays, so the next RefreshSceneState still sees the earlier change.
    const bool current = stamp != nullptr && *stamp == SceneStateStamp(parent);
    parent.AddChild(&object);
    object.RefreshPropertyState();
    object.RefreshEffectState();
    if (current) *stamp = SceneStateStamp(parent);
}

void RiverManager::UnhangEffect(NiNode* parent, NiAVObject* object) {
    if (parent == nullptr) return;
    std::uint64_t* stamp = SlotStamp(parent);
    // Same order as in HangEffect: compare first, remove, then store the new stamp only if the old
    // one matched. Storing it regardless would hide a change that still awaits its refresh.
    const bool current = stamp != nullptr && *stamp == SceneStateStamp(*parent);
    parent->RemoveChild(object);
    if (current) *stamp = SceneStateStamp(*parent);
}

// Tests each body's world bound against the camera's active frustum planes. A null camera skips
// that test and counts each body that is not hidden. Lava adds to the count but does not set
// anyWater.
int RiverManager::CountVisibleWater(NiCamera* camera, bool& anyWater) const {
    anyWater = false;
    int count = 0;
    for (const WaterBody& body : bodies_) {
        if (!body.inUse || !body.geometry || HiddenOnPath(body.geometry)) continue;
        bool inside = true;
        if (camera != nullptr) {
            std::uint32_t mask = camera->GetActivePlanes();
            for (std::uint32_t plane = 0; plane < NiCamera::MAX_PLANES && inside; ++plane) {
                // Only planes whose bit is set are tested: with a mask of 5, planes 0 and 2 are.
                if ((mask & (1u << plane)) == 0) continue;
                const int side = NiPlane::SphereSide(body.geometry->m_kWorldBound, camera->GetFrustumPlane(plane));
                // Side 2 of a single plane is enough to drop the body, and the loop condition then
                // ends the search.
                if (side == 2) inside = false;
                if (side == 1) mask &= ~(1u << plane);
            }
        }
        if (!inside) continue;
        ++count;
        if (body.kind != Lava) anyWater = true;
    }
    return count;
}

void RiverManager::FindNearestWaterCentre(NiVec3& out, const NiVec3& position) const {
    out = NiVec3{0.0f, 0.0f, 0.0f};
    // Starting at the reach instead of at infinity makes the limit part of the comparison: a
    // centre at 3999 is taken, one at exactly 4000 is not. The zero vector then stays, which a
    // caller cannot tell from a centre at the origin.
    float nearest = kCentreReach;
    for (const WaterBody& body : bodies_) {
        if (!body.inUse || !body.geometry) continue;
        const NiVec3& centre = body.geometry->m_kWorldBound.m_kCenter;
        const float distance = (centre - position).Length();
        if (distance < nearest) {
            nearest = distance;
            out = centre;
        }
    }
}

// Walks both banks of each body that has bank points, so added geometries without banks never
// answer. The position's z is ignored: a point 3 away in x and 4 in y is at distance 5 whatever
// its height.
void RiverManager::FindNearestBankPoint(NiVec3& out, const NiVec3& position) const {
    out = NiVec3{0.0f, 0.0f, 0.0f};
    bool found = false;
    float nearest = 0.0f;
    for (const WaterBody& body : bodies_) {
        if (!body.inUse || !body.geometry || body.bankPointCount == 0) continue;
        for (const auto* bank : {&body.left, &body.right}) {
            for (std::uint32_t i = 0; i < body.bankPointCount; ++i) {
                const BankPoint& point = (*bank)[i];
                const float dx = point.x - position.x;
                const float dy = point.y - position.y;
                const float distance = std::sqrt(dx * dx + dy * dy);
                // The found flag accepts the first point at any distance, as this search has no
                // reach. On a tie the earlier point stays.
                if (!found || distance < nearest) {
                    found = true;
                    nearest = distance;
                    // Bank points hold only x and y, so z comes from the body's stored height.
                    out = NiVec3{point.x, point.y, body.height};
                }
            }
        }
    }
}

// Changes the stored number only; the mesh is not moved. GetWaterHeight, FindNearestBankPoint and
// SetViewerPosition read the new value. An unused or out-of-range index is ignored.
void RiverManager::SetWaterHeight(int index, float height) {
    if (index >= 0 && index < kWaterBodyCount && bodies_[static_cast<std::size_t>(index)].inUse) {
        bodies_[static_cast<std::size_t>(index)].height = height;
    }
}

// A slot can hold several bodies at different heights; the one with the lowest table index
// answers. A result of 0 can mean no body or a real height of 0.
float RiverManager::GetWaterHeight(int zoneSlot) const {
    for (const WaterBody& body : bodies_) {
        if (body.inUse && body.zoneSlot == zoneSlot) return body.height;
    }
    return 0.0f;
}

void RiverManager::SetLightingFlag(bool flag) {
    lightingFlag_ = flag;
    // The property is made on the first call, whatever the flag, and the same object is kept
    // through later calls.
    if (!vertexColour_) {
        vertexColour_ = new NiVertexColorProperty;
        vertexColour_->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
        vertexColour_->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    }
}

void RiverManager::WarmUpDetail() {
    if (mode_ == Reflective && detail_) detail_->WarmUp();
}

void RiverManager::SetDetailDisplacementTexture(NiTexture* texture) {
    if (detail_) detail_->SetDisplacementTexture(texture);
}

void RiverManager::SetDetailDropTexture(NiTexture* texture) {
    if (detail_) detail_->SetPatchDropTexture(texture);
}

void RiverManager::SetDetailRainTexture(NiTexture* texture) {
    if (detail_) detail_->SetRainTexture(texture);
}

// The manager keeps no reference to the light, so the call reaches only bodies in use at that
// moment. The same holds for the directional and point lights below.
void RiverManager::SetAmbientLight(NiAmbientLight* light) {
    ForEachInUse([&](WaterBody& body) {
        if (body.waveShader) body.waveShader->SetAmbientLight(light);
    });
}

void RiverManager::SetDirectionalLight(NiDirectionalLight* light) {
    ForEachInUse([&](WaterBody& body) {
        if (body.waveShader) body.waveShader->SetDirectionalLight(light);
    });
}

void RiverManager::SetPointLight(NiPointLight* light) {
    ForEachInUse([&](WaterBody& body) {
        if (body.waveShader) body.waveShader->SetPointLight(light);
    });
}

void RiverManager::SetBumpTexture(NiTexture* texture) {
    bumpTexture_ = texture;
    ForEachInUse([&](WaterBody& body) {
        if (body.bumpShader) body.bumpShader->SetBumpTexture(texture);
    });
}

// Outside Classic, with a reflection target set, the next Update replaces this texture in the
// shaders and the detail object with the target's own.
void RiverManager::SetReflectionTexture(NiTexture* texture) {
    reflectionTexture_ = texture;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetReflectionTexture(texture);
        if (body.bumpShader) body.bumpShader->SetReflectionTexture(texture);
    });
    if (detail_) detail_->SetReflectionTexture(texture);
}

// The position is not stored, so it has to be sent again after a body is added.
void RiverManager::SetEyePosition(const NiVec3& position) {
    if (detail_) detail_->SetEyePosition(position);
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetThirdVector(position);
        if (body.waveShader) body.waveShader->SetViewDirection(position);
    });
}

void RiverManager::SetEyeHeightOffset(float value) {
    if (detail_) detail_->SetEyeHeightOffset(value);
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetEyeHeightOffset(value);
    });
}

void RiverManager::SetViewerPosition(float x, float y) {
    viewerX_ = x;
    viewerY_ = y;
    ForEachInUse([&](WaterBody& body) {
        if (!detail_ || detail_->PatchCount() == 0) return;
        // There is one first patch for all bodies. With three bodies in use it is aimed three
        // times and gets three ripples, and it ends at the height of the last body.
        detail_->Patch(0)->SetTarget(x, y, body.height);
        detail_->DropRipple(detail_->Patch(0));
    });
}

void RiverManager::SetSingleStep(bool flag) {
    if (detail_) detail_->SetSingleStep(flag);
}

// The flag is kept even without a detail object, so that Initialize can pass it on; the rain and
// drop numbers below are not kept.
void RiverManager::SetRainEnabled(bool flag) {
    rainEnabled_ = flag;
    if (detail_) detail_->SetRainEnabled(flag);
}

void RiverManager::SetRainChance(float value) {
    if (detail_) detail_->SetRainChance(value);
}
void RiverManager::SetRainStrengthMin(float value) {
    if (detail_) detail_->SetRainStrengthMin(value);
}
void RiverManager::SetRainStrengthMax(float value) {
    if (detail_) detail_->SetRainStrengthMax(value);
}
void RiverManager::SetDropChance(float value) {
    if (detail_) detail_->SetDropChance(value);
}
void RiverManager::SetDropStrengthMin(float value) {
    if (detail_) detail_->SetDropStrengthMin(value);
}
void RiverManager::SetDropStrengthMax(float value) {
    if (detail_) detail_->SetDropStrengthMax(value);
}

void RiverManager::SetDetailUpdateInterval(int milliseconds) {
    detailUpdateInterval_ = milliseconds;
    if (detail_) detail_->SetUpdateInterval(milliseconds);
}

void RiverManager::SetDisplayScale(float value) {
    displayScale_ = value;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetDisplayScale(value);
    });
    if (detail_) detail_->SetDisplayScale(value);
}

void RiverManager::SetOffsetScale(float value) {
    offsetScale_ = value;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetOffsetScale(value);
    });
    if (detail_) detail_->SetOffsetScale(value);
}

void RiverManager::SetSkyColour(const NiColor& colour) {
    skyColour_ = colour;
    ForEachInUse([&](WaterBody& body) {
        // The shaders take the sky colour under different names: the first vector of the
        // reflection shader is the tint of the bump shader. The fog colour below likewise goes to
        // the second vector and to the wave shader's stored vector.
        if (body.reflectionShader) body.reflectionShader->SetFirstVector(Vector(colour));
        if (body.bumpShader) body.bumpShader->SetTintColour(colour.r, colour.g, colour.b);
    });
    if (detail_) detail_->SetSkyColour(Vector(colour));
}

void RiverManager::SetFogColour(const NiColor& colour) {
    fogColour_ = colour;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetSecondVector(Vector(colour));
        if (body.waveShader) body.waveShader->SetStoredVector(Vector(colour));
    });
    if (detail_) detail_->SetFogColour(Vector(colour));
}

void RiverManager::SetFogStart(float value) {
    fogStart_ = value;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetFogStart(value);
        if (body.waveShader) body.waveShader->SetFogStart(value);
    });
    if (detail_) detail_->SetFogStart(value);
}

void RiverManager::SetFogEnd(float value) {
    fogEnd_ = value;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetFogEnd(value);
        if (body.waveShader) body.waveShader->SetFogEnd(value);
    });
    if (detail_) detail_->SetFogEnd(value);
}

void RiverManager::SetClampedFactor(float value) {
    // The limit is applied before storing, so the shaders, the detail object and ClampedFactor all
    // see the same value: 1.7 becomes 1.
    clampedFactor_ = std::clamp(value, 0.0f, 1.0f);
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetClampedFactor(clampedFactor_);
    });
    if (detail_) detail_->SetClampedFactor(clampedFactor_);
}

void RiverManager::SetNeighbourSpread(float value) {
    if (detail_) detail_->SetNeighbourSpread(value);
}
void RiverManager::SetDamping(float value) {
    if (detail_) detail_->SetDamping(value);
}
void RiverManager::SetDriftU(float value) {
    if (detail_) detail_->SetDriftU(value);
}
void RiverManager::SetDriftV(float value) {
    if (detail_) detail_->SetDriftV(value);
}
void RiverManager::SetRunning(bool flag) {
    if (detail_) detail_->SetRunning(flag);
}
void RiverManager::RequestReset() {
    if (detail_) detail_->RequestReset();
}
void RiverManager::DropRipple(WaterDetailPatch* patch) {
    if (detail_) detail_->DropRipple(patch);
}

void RiverManager::AddTintPolygon(NiCamera*) {
    if (tintPolygon_) return;
    tintPolygon_ = MakeRedTintPolygon(0.5f);
}

void RiverManager::RemoveTintPolygon(NiCamera* camera) {
    if (camera != nullptr && tintPolygon_) camera->RemoveScreenPolygon(tintPolygon_);
}

void RiverManager::RefreshDetailTextures() {
    // Without a detail object the texture is null, and the reflection shaders have their normal
    // map cleared rather than left as it was.
    NiTexture* texture = detail_ ? detail_->GetWaterTexture() : nullptr;
    ForEachInUse([&](WaterBody& body) {
        if (body.reflectionShader) body.reflectionShader->SetNormalMap(texture);
    });
}

void RiverManager::AddLavaEffectModel(NiAVObject* model) {
    if (model == nullptr) return;
    // Each model is listed once, which is why RemoveLavaEffectModel can stop at the first match.
    const bool listed = std::any_of(lavaEffectModels_.begin(), lavaEffectModels_.end(),
                                    [&](const ObjectRef<NiAVObject>& m) { return m.Get() == model; });
    if (!listed) lavaEffectModels_.emplace_back(model);
}

void RiverManager::RemoveLavaEffectModel(NiAVObject* model) {
    const auto found = std::find_if(lavaEffectModels_.begin(), lavaEffectModels_.end(),
                                    [&](const ObjectRef<NiAVObject>& m) { return m.Get() == model; });
    if (found != lavaEffectModels_.end()) lavaEffectModels_.erase(found);
}

// Later models move down by one: after removing index 1 of four, the model at 2 is found at 1. An
// index past the end does nothing.
void RiverManager::RemoveLavaEffectModelAt(std::size_t index) {
    if (index < lavaEffectModels_.size()) lavaEffectModels_.erase(lavaEffectModels_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RiverManager::SetLavaEffectChance(float value) { lavaEffectChance_ = std::clamp(value, 0.0f, 1.0f); }

// The map keeps ownership. The pointer survives the adding of other wakes, because each entry is
// allocated separately, but not the removal of its own entry.
const WakeEntry* RiverManager::Wake(int objectId) const {
    const auto found = wakes_.find(objectId);
    return found != wakes_.end() ? found->second.get() : nullptr;
}
