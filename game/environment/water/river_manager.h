#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"

class ArchiveEntryStream;
class NiCamera;
class NiGeometry;
class NiTexture;
class WaterReflection;

// The water bodies of the loaded zones: rivers, lakes and lava, their detail
// surfaces, wakes, foot splashes and rain rings.
// provisional: the full river manager builds the water meshes from the sector records, animates and draws them, and tests them against the camera
class RiverManager {
public:
    struct Surface {
        NiGeometry* geometry = nullptr;
        int kind = 0;
        float height = 0.0f;
    };

    // Negative on failure; keeps the water kind as the detail level while
    // enabled.
    int Initialise(int width, int height, int waterKind);
    void SetEnabled(bool on) { enabled_ = on; }
    int DetailLevel() const { return detailLevel_; }

    void SetLavaTextures(NiTexture* base, NiTexture* detail, NiTexture* glow);
    void SetWakeTexture(NiTexture* texture) { wakeTexture_ = texture; }
    void SetFootSplash(float lifetime, NiNode* model);
    void SetLavaEffectLifetime(float seconds) { lavaEffectLifetime_ = seconds; }
    // A model already held is ignored.
    void AddLavaEffectModel(NiNode* model);
    void SetDisplacementTexture(NiTexture* texture) { displacement_ = texture; }
    void SetDropletTexture(int index, NiTexture* texture);
    // Passed on to every surface.
    void SetBumpTexture(NiTexture* texture) { bump_ = texture; }
    void SetReflection(WaterReflection* reflection) { reflection_ = reflection; }

    // The surface's handle (1 and up).
    int RegisterSurface(NiGeometry* geometry, int kind);
    void SetSurfaceHeight(int handle, float height);
    // 0 for an unknown id.
    float SurfaceHeight(int id) const;
    int SurfaceCount() const { return static_cast<int>(surfaces_.size()); }

    // The river records of a slot's sector file (loose, or open from the
    // zone archive); false when none was read.
    bool ReadSector(int slot, const char* path);
    bool ReadSector(int slot, ArchiveEntryStream& sector);
    void BindSlotNodes(NiNode* rivers, NiNode* lava, int slot, float originX, float originY);

    // The number of surfaces in view; whether any of them needs the
    // reflection.
    int TestVisibility(const NiCamera* camera, bool* needsReflection) const;
    void SetFog(float nearSide, float farDistance, const NiColor& colour);
    void SetCameraPosition(const NiVec3& position) { cameraPosition_ = position; }
    void SetUnderwaterValue(int value) { underwaterValue_ = value; }
    int UnderwaterValue() const { return underwaterValue_; }
    void SetPlayerZonePosition(int x, int y);
    NiVec3 ReflectionViewPoint(const NiCamera* camera) const;
    void FirstFrame() { firstFrameDone_ = true; }
    void Update(float clock);
    void UpdateSlot(float clock, int slot);
    int UpdateCount() const { return updates_; }

    void PlaceWake(int id, const NiVec3& point) { wakes_[id] = point; }
    void RemoveWake(int id) { wakes_.erase(id); }
    const std::map<int, NiVec3>& Wakes() const { return wakes_; }
    void AddFootSplash(const NiVec3& point, float clock);
    int SplashCount() const { return static_cast<int>(splashes_.size()); }
    void SetRain(bool on, float strength);
    bool RainOn() const { return rainOn_; }
    float RainStrength() const { return rainStrength_; }

    // "RiverManager::detailMeshes".
    NiNode* DetailMeshes();

private:
    bool enabled_ = false;
    int detailLevel_ = 0;
    ObjectRef<NiTexture> lavaBase_, lavaDetail_, lavaGlow_, wakeTexture_, displacement_, droplets_[2], bump_;
    ObjectRef<NiNode> footSplash_;
    float footSplashLifetime_ = 0.0f;
    float lavaEffectLifetime_ = 0.0f;
    std::vector<ObjectRef<NiNode>> lavaEffects_;
    WaterReflection* reflection_ = nullptr;
    std::vector<Surface> surfaces_;
    NiVec3 cameraPosition_;
    int underwaterValue_ = 0;
    std::map<int, NiVec3> wakes_;
    std::vector<NiVec3> splashes_;
    bool rainOn_ = false;
    float rainStrength_ = 0.0f;
    int updates_ = 0;
    bool firstFrameDone_ = false;
    ObjectRef<NiNode> detailMeshes_;
};
