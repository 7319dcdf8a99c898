/*
 * Builds and owns the layer sets of the layered terrain, one shader per tile. At world entry the
 * "textures.csv" of each loaded zone is parsed into layers that hold just names and parameters;
 * the files are found and loaded later, tile by tile, through LoadTileTextures. A zone has to be
 * registered before its tiles can be created, and a tile has to exist before it takes layers. The
 * tile shaders share one program set that belongs to the manager, so the manager must outlive
 * their use. If a zone's archive cannot be opened, the old terrain flag is set and the manager is
 * dropped.
 */
#include "game/world/terrain/textures/terrain_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "game/render/shaders/terrain/terrain_program_set.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "game/world/log_hooks.h"
#include "game/world/terrain/textures/cell_textures.h"
#include "game/world/terrain/textures/terrain_texture_file.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_paths.h"
#include "platform/file/file_system.h"
#include "util/archive/archive_file.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/stream/memory_stream.h"

namespace {

constexpr int kTextureFolder = 21;
constexpr int kNameSize = 260;
constexpr int kTilesPerSide = 8;

// Holds null until WldCreateTerrainTextures fills it and again after the world is freed, so
// callers of GetTerrainManager must expect null.
std::unique_ptr<TerrainManager>& Manager() {
    static std::unique_ptr<TerrainManager> manager;
    return manager;
}

bool EndsWithDds(const std::string& name) {
    // The size test keeps the pointer from starting before the string. Case is ignored, so
    // "rock.DDS" does not get a second extension.
    return name.size() >= 3 && strcasecmp(name.c_str() + name.size() - 3, "dds") == 0;
}

std::string Format(const char* format, const char* a, const char* b, const char* c = "") {
    // Longer results are cut at 511 characters. Formats with two placeholders ignore the third
    // argument, which is why it can default to an empty string.
    char out[512];
    std::snprintf(out, sizeof out, format, a, b, c);
    return out;
}

// The first existing file of a layer texture's candidates; empty when none.
std::string FindLayerTexture(const std::string& name, bool archiveTile, bool second) {
    const bool dds = EndsWithDds(name);
    const char* extension = dds ? "" : ".dds";
    // The order is the priority, as the first path that exists wins: "rock" is tried as
    // "marchfall/zones/TerrainTex/rock.dds" before any other place.
    std::vector<std::string> candidates = {Format("marchfall/zones/TerrainTex/%s%s", name.c_str(), extension),
                                           Format("zirodova/zones/TerrainTex/%s%s", name.c_str(), extension)};
    const std::string textures = GetFolderPath(kTextureFolder, "");
    if (second) {
        candidates.push_back(Format("%s%s%s", textures.c_str(), name.c_str(), extension));
    } else if (archiveTile) {
        candidates.push_back(Format("%s\\%s%s", textures.c_str(), name.c_str(), extension));
    } else {
        candidates.push_back(Format("tutorial/zones/TerrainTex/%s%s", name.c_str(), extension));
        // A name that already ends in "dds" is tried as it stands, as a path of its own; a bare
        // "rock" becomes "zones/TerrainTex/rock.dds".
        candidates.push_back(Format("%s%s%s", dds ? "" : "zones/TerrainTex/", name.c_str(), extension));
    }
    for (const std::string& candidate : candidates) {
        if (PathExists(candidate.c_str())) {
            return candidate;
        }
    }
    return {};
}

std::string TerrainArchiveName(int zone) {
    char name[16];
    // Three digits are a minimum width: zone 7 gives "ter007.mpk", zone 1234 gives "ter1234.mpk".
    std::snprintf(name, sizeof name, "ter%03d.mpk", zone);
    return name;
}

float ByteOf(unsigned colour, int shift) { return static_cast<float>((colour >> shift) & 0xff) / 255.0f; }

}  // namespace

std::int32_t& OldTerrainFlag() {
    static std::int32_t flag = 0;
    return flag;
}

// Level 2 draws with the 2.0 pixel programs, lower levels with the 1.1 ones.
int ProgramModeOf(int level) {
    return level >= 2 ? TerrainProgramSet::MODE_PS_2_0 : TerrainProgramSet::MODE_PS_1_1;
}

TerrainManager::TerrainManager() : m_pkPrograms(std::make_unique<TerrainProgramSet>()) {
    m_pkPrograms->SetMode(ProgramModeOf(m_iLevel));
}

TerrainManager::~TerrainManager() {
    // RemoveTile erases the tile it is given, so the list shrinks with each pass and the loop
    // ends. Going through it also makes the layers give their textures back, even if something
    // else still holds them.
    while (!m_kTiles.empty()) {
        const Tile& tile = *m_kTiles.back();
        RemoveTile(tile.zone, tile.x, tile.y);
    }
}

TerrainManager::Tile* TerrainManager::FindTile(int zone, int x, int y) const {
    for (const auto& tile : m_kTiles) {
        if (tile != nullptr && tile->zone == zone && tile->x == x && tile->y == y) {
            return tile.get();
        }
    }
    return nullptr;
}

bool TerrainManager::HasZone(int zone) const {
    return std::find(m_kZones.begin(), m_kZones.end(), zone) != m_kZones.end();
}

// Each read takes the next column, so the order of the reads is the layout of the table; moving
// one shifts every field after it. The arguments are the values used for missing fields. The zone
// is registered first because CreateTile refuses unknown zones.
std::int32_t TerrainManager::LoadLayerTable(int zone, CsvReader& reader) {
    AddZone(zone);
    while (reader.NextRow()) {
        const int x = reader.GetInt(0);
        const int y = reader.GetInt(0);
        char name[kNameSize];
        reader.GetString(name, sizeof name, "");
        if (name[0] == '\0' || std::strcmp(name, "(null)") == 0) {
            // A layer needs a texture; "(null)" names none, as an empty field does.
            continue;
        }
        if (x < 0 || x >= kTilesPerSide || y < 0 || y >= kTilesPerSide) {
            // Tiles are the zone's 8 x 8 cells; other rows are refused.
            continue;
        }
        ObjectRef<TerrainLayer> layer = new TerrainLayer();
        // The new slot has no texture yet, so this stores the name without loading a file.
        layer->SetTextureName(name, 1);
        layer->SetRotation(reader.GetFloat(0.0f));
        layer->SetOffsetU(reader.GetFloat(0.0f));
        layer->SetOffsetV(reader.GetFloat(0.0f));
        layer->SetScaleU(reader.GetFloat(1.0f));
        layer->SetScaleV(reader.GetFloat(1.0f));
        // Read into locals because the wrap column comes after these two; the setters may run in
        // any order, the reads may not.
        const int enabled = reader.GetInt(1);
        const int tiling = reader.GetInt(256);
        layer->SetWrap(reader.GetInt(1));
        layer->SetEnabled(enabled != 0 ? 1 : 0);
        layer->SetTiling(static_cast<std::uint32_t>(tiling));
        char second[kNameSize];
        reader.GetString(second, sizeof second, "");
        layer->SetSecondTextureName(second, 1);
        // Zero means no colour: the switch stays off and the layer keeps its default white.
        const auto colour = static_cast<unsigned>(reader.GetInt(0));
        layer->SetColourSwitch(colour != 0 ? 1 : 0);
        if (colour != 0) {
            // Red is the lowest byte. 0x00804020 gives red 32/255, green 64/255 and blue 128/255.
            layer->SetColour(ByteOf(colour, 0), ByteOf(colour, 8), ByteOf(colour, 16));
        }
        layer->SetValueA(reader.GetFloat(32.0f));
        layer->SetModeB(reader.GetInt(0));
        layer->SetValueC(reader.GetInt(16));
        // Does nothing when an earlier row already made the tile, so several rows can add layers
        // to the same one. Without a tile AddLayer would refuse the layer.
        CreateTile(zone, x, y);
        AddLayer(zone, x, y, layer);
    }
    return 0;
}

std::int32_t TerrainManager::LoadLayerTableFile(int zone, const char* path) {
    CsvReader reader(path, 1);
    if (!reader.IsOpen()) {
        return kTerrainFailure;
    }
    return LoadLayerTable(zone, reader);
}

std::int32_t TerrainManager::AddZone(int zone) {
    if (!HasZone(zone)) {
        m_kZones.push_back(zone);
    }
    return 0;
}

std::int32_t TerrainManager::RemoveZone(int zone) {
    // Tiles of the zone stay in the list: HasTile answers false from here on, while GetTileShader
    // and GetLayer still find them.
    m_kZones.erase(std::remove(m_kZones.begin(), m_kZones.end(), zone), m_kZones.end());
    return 0;
}

std::int32_t TerrainManager::CreateZoneTiles(int zone) {
    for (int y = 0; y < kTilesPerSide; ++y) {
        for (int x = 0; x < kTilesPerSide; ++x) {
            // CreateTile fails only for an unregistered zone, so a failure comes at the first
            // cell, before any tile is made.
            if (const std::int32_t result = CreateTile(zone, x, y); result != 0) {
                return result;
            }
        }
    }
    return 0;
}

std::int32_t TerrainManager::CreateTile(int zone, int x, int y) {
    if (!HasZone(zone)) {
        return kTerrainFailure;
    }
    if (FindTile(zone, x, y) == nullptr) {
        // The shader gets a bare pointer to the programs. The manager declares its program set
        // before the tile list, so the tiles are destroyed first.
        m_kTiles.push_back(std::make_unique<Tile>(Tile{zone, x, y, new TerrainShader(m_pkPrograms.get())}));
    }
    return 0;
}

std::int32_t TerrainManager::RemoveTile(int zone, int x, int y) {
    std::erase_if(m_kTiles, [&](const std::unique_ptr<Tile>& tile) {
        if (tile->zone != zone || tile->x != x || tile->y != y) {
            return false;
        }
        // Layers are reference counted and may outlive the tile, so their textures are released
        // here rather than left to the layer's destructor. Removing a tile that does not exist
        // still returns 0.
        for (const ObjectRef<TerrainLayer>& layer : tile->shader->m_kLayers) {
            layer->ReleaseTextures();
        }
        return true;
    });
    return 0;
}

std::int32_t TerrainManager::UnloadTileTextures(int zone, int x, int y) {
    Tile* tile = FindTile(zone, x, y);
    if (tile == nullptr) {
        return kTerrainBadArgument;
    }
    // The shader's passes were built with the textures about to go, so they are marked for
    // rebuilding. Second textures stay loaded.
    tile->shader->m_bPassesDirty = true;
    for (const ObjectRef<TerrainLayer>& layer : tile->shader->m_kLayers) {
        TerrainLayer::ReleaseTexture(layer->m_kTexture);
        TerrainLayer::ReleaseTexture(layer->m_kAlphaMap);
    }
    return 0;
}

std::int32_t TerrainManager::Init() {
    return CreateTerrainPrograms(*m_pkPrograms) ? 0 : kTerrainFailure;
}

std::int32_t TerrainManager::SetLevel(int level) {
    m_iLevel = level;
    // Every tile shader draws with this one set, so the change reaches all tiles without visiting
    // them.
    m_pkPrograms->SetMode(ProgramModeOf(level));
    return 0;
}

std::int32_t TerrainManager::AddLayer(int zone, int x, int y, TerrainLayer* layer) {
    Tile* tile = FindTile(zone, x, y);
    if (tile == nullptr || layer == nullptr) {
        return kTerrainBadArgument;
    }
    TerrainLayerSetAdd(layer, *tile->shader);
    return 0;
}

std::int32_t TerrainManager::LoadTileTextures(int zone, int x, int y, const char* source, bool archive, bool loose) {
    Tile* tile = FindTile(zone, x, y);
    if (tile == nullptr || source == nullptr) {
        return kTerrainBadArgument;
    }
    // Only empty slots are filled, so calling again for a loaded tile is cheap. After a failure
    // the layers already done keep their textures and a later call carries on from there.
    const std::vector<ObjectRef<TerrainLayer>>& layers = tile->shader->m_kLayers;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        TerrainLayer& layer = *layers[k];
        if (layer.m_kTexture.texture == nullptr) {
            const std::string file = FindLayerTexture(layer.m_kTexture.name, archive, false);
            if (file.empty()) {
                WorldCriticalLog("Terrain Error: Could not find TerrainManager texture [%s]", layer.m_kTexture.name.c_str());
                return kTerrainFailure;
            }
            TerrainLayer::LoadTexture(layer.m_kTexture, file.c_str(), 1, true);
        }
        // Second textures are loaded only for archive tiles, and one that cannot be found is
        // skipped instead of ending the work.
        if (archive && !layer.m_kSecond.name.empty() && layer.m_kSecond.texture == nullptr) {
            const std::string file = FindLayerTexture(layer.m_kSecond.name, true, true);
            if (!file.empty()) {
                TerrainLayer::LoadTexture(layer.m_kSecond, file.c_str(), 1, true);
            }
        }
        if (layer.m_kAlphaMap.texture == nullptr) {
            const bool packedInArchive = archive && !loose;
            const std::string name = TerrainAlphaMapName(source, x, y, static_cast<int>(k), packedInArchive);
            TerrainLayer::LoadTexture(layer.m_kAlphaMap, name.c_str(), packedInArchive ? 0 : 1, false);
        }
    }
    return 0;
}

std::int32_t TerrainManager::LoadTileTexturesFromArchive(int zone, int x, int y, const char* archivePath, bool loose) {
    return LoadTileTextures(zone, x, y, archivePath, true, loose);
}

std::int32_t TerrainManager::LoadTileTexturesFromFolder(int zone, int x, int y, const char* zoneFolder) {
    return LoadTileTextures(zone, x, y, zoneFolder, false, true);
}

bool TerrainManager::HasTile(int zone, int x, int y) const { return HasZone(zone) && FindTile(zone, x, y) != nullptr; }

TerrainShader* TerrainManager::GetTileShader(int zone, int x, int y) const {
    const Tile* tile = FindTile(zone, x, y);
    return tile != nullptr ? tile->shader.Get() : nullptr;
}

int TerrainManager::GetLayerCount(int zone, int x, int y) const {
    const Tile* tile = FindTile(zone, x, y);
    return tile == nullptr ? 0 : static_cast<int>(tile->shader->GetLayerCount());
}

TerrainLayer* TerrainManager::GetLayer(int zone, int x, int y, int k) const {
    const Tile* tile = FindTile(zone, x, y);
    // A negative index is refused before the cast, which would turn it into a huge unsigned one.
    return tile == nullptr || k < 0 ? nullptr : tile->shader->GetLayer(static_cast<std::uint32_t>(k));
}

std::string TerrainAlphaMapName(const char* source, int x, int y, int layer, bool archive) {
    char name[512];
    // The folder form adds no separator, so the source must end in one: "z/" with x 3, y 5 and
    // layer 7 gives "z/textures/patch0305-02.dds", as 7 / 3 is 2.
    std::snprintf(name, sizeof name, archive ? "archive://%s:patch%02d%02d-%02d.dds" : "%stextures/patch%02d%02d-%02d.dds",
                  source, x, y, layer / 3);
    return name;
}

TerrainManager* GetTerrainManager() { return Manager().get(); }

void WldCreateTerrainTextures() {
    if (OldTerrainFlag() != 0) {
        return;
    }
    Manager() = std::make_unique<TerrainManager>();
    // Called for its side effect, so that the cache exists before any layer does.
    TerrainTextureCache();
    Manager()->Init();
    for (int k = 0; k < kZoneSlots; ++k) {
        const ZoneSlot* slot = GetZoneSlot(k);
        if (slot == nullptr || slot->loaded == 0) {
            continue;
        }
        std::string path = AppendZonePath(*slot, "ter%03d.mpk", slot->zoneId);
        if (!PathExists(path.c_str())) {
            // The zone has no archive of its own and borrows that of its texture zone. The layers
            // are still filed under the slot's own zone number below.
            path = FormatZonePath(*slot, slot->textureZone) + TerrainArchiveName(slot->textureZone);
        }
        ArchiveFile archive;
        if (!archive.Open(path.c_str(), true)) {
            WorldCriticalLog("*** Could not open \"%s\"\n", path.c_str());
            // One archive that fails to open switches the whole world to the old terrain; zones
            // already read are thrown away with the manager.
            OldTerrainFlag() = 1;
            Manager().reset();
            return;
        }
        std::uint32_t size = 0;
        // An archive without the table is no error: its zone just gets no tiles. A table that is
        // present but empty or unreadable is logged, and the loop goes on.
        const std::uint8_t* data = archive.HasEntry("textures.csv") ? archive.ReadEntry("textures.csv", &size) : nullptr;
        if (data != nullptr && size > 0) {
            MemoryStream stream;
            stream.InitCopy(data, static_cast<std::int32_t>(size));
            CsvReader reader(stream, 1);
            Manager()->LoadLayerTable(slot->zoneId, reader);
        } else if (archive.HasEntry("textures.csv")) {
            WorldCriticalLog("*** Could not open \"textures.csv\" in (%s)\n", path.c_str());
        }
        // Comes after parsing, because the table's bytes were obtained from the archive.
        archive.Close();
    }
}

void WldFreeTerrainTextures() {
    // The slots let go of their tile shaders before the manager takes the programs away, and the
    // cache goes last so that the layers can still give their users back. With the flag set the
    // manager was not built or is already gone, but the cache may still exist.
    if (OldTerrainFlag() == 0) {
        ReleaseSlotTileShaders();
        Manager().reset();
    }
    FreeTerrainTextureCache();
}
