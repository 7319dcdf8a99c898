/*
 * Owns the river manager and what it draws with, from creation to release. SetUpRiverManager
 * starts the clock and, once there is a renderer, CreateRiverManager loads the textures and
 * models, initializes the manager and gives it a reflection target. BindRiverSlotNodes then hangs
 * the river and lava nodes of each zone slot under the scene roots, and the sector loaders fill
 * the slots. Everything is kept in the single state of RiverWater(), and the calls for wakes,
 * splashes and rain do nothing while it has no manager.
 */
#include "game/world/water/river_water.h"

#include "engine/core/object/ni_class_info.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shaders/water/embm_shader.h"
#include "game/state/settings/menu_options.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "util/folders/data_folders.h"
#include "util/stream/archive_entry_stream.h"
#include "util/text/file_names.h"

namespace {

constexpr int kWaterDataFolder = 17;
constexpr int kManagerSize = 256;
constexpr float kFootSplashLifetime = 0.33333334f;
constexpr float kLavaEffectLifetime = 3.967f;
constexpr unsigned kBumpLevels = 4;

// A texture of the data folder, or none when the file is not there.
ObjectRef<NiTexture> DataTexture(const char* name, bool mipMaps) {
    const std::string path = GetFolderPath(kWaterDataFolder, name);
    // A missing file gives null, which the callers test, so the manager simply does not receive
    // that texture.
    if (!FileExists(path.c_str())) return nullptr;
    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    prefs.m_eMipMapped = mipMaps ? NiTexturePrefs::MIPMAP_YES : NiTexturePrefs::MIPMAP_NO;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
    return NiSourceTexture::CreateFromFile(path.c_str(), prefs);
}

// The last top-level node of a NIF of the data folder, or none.
ObjectRef<NiNode> LoadLastNifNode(const char* name) {
    NiObjectStream stream;
    if (!stream.LoadFile(GetFolderPath(kWaterDataFolder, name))) return nullptr;
    // The counted reference keeps the chosen node alive after the stream is gone. Top-level
    // objects that are not nodes are passed over, and a file without any node gives null.
    ObjectRef<NiNode> last;
    for (uint32_t i = 0; i < stream.GetTopCount(); ++i) {
        if (auto* node = NiDynamicCast<NiNode>(stream.GetTopObject(i))) last = node;
    }
    return last;
}

// Each texture or model is optional and is handed over just when it was found; the two lifetimes
// are set in any case.
void LoadManagerTextures(RiverManager& manager) {
    if (ObjectRef<NiTexture> base = DataTexture("lavabase.dds", true)) manager.SetLavaBaseTexture(base);
    if (ObjectRef<NiTexture> detail = DataTexture("lavadetail.dds", true)) manager.SetLavaDetailTexture(detail);
    if (ObjectRef<NiTexture> glow = DataTexture("lavaglow.dds", true)) manager.SetLavaGlowTexture(glow);
    if (ObjectRef<NiTexture> wake = DataTexture("water_wake.dds", true)) manager.SetWakeTexture(wake);
    manager.SetSplashLifetime(kFootSplashLifetime);
    if (ObjectRef<NiNode> splash = LoadLastNifNode("footsplash.nif")) manager.SetSplashModel(splash);
    manager.SetLavaEffectLifetime(kLavaEffectLifetime);
    if (ObjectRef<NiNode> lava = LoadLastNifNode("lava1_sfx.nif")) manager.AddLavaEffectModel(lava);
    if (ObjectRef<NiNode> lava = LoadLastNifNode("lava2_sfx.nif")) manager.AddLavaEffectModel(lava);
}

// Choice 2 gives 512, 1 gives 256, and every other value, 0 included, gives 128.
int ReflectionSize(int choice) { return choice == 2 ? 512 : choice == 1 ? 256 : 128; }
// Choice 1 gives 5 and 2 gives 10; every other value gives 2, the shortest interval.
int ReflectionInterval(int choice) { return choice == 1 ? 5 : choice == 2 ? 10 : 2; }

void CreateReflection(RiverWaterState& water, WaterMode mode) {
    water.reflection = std::make_unique<ReflectionTarget>();
    ReflectionTarget& reflection = *water.reflection;
    reflection.SetViewCamera(Rendering().camera);
    reflection.SetTextureSize(static_cast<std::uint32_t>(ReflectionSize(GetMenuOption(kMenuWater, kWaterReflectionQualityItem))));
    reflection.SetIntervalLength(ReflectionInterval(GetMenuOption(kMenuWater, kWaterReflectionUpdateItem)));
    // Interval mode is on for every water mode except Nerewyn.
    reflection.SetIntervalMode(mode != Nerewyn);
    reflection.Initialize(Rendering().renderer);
    // The manager gets a plain pointer while the state keeps ownership, so the target must outlive
    // the manager's use of it.
    water.manager->SetReflectionTarget(water.reflection.get());
}

ObjectRef<NiTexture> BumpTexture() {
    const std::string path = GetFolderPath(kWaterDataFolder, "bump3.tga");
    ObjectRef<NiTexture> bump = BuildDuDvTexture(path.c_str(), kBumpLevels);
    // The data folder is tried first, then the path relative to the working directory. The result
    // is null when neither can be built.
    return bump ? bump : BuildDuDvTexture("zones\\textures\\bump3.tga", kBumpLevels);
}

}  // namespace

RiverWaterState& RiverWater() {
    static RiverWaterState state;
    return state;
}

float WaterClock() { return RiverWater().clock; }

// Both sector loaders call this after reading, so the texture is handed over again with each
// sector. Other modes than Nerewyn are left alone.
void PassBumpTexture(RiverWaterState& water) {
    if (water.manager && water.manager->Mode() == Nerewyn) water.manager->SetBumpTexture(water.bumpTexture);
}

void SetUpRiverManager() {
    RiverWaterState& water = RiverWater();
    water.clock = 0.0f;
    water.reflectionInstalled = false;
    // Without a renderer no manager is created, and the functions that test for one then return
    // early.
    if (Rendering().renderer) CreateRiverManager();
}

void CreateRiverManager() {
    RiverWaterState& water = RiverWater();
    water.manager = std::make_unique<RiverManager>(Rendering().renderer);
    RiverManager& manager = *water.manager;
    manager.SetShadersEnabled(true);
    LoadManagerTextures(manager);
    const auto mode = static_cast<WaterMode>(GetMenuOption(kMenuWater, kWaterKindItem));
    water.detailNode = new NiNode();
    water.detailNode->SetName("gspRiverDetailNode");
    // On failure the manager stays in place, but this call makes no reflection, bump texture or
    // timers. Code that uses those must test them separately, as a set manager does not prove they
    // exist.
    if (manager.Initialize(kManagerSize, kManagerSize, mode) != kWaterOk) return;
    if (ObjectRef<NiTexture> displacement = DataTexture("displacement1.bmp", false)) {
        manager.SetDetailDisplacementTexture(displacement);
    }
    if (ObjectRef<NiTexture> droplet = DataTexture("droplet1.bmp", false)) {
        manager.SetDetailRainTexture(droplet);
        manager.SetDetailDropTexture(droplet);
    }
    // From here the mode is read back from the initialized manager rather than taken from the menu
    // choice.
    if (manager.Mode() == Nerewyn) water.bumpTexture = BumpTexture();
    CreateReflection(water, manager.Mode());
    water.profiler = std::make_unique<PerfTimerSet>();
    // The timers are looked up only when Init returns 0.
    if (water.profiler->Init() == 0) {
        water.updateTimer = water.profiler->FindOrAdd("Update");
        water.managerTimer = water.profiler->FindOrAdd("Manager");
        water.skymapTimer = water.profiler->FindOrAdd("Skymap");
    }
}

void BindRiverSlotNodes() {
    RiverWaterState& water = RiverWater();
    if (!water.manager) return;
    for (int slot = 0; slot < kZoneSlots; ++slot) {
        const ZoneSlot* zone = GetZoneSlot(slot);
        const WorldOrigin& origin = CurrentWorldOrigin();
        // Node positions are relative to the world origin as it stands at this call: a zone at
        // 90000 with the origin at 80000 gives 10000. An empty slot counts as a zone at 0.
        const float x = (zone != nullptr ? zone->originX : 0.0f) - origin.x;
        const float y = (zone != nullptr ? zone->originY : 0.0f) - origin.y;
        const std::pair<NiNode*, NiNode*> pairs[] = {{GetRiverNode(slot), water.manager->RiverNode(slot)},
                                                     {GetLavaNode(slot), water.manager->LavaNode(slot)}};
        for (const auto& [root, node] : pairs) {
            if (root == nullptr || node == nullptr) continue;
            node->SetTranslation(x, y, 0.0f);
            root->AddChild(node);
            // Properties and effects are inherited from the parent, so they are refreshed after
            // the node is attached; the update then carries the new translation down to its
            // children.
            node->RefreshPropertyState();
            node->RefreshEffectState();
            node->RunUpdate(0.0f, true);
        }
    }
}

void LoadRiverSectorFile(int slot, const char* path) {
    RiverWaterState& water = RiverWater();
    if (!water.manager) return;
    water.manager->LoadRiverFile(slot, path, 0.0f, 0.0f);
    PassBumpTexture(water);
}

void LoadRiverSector(int slot, ArchiveEntryStream& sector) {
    RiverWaterState& water = RiverWater();
    // Without a manager the stream is left unread, and its position does not move.
    if (!water.manager) return;
    water.manager->ReadRivers(slot, sector, 0.0f, 0.0f);
    PassBumpTexture(water);
}

bool AreWaterSurfacesActive() {
    const RiverWaterState& water = RiverWater();
    // All three conditions are needed: Classic mode gives false even with a manager in a terrain
    // world.
    return water.manager && WorldKind() == kTerrainWorld && water.manager->Mode() != Classic;
}

// The same id must later be passed to RemoveWaterWake to end this object's wake.
void AddWaterWake(int id, float x, float y, float z) {
    if (RiverManager* manager = RiverWater().manager.get()) manager->SetObjectWake(id, NiVec3{x, y, z});
}

void RemoveWaterWake(int id) {
    if (RiverManager* manager = RiverWater().manager.get()) manager->ObjectLeftWater(id);
}

void AddWaterSplash(float x, float y, float z) {
    // The splash is stamped with the water clock, so its age has to be measured on that clock.
    if (RiverManager* manager = RiverWater().manager.get()) manager->AddFootSplash(NiVec3{x, y, z}, WaterClock());
}

void SetRainOnWater(float amount) {
    RiverManager* manager = RiverWater().manager.get();
    if (manager == nullptr) return;
    manager->SetRainEnabled(amount != 0.0f);
    // An amount of 0 switches the rain off and leaves the chance as last set; any other value
    // switches it on and replaces the chance.
    if (amount != 0.0f) manager->SetRainChance(amount);
}

// Can be called again or without a manager, since every step tests for what it needs.
void FreeRiverManager() {
    RiverWaterState& water = RiverWater();
    if (water.detailNode && Rendering().scene) Rendering().scene->RemoveChild(water.detailNode);
    water.profiler.reset();
    if (water.manager) {
        // The nodes are taken from their parents while the manager still exists, because it is the
        // manager that supplies them.
        for (int slot = 0; slot < kZoneSlots; ++slot) {
            for (NiNode* node : {water.manager->RiverNode(slot), water.manager->LavaNode(slot)}) {
                if (node != nullptr && node->GetParent() != nullptr) node->GetParent()->RemoveChild(node);
            }
        }
    }
    // The manager goes before the reflection target, to which it holds a plain pointer.
    water.manager.reset();
    water.reflection.reset();
    water.detailNode = nullptr;
    water.bumpTexture = nullptr;
    water.updateTimer = water.managerTimer = water.skymapTimer = -1;
}
