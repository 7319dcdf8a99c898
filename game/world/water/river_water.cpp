#include "game/world/water/river_water.h"

#include "engine/core/object/ni_class_info.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/setup/render_globals.h"
#include "game/state/settings/menu_options.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "util/folders/data_folders.h"
#include "util/text/file_names.h"

namespace {

constexpr int kWaterDataFolder = 17;
constexpr int kManagerSize = 256;
constexpr int kBumpDetailLevel = 2;
constexpr float kFootSplashLifetime = 0.33333334f;
constexpr float kLavaEffectLifetime = 3.967f;

// A texture of the data folder, or none when the file is not there.
ObjectRef<NiTexture> DataTexture(const char* name, bool mipMaps) {
    const std::string path = GetFolderPath(kWaterDataFolder, name);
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
    ObjectRef<NiNode> last;
    for (uint32_t i = 0; i < stream.GetTopCount(); ++i) {
        if (auto* node = NiDynamicCast<NiNode>(stream.GetTopObject(i))) last = node;
    }
    return last;
}

void LoadManagerTextures(RiverManager& manager) {
    const ObjectRef<NiTexture> base = DataTexture("lavabase.dds", true);
    const ObjectRef<NiTexture> detail = DataTexture("lavadetail.dds", true);
    const ObjectRef<NiTexture> glow = DataTexture("lavaglow.dds", true);
    manager.SetLavaTextures(base, detail, glow);
    if (ObjectRef<NiTexture> wake = DataTexture("water_wake.dds", true)) manager.SetWakeTexture(wake);
    if (ObjectRef<NiNode> splash = LoadLastNifNode("footsplash.nif")) manager.SetFootSplash(kFootSplashLifetime, splash);
    if (ObjectRef<NiNode> lava = LoadLastNifNode("lava1_sfx.nif")) {
        manager.SetLavaEffectLifetime(kLavaEffectLifetime);
        manager.AddLavaEffectModel(lava);
    }
    if (ObjectRef<NiNode> lava = LoadLastNifNode("lava2_sfx.nif")) manager.AddLavaEffectModel(lava);
}

int ReflectionSize(int choice) { return choice == 2 ? 512 : choice == 1 ? 256 : 128; }
int ReflectionInterval(int choice) { return choice == 1 ? 5 : choice == 2 ? 10 : 2; }

void CreateReflection(RiverWaterState& water, int waterKind) {
    water.reflection = std::make_unique<WaterReflection>();
    WaterReflection& reflection = *water.reflection;
    reflection.SetCamera(gspCamera);
    reflection.SetTextureSize(ReflectionSize(GetMenuOption(kMenuWater, kWaterReflectionQualityItem)));
    reflection.SetInterval(ReflectionInterval(GetMenuOption(kMenuWater, kWaterReflectionUpdateItem)));
    if (waterKind == 2) {
        reflection.SetIntervalOn(false);
    } else if (waterKind == 1) {
        reflection.SetIntervalOn(true);
    }
    reflection.SetSceneRoot(gspScene);
    water.manager->SetReflection(water.reflection.get());
}

}  // namespace

RiverWaterState& RiverWater() {
    static RiverWaterState state;
    return state;
}

float WaterClock() { return RiverWater().clock; }

void PassBumpTexture(RiverWaterState& water) {
    if (water.manager && water.manager->DetailLevel() == kBumpDetailLevel) water.manager->SetBumpTexture(water.bumpTexture);
}

void SetUpRiverManager() {
    RiverWaterState& water = RiverWater();
    water.clock = 0.0f;
    water.reflectionInstalled = false;
    if (gspRenderer) CreateRiverManager();
}

void CreateRiverManager() {
    RiverWaterState& water = RiverWater();
    water.manager = std::make_unique<RiverManager>();
    RiverManager& manager = *water.manager;
    manager.SetEnabled(true);
    LoadManagerTextures(manager);
    const int waterKind = GetMenuOption(kMenuWater, kWaterKindItem);
    if (manager.Initialise(kManagerSize, kManagerSize, waterKind) >= 0) {
        const ObjectRef<NiTexture> droplet = DataTexture("droplet1.bmp", false);
        if (ObjectRef<NiTexture> displacement = DataTexture("displacement1.bmp", false)) {
            manager.SetDisplacementTexture(displacement);
        }
        if (droplet) manager.SetDropletTexture(0, droplet);
        if (waterKind == 2) {
            const char* bump = FileExists(GetFolderPath(kWaterDataFolder, "bump3.tga"))
                                   ? GetFolderPath(kWaterDataFolder, "bump3.tga")
                                   : "zones\\textures\\bump3.tga";
            water.bumpTexture = NiSourceTexture::CreateFromFile(bump, NiTexturePrefs{});
        }
        if (droplet) manager.SetDropletTexture(1, droplet);
        CreateReflection(water, waterKind);
    }
    water.detailNode = new NiNode();
    water.detailNode->SetName("gspRiverDetailNode");
    water.profiler = std::make_unique<PerfTimerSet>();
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
        water.manager->BindSlotNodes(GetRiverNode(slot), GetLavaNode(slot), slot, zone != nullptr ? zone->originX : 0.0f,
                                     zone != nullptr ? zone->originY : 0.0f);
    }
}

void LoadRiverSectorFile(int slot, const char* path) {
    RiverWaterState& water = RiverWater();
    if (!water.manager) return;
    water.manager->ReadSector(slot, path);
    PassBumpTexture(water);
}

void LoadRiverSector(int slot, ArchiveEntryStream& sector) {
    RiverWaterState& water = RiverWater();
    if (!water.manager) return;
    water.manager->ReadSector(slot, sector);
    PassBumpTexture(water);
}

bool AreWaterSurfacesActive() {
    const RiverWaterState& water = RiverWater();
    return water.manager && WorldKind() == kTerrainWorld && water.manager->DetailLevel() != 0;
}

void AddWaterWake(int id, float x, float y, float z) {
    if (RiverManager* manager = RiverWater().manager.get()) manager->PlaceWake(id, NiVec3{x, y, z});
}

void RemoveWaterWake(int id) {
    if (RiverManager* manager = RiverWater().manager.get()) manager->RemoveWake(id);
}

void AddWaterSplash(float x, float y, float z) {
    if (RiverManager* manager = RiverWater().manager.get()) manager->AddFootSplash(NiVec3{x, y, z}, WaterClock());
}

void SetRainOnWater(float strength) {
    if (RiverManager* manager = RiverWater().manager.get()) manager->SetRain(strength != 0.0f, strength);
}

void FreeRiverManager() {
    RiverWaterState& water = RiverWater();
    if (water.detailNode && gspScene) gspScene->RemoveChild(water.detailNode);
    water.profiler.reset();
    water.manager.reset();
    if (water.reflection) water.reflection->ReleaseRenderTarget();
    water.reflection.reset();
    water.detailNode = nullptr;
    water.bumpTexture = nullptr;
    water.updateTimer = water.managerTimer = water.skymapTimer = -1;
}
