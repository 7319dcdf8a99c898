#include "game/environment/water/river_manager.h"

#include <algorithm>

#include "engine/render/geometry/ni_geometry.h"

int RiverManager::Initialise(int, int, int waterKind) {
    detailLevel_ = enabled_ ? waterKind : 0;
    return 0;
}

void RiverManager::SetLavaTextures(NiTexture* base, NiTexture* detail, NiTexture* glow) {
    if (base != nullptr) lavaBase_ = base;
    if (detail != nullptr) lavaDetail_ = detail;
    if (glow != nullptr) lavaGlow_ = glow;
}

void RiverManager::SetFootSplash(float lifetime, NiNode* model) {
    footSplashLifetime_ = lifetime;
    footSplash_ = model;
}

void RiverManager::AddLavaEffectModel(NiNode* model) {
    const auto held = std::find_if(lavaEffects_.begin(), lavaEffects_.end(),
                                   [&](const ObjectRef<NiNode>& m) { return m.Get() == model; });
    if (model != nullptr && held == lavaEffects_.end()) lavaEffects_.emplace_back(model);
}

void RiverManager::SetDropletTexture(int index, NiTexture* texture) {
    if (index >= 0 && index < 2) droplets_[index] = texture;
}

int RiverManager::RegisterSurface(NiGeometry* geometry, int kind) {
    surfaces_.push_back(Surface{geometry, kind, 0.0f});
    return static_cast<int>(surfaces_.size());
}

void RiverManager::SetSurfaceHeight(int handle, float height) {
    if (handle >= 1 && handle <= SurfaceCount()) surfaces_[static_cast<std::size_t>(handle - 1)].height = height;
}

float RiverManager::SurfaceHeight(int id) const {
    return id >= 1 && id <= SurfaceCount() ? surfaces_[static_cast<std::size_t>(id - 1)].height : 0.0f;
}

bool RiverManager::ReadSector(int, const char*) {
    // provisional: the full version reads the slot's "river%02d" sections and builds their water bodies
    return false;
}

bool RiverManager::ReadSector(int, ArchiveEntryStream&) {
    // provisional: the full version reads the slot's "river%02d" sections and builds their water bodies
    return false;
}

void RiverManager::BindSlotNodes(NiNode*, NiNode*, int, float, float) {
    // provisional: the full version hangs the slot's river and lava meshes under the two nodes
}

int RiverManager::TestVisibility(const NiCamera*, bool* needsReflection) const {
    // provisional: the full version culls the surfaces against the camera's frustum
    int visible = 0;
    for (const Surface& surface : surfaces_) {
        visible += surface.geometry == nullptr || !surface.geometry->GetAppCulled() ? 1 : 0;
    }
    *needsReflection = visible > 0;
    return visible;
}

void RiverManager::SetFog(float, float, const NiColor&) {
    // provisional: the full version fades the detail surfaces with the fog
}

void RiverManager::SetPlayerZonePosition(int, int) {
    // provisional: the full version centres the detail surfaces on the player
}

NiVec3 RiverManager::ReflectionViewPoint(const NiCamera*) const { return cameraPosition_; }

void RiverManager::Update(float) { ++updates_; }

void RiverManager::UpdateSlot(float, int) {
    // provisional: the full version animates the slot's water meshes and lava effects
}

void RiverManager::AddFootSplash(const NiVec3& point, float) { splashes_.push_back(point); }

void RiverManager::SetRain(bool on, float strength) {
    rainOn_ = on;
    if (on) rainStrength_ = strength;
}

NiNode* RiverManager::DetailMeshes() {
    if (!detailMeshes_) {
        detailMeshes_ = new NiNode();
        detailMeshes_->SetName("RiverManager::detailMeshes");
    }
    return detailMeshes_;
}
