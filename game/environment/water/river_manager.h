#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/water/water_body.h"
#include "game/environment/water/water_effects.h"

class MemoryStream;
class NiAmbientLight;
class NiCamera;
class NiDirectionalLight;
class NiPointLight;
class NiScreenPolygon;
class ReflectionTarget;
class WaterDetail;
class WaterDetailPatch;

inline constexpr int kRiverZoneSlots = 20;
inline constexpr int kRiverSections = 15;

// Status codes of the water set-up.
inline constexpr std::int32_t kWaterOk = 0;
inline constexpr std::int32_t kWaterFail = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t kWaterOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);
inline constexpr std::int32_t kWaterInvalidArgument = static_cast<std::int32_t>(0x80070057u);

// Every water body of the loaded zones: the rivers, lakes and lava flows of
// the zones' river configuration and the water proxies the world registers.
// It keeps them in one table of 300 entries, hangs their meshes under one
// river and one lava node per zone slot, gives them the material of the
// water mode, feeds their shaders every frame, drives the water detail
// object and the wakes, foot splashes and lava effects, and answers where
// the water is.
class RiverManager {
public:
    explicit RiverManager(NiDX9Renderer* renderer);
    virtual ~RiverManager();
    RiverManager(const RiverManager&) = delete;
    RiverManager& operator=(const RiverManager&) = delete;

    // The size is not used. Classic unless shaders are enabled; outside
    // Classic the detail object is made and configured. 0, or out of memory.
    std::int32_t Initialize(int width, int height, WaterMode mode);
    void SetMode(WaterMode mode);
    WaterMode Mode() const { return mode_; }

    // An outside geometry as a water body: the entry index, or -1.
    int AddWaterGeometry(NiGeometry* geometry, WaterKind kind, bool isProxy);
    bool LoadRiverFile(int zoneSlot, const char* path, float originX, float originY);
    // The "river00".."river14" sections of one zone slot's configuration:
    // true when every section number was tried; false for an empty stream, a
    // full table or a body that failed to build (earlier bodies stay).
    bool ReadRivers(int zoneSlot, MemoryStream& stream, float originX, float originY);

    void Update(float time);
    void UpdateZone(float time, int zoneSlot);
    // The world bound centre of the nearest body within 4000 units, else 0.
    void FindNearestWaterCentre(NiVec3& out, const NiVec3& position) const;
    // The nearest bank point in two dimensions (configuration units) with
    // the body's height, else 0.
    void FindNearestBankPoint(NiVec3& out, const NiVec3& position) const;
    void SetWaterHeight(int index, float height);
    // The first in-use entry of the zone slot, else 0.
    float GetWaterHeight(int zoneSlot) const;
    void SetLightingFlag(bool flag);
    void SetShadersEnabled(bool flag) { shadersEnabled_ = flag; }
    void WarmUpDetail();
    void SetDetailDisplacementTexture(NiTexture* texture);
    void SetDetailDropTexture(NiTexture* texture);
    void SetDetailRainTexture(NiTexture* texture);
    void SetAmbientLight(NiAmbientLight* light);
    void SetDirectionalLight(NiDirectionalLight* light);
    void SetPointLight(NiPointLight* light);
    void SetLavaBaseTexture(NiTexture* texture) { lavaBase_ = texture; }
    void SetLavaDecalTexture(NiTexture* texture) { lavaDecal_ = texture; }
    void SetLavaDetailTexture(NiTexture* texture) { lavaDetail_ = texture; }
    void SetLavaGlowTexture(NiTexture* texture) { lavaGlow_ = texture; }
    void SetWakeTexture(NiTexture* texture) { wakeTexture_ = texture; }

    // Wakes, foot splashes and lava effects (water_effects.cpp).
    void SetObjectWake(int objectId, const NiVec3& position);
    void ObjectLeftWater(int objectId);
    void SetSplashModel(NiAVObject* model) { splashModel_ = model; }
    void SetSplashLifetime(float seconds) { splashLifetime_ = seconds; }
    void AddFootSplash(const NiVec3& position, float time);
    void AddLavaEffectModel(NiAVObject* model);
    void RemoveLavaEffectModel(NiAVObject* model);
    void RemoveLavaEffectModelAt(std::size_t index);
    void RemoveAllLavaEffectModels() { lavaEffectModels_.clear(); }
    // Kept within 0 to 1.
    void SetLavaEffectChance(float value);
    void SetLavaEffectLifetime(float seconds) { lavaEffectLifetime_ = seconds; }

    void SetBumpTexture(NiTexture* texture);
    void SetReflectionTexture(NiTexture* texture);
    void SetEyePosition(const NiVec3& position);
    void SetEyeHeightOffset(float value);
    // Stores the point; each in-use entry aims the first detail patch there
    // and drops a ripple on it.
    void SetViewerPosition(float x, float y);
    void SetSingleStep(bool flag);
    void SetRainEnabled(bool flag);
    void SetRainChance(float value);
    void SetRainStrengthMin(float value);
    void SetRainStrengthMax(float value);
    void SetDropChance(float value);
    void SetDropStrengthMin(float value);
    void SetDropStrengthMax(float value);
    void SetDetailUpdateInterval(int milliseconds);
    void SetDisplayScale(float value);
    void SetOffsetScale(float value);
    void SetSkyColour(const NiColor& colour);
    const NiColor& SkyColour() const { return skyColour_; }
    void SetFogColour(const NiColor& colour);
    void SetFogStart(float value);
    void SetFogEnd(float value);
    // Kept within 0 to 1.
    void SetClampedFactor(float value);
    void SetNeighbourSpread(float value);
    void SetDamping(float value);
    void SetDriftU(float value);
    void SetDriftV(float value);
    void SetRunning(bool flag);
    void RequestReset();
    void DropRipple(WaterDetailPatch* patch);
    void SetReflectionTarget(ReflectionTarget* target) { reflectionTarget_ = target; }
    void AddTintPolygon(NiCamera* camera);
    void RemoveTintPolygon(NiCamera* camera);
    // Every reflection shader takes the detail object's water texture as its
    // normal map.
    void RefreshDetailTextures();
    void UpdateLavaEffects(float time);
    void UpdateWakes(float time);
    void UpdateSplashes(float time);

    // The bodies in view; anyWater is set when one of them is not lava.
    int CountVisibleWater(NiCamera* camera, bool& anyWater) const;
    // The entry whose geometry lies straight below the point, or null.
    WaterBody* FindWaterBodyBelow(const NiVec3& position);
    void SpawnLavaEffect(WaterBody& body, float time);

    // The builders of the configured bodies (river_bodies.cpp) and the
    // material of every body (water_material.cpp): 0 or a failure code.
    std::int32_t BuildBankMesh(WaterBody& body);
    std::int32_t BuildRiverBody(WaterBody& body);
    std::int32_t BuildLakeBody(WaterBody& body);
    std::int32_t BuildLavaBody(WaterBody& body);
    std::int32_t ApplyWaterMaterial(WaterBody& body, bool zWrite, bool isConfigured);

    const WaterBody& Body(int index) const { return bodies_[static_cast<std::size_t>(index)]; }
    WaterBody& Body(int index) { return bodies_[static_cast<std::size_t>(index)]; }
    int BodyCount() const { return bodyCount_; }
    NiNode* RiverNode(int zoneSlot) const;
    NiNode* LavaNode(int zoneSlot) const;
    NiNode* DetailMeshesNode() const { return detailMeshesNode_; }
    WaterDetail* Detail() const { return detail_.get(); }
    ReflectionTarget* Target() const { return reflectionTarget_; }
    float CurrentTime() const { return currentTime_; }
    float Scale() const { return scale_; }
    float DisplayScale() const { return displayScale_; }
    float ClampedFactor() const { return clampedFactor_; }
    float LavaEffectChance() const { return lavaEffectChance_; }
    const std::vector<ObjectRef<NiAVObject>>& LavaEffectModels() const { return lavaEffectModels_; }
    const std::vector<ObjectRef<NiGeometry>>& WaterGeometries() const { return waterGeometries_; }
    std::size_t WakeCount() const { return wakes_.size(); }
    const WakeEntry* Wake(int objectId) const;
    const std::vector<SplashEntry>& Splashes() const { return splashes_; }
    const std::vector<LavaEffectEntry>& LavaEffects() const { return lavaEffects_; }
    bool RainEnabled() const { return rainEnabled_; }
    NiRenderer* Renderer() const { return renderer_; }

private:
    int FirstFreeEntry() const;
    void ListGeometry(NiGeometry* geometry);
    void EnterBody(WaterBody& body);
    void ConfigureDetail();
    void CreateWake(WaterBody& body, WakeEntry& entry);
    bool BuildWakeRoot(WakeEntry& entry);
    void DestroyWake(WakeEntry& entry);
    template <typename Visit> void ForEachInUse(Visit visit);
    ObjectRef<NiTexturingProperty> CachedTexturing(const std::string& path);
    std::int32_t ApplyLavaMaterial(WaterBody& body);
    std::int32_t ApplyModeMaterial(WaterBody& body, bool isConfigured);
    void ApplyConstantAlpha(WaterBody& body);
    // Refreshes the node's property and effect state unless nothing they are
    // gathered from changed since the last refresh.
    static void RefreshSceneState(NiNode& node, std::uint64_t& stamp);
    // The stamp kept for a slot's river or lava node, else null.
    std::uint64_t* SlotStamp(const NiNode* node);
    // Hangs a wake, splash or lava effect under its parent and gathers its
    // property and effect state there. Nothing else under the parent changes,
    // so a slot node that was up to date stays so without a refresh.
    void HangEffect(NiNode& parent, NiAVObject& object);
    // Takes a wake, splash or lava effect off its parent, likewise.
    void UnhangEffect(NiNode* parent, NiAVObject* object);

    WaterMode mode_ = Classic;
    ObjectRef<NiNode> detailMeshesNode_;
    float currentTime_ = 0.0f;
    std::unique_ptr<NiRayPicker> picker_;
    std::vector<ObjectRef<NiGeometry>> waterGeometries_;
    ObjectRef<NiDX9Renderer> renderer_;
    std::unique_ptr<WaterDetail> detail_;
    ObjectRef<NiTexture> lavaBase_, lavaDecal_, lavaDetail_, lavaGlow_, reflectionTexture_, bumpTexture_, wakeTexture_;
    std::unordered_map<std::string, ObjectRef<NiTexturingProperty>> textureCache_;
    std::unordered_map<int, std::unique_ptr<WakeEntry>> wakes_;
    ObjectRef<NiAVObject> splashModel_;
    float splashLifetime_ = 5.0f;
    std::vector<SplashEntry> splashes_;
    std::vector<ObjectRef<NiAVObject>> lavaEffectModels_;
    float lavaEffectChance_ = 0.1f;
    float lavaEffectLifetime_ = 5.0f;
    std::vector<LavaEffectEntry> lavaEffects_;
    ReflectionTarget* reflectionTarget_ = nullptr;
    float viewerX_ = 0.0f, viewerY_ = 0.0f;
    bool rainEnabled_ = false;
    int detailUpdateInterval_ = 40;
    float displayScale_ = 0.8f;
    float offsetScale_ = 0.1f;
    float scale_ = 256.0f;
    float clampedFactor_ = 0.5f;
    NiColor skyColour_{0.0f, 0.0f, 0.0f};
    NiColor fogColour_{0.5f, 0.5f, 0.5f};
    float fogStart_ = 0.0f;
    float fogEnd_ = 10.0f;
    bool lightingFlag_ = false;
    ObjectRef<NiVertexColorProperty> vertexColour_;
    bool shadersEnabled_ = false;
    int bodyCount_ = 0;
    std::array<WaterBody, kWaterBodyCount> bodies_;
    std::array<ObjectRef<NiNode>, kRiverZoneSlots> riverNodes_;
    std::array<ObjectRef<NiNode>, kRiverZoneSlots> lavaNodes_;
    // The scene state stamps of the slots' river and lava nodes at their last
    // property and effect refresh (0: never refreshed).
    std::array<std::uint64_t, kRiverZoneSlots> riverStamps_{};
    std::array<std::uint64_t, kRiverZoneSlots> lavaStamps_{};
    ObjectRef<NiScreenPolygon> tintPolygon_;
};
