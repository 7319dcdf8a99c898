/*
 * Finds, loads and keeps the textures for the cell bound to each terrain slot. LoadLODTextures has
 * two paths: far mode builds a near and a far texturing property around one colour texture, and
 * near mode asks the TerrainManager to load the layered textures of the cell's tile. The results
 * stay in the static CellTextures, from which the getters hand them out by slot.
 * ReleaseZoneMeshTextures undoes a slot's load and needs the slot's record to still name its cell,
 * while FreeCellTextures drops everything.
 */
#include "game/world/terrain/textures/cell_textures.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "game/world/log_hooks.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "game/world/terrain/textures/terrain_texture_file.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_paths.h"
#include "platform/file/file_system.h"
#include "util/archive/archive_file.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

constexpr std::uint32_t kApplyMode = 2;

// Properties and shaders are indexed by terrain slot, but snow is indexed by zone slot, so all
// cells of a zone share one snow map. The detail texture is shared by all slots.
struct CellTextures {
    std::array<ObjectRef<NiTexturingProperty>, kTerrainSlots> nearProperties;
    std::array<ObjectRef<NiTexturingProperty>, kTerrainSlots> farProperties;
    ObjectRef<NiTexture> detail;
    std::array<ObjectRef<NiTexture>, kZoneSlots> snow;
    std::array<ObjectRef<TerrainShader>, kTerrainSlots> tileShaders;
};

CellTextures& Textures() {
    static CellTextures textures;
    return textures;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kTerrainSlots; }

// The zone whose cell textures a cell shows.
int TextureZoneOf(const ZoneSlot& zone, const ZoneCell& cell) {
    // The cell's own setting wins, then the zone's, then the zone's id; 0 means not set.
    if (cell.textureZone != 0) {
        return cell.textureZone;
    }
    return zone.textureZone != 0 ? zone.textureZone : zone.zoneId;
}

// A texture zone's archive of a kind ("tex", "lod", "ter") in its folder.
std::string TextureArchive(const ZoneSlot& zone, const ZoneCell& cell, const char* kind) {
    char name[16];
    // Kind "tex" and zone 7 give "tex007.mpk".
    std::snprintf(name, sizeof name, "%s%03d.mpk", kind, TextureZoneOf(zone, cell));
    return FormatZonePath(zone, TextureZoneOf(zone, cell)) + name;
}

bool ForceLodTextures() {
    int value = 0;
    IniGetInt(UserSettingsPath().c_str(), "main", "forcelodtextures", &value, 0, 0);
    return value != 0;
}

// The "archive://" name of the first of two entries the archive holds (the
// ".dds" one, else the ".bmp" one).
std::string CellTextureName(const std::string& archivePath, const char* dds, const char* bmp) {
    ArchiveFile archive;
    // The ".bmp" name is also the answer when the archive cannot be opened, so a returned name
    // does not prove that the entry exists.
    const char* entry = archive.Open(archivePath.c_str(), true) && archive.HasEntry(dds) ? dds : bmp;
    return "archive://" + archivePath + ":" + entry;
}

// Chooses the colour texture for the whole cell. The "tex" archive is used only for cells without
// layered textures, when the setting does not force LOD textures and the archive exists; otherwise
// the "lod" archive is used.
std::string FarTextureName(const ZoneSlot& zone, const ZoneCell& cell, bool layered) {
    char dds[32];
    char bmp[32];
    const std::string tex = TextureArchive(zone, cell, "tex");
    if (!layered && !ForceLodTextures() && PathExists(tex.c_str())) {
        std::snprintf(dds, sizeof dds, "tex%02d-%02d.dds", cell.localX, cell.localY);
        std::snprintf(bmp, sizeof bmp, "tex%02d-%02d.bmp", cell.localX, cell.localY);
        return CellTextureName(tex, dds, bmp);
    }
    std::snprintf(dds, sizeof dds, "lod%02d-%02d.dds", cell.localX, cell.localY);
    // In the "lod" archive the fallback name depends on the cell: local cell 3,12 tries
    // "lod03-12.dds" and then "lod03-12.bmp" if layered, "tex03-12.bmp" if not.
    std::snprintf(bmp, sizeof bmp, layered ? "lod%02d-%02d.bmp" : "tex%02d-%02d.bmp", cell.localX, cell.localY);
    return CellTextureName(TextureArchive(zone, cell, "lod"), dds, bmp);
}

// "zones/" and the region's detail map ("d00.bmp" before the region named one).
std::string DetailMapPath() {
    const char* name = RegionFeatures().detailMap;
    return std::string("zones/") + (name[0] != '\0' ? name : kDefaultDetailMap);
}

// The set number picks the texture coordinates: 0 for colour, 1 for detail and 2 for snow.
NiTextureSlot* MapOf(NiTexture* texture, std::uint32_t set, std::uint32_t clamp) {
    return new NiTextureSlot(texture, set, clamp, NiTextureSlot::FILTER_TRILERP);
}

// Loads the layered textures of a cell's tile from the "ter" archive, or from loose files when
// that archive cannot be opened. An archive that opens but fails to load does not lead to the
// folders.
int LoadNearTextures(int slot, const ZoneSlot& zone, const ZoneCell& cell) {
    TerrainManager* manager = GetTerrainManager();
    if (manager == nullptr) {
        return 0;
    }
    Textures().tileShaders[slot] = manager->GetTileShader(zone.zoneId, cell.localX, cell.localY);
    const std::string path = TextureArchive(zone, cell, "ter");
    ArchiveFile archive;
    if (archive.Open(path.c_str(), true)) {
        // Opened only to see whether it can be; the manager gets the path and reads the archive
        // itself.
        archive.Close();
        if (manager->LoadTileTexturesFromArchive(zone.zoneId, cell.localX, cell.localY, path.c_str(), false) >= 0) {
            return 1;
        }
    } else {
        WorldCriticalLog("*** Could not open \"%s\"\n", path.c_str());
        // Tries the zone's own folder first, then the folder of its texture zone. A result of 0 or
        // more counts as loaded.
        for (const std::string& folder : {FormatZonePath(zone, 0), FormatZonePath(zone, TextureZoneOf(zone, cell))}) {
            if (manager->LoadTileTexturesFromFolder(zone.zoneId, cell.localX, cell.localY, folder.c_str()) >= 0) {
                return 1;
            }
        }
    }
    WorldCriticalLog("LoadLODTextures: Cannot load the textures for zone %d patch %d %d!\n", zone.zoneId, cell.localX,
                cell.localY);
    return 0;
}

}  // namespace

int LoadLODTextures(int slot, int cellX, int cellY, int mode) {
    if (!ValidSlot(slot)) {
        return 0;
    }
    CellTextures& textures = Textures();
    // Cleared in both modes, but only far mode builds a new one, so after a near load
    // GetNearTexturingProperty returns null.
    textures.nearProperties[slot] = nullptr;
    const ZoneCell* cell = GetZoneCell(cellX, cellY);
    const int zoneIndex = GetCellZoneSlot(cellX, cellY);
    const ZoneSlot* zone = GetZoneSlot(zoneIndex);
    if (cell == nullptr || zone == nullptr) {
        return 0;
    }
    const TerrainManager* manager = GetTerrainManager();
    // Layered textures need the newer terrain, a manager and a tile for this cell; if one is
    // missing, the cell is treated as plain.
    const bool tile = OldTerrainFlag() == 0 && manager != nullptr && manager->HasTile(zone->zoneId, cell->localX, cell->localY);
    if (mode == kNearTextures) {
        // A cell without a tile has nothing to load in near mode, which counts as success.
        return tile ? LoadNearTextures(slot, *zone, *cell) : 1;
    }
    ObjectRef<NiTexture> colour = LoadTerrainTexture(FarTextureName(*zone, *cell, tile).c_str(), false);
    // Both properties are created even when the colour texture failed to load; they then have no
    // base map.
    textures.nearProperties[slot] = new NiTexturingProperty();
    textures.farProperties[slot] = new NiTexturingProperty();
    NiTexturingProperty* both[2] = {textures.nearProperties[slot], textures.farProperties[slot]};
    for (NiTexturingProperty* property : both) {
        if (colour != nullptr) {
            property->SetBaseMap(MapOf(colour, 0, NiTextureSlot::CLAMP_S_CLAMP_T));
        }
    }
    // Loaded once and reused until FreeCellTextures. A failed load leaves it null and is tried
    // again with the next far load.
    if (textures.detail == nullptr) {
        textures.detail = LoadTerrainTexture(DetailMapPath().c_str(), true);
    }
    if (textures.detail != nullptr) {
        // Wrapped so that it can repeat across the cell, and set only on the near property.
        textures.nearProperties[slot]->SetMap2(MapOf(textures.detail, 1, NiTextureSlot::WRAP_S_WRAP_T));
    }
    // Snow is added only to cells without a tile. The index check protects the snow array, which
    // has kZoneSlots entries.
    if (!tile && zoneIndex >= 0 && zoneIndex < kZoneSlots) {
        const std::string data = AppendZonePath(*zone, "dat%03d.mpk", zone->DataZone());
        ArchiveFile archive;
        if (archive.Open(data.c_str(), true) && archive.HasEntry("snowmap.tga")) {
            archive.Close();
            // The first cell of a zone loads the map and later cells reuse it.
            if (textures.snow[zoneIndex] == nullptr) {
                textures.snow[zoneIndex] = LoadTerrainTexture(("archive://" + data + ":snowmap.tga").c_str(), false);
            }
            for (NiTexturingProperty* property : both) {
                property->SetDecalMap(0, MapOf(textures.snow[zoneIndex], 2, NiTextureSlot::CLAMP_S_CLAMP_T));
            }
        }
    }
    for (NiTexturingProperty* property : both) {
        property->SetApplyMode(kApplyMode);
        property->SetBaseClampMode(NiTextureSlot::CLAMP_S_CLAMP_T);
        property->SetBaseFilterMode(NiTextureSlot::FILTER_TRILERP);
    }
    return 1;
}

int ReleaseZoneMeshTextures(int slot) {
    if (!ValidSlot(slot)) {
        return 1;
    }
    // Takes the property off the mesh first, so the mesh no longer shows textures that are about
    // to go.
    if (NiTriShape* mesh = GetZoneMesh(slot)) {
        mesh->TakeProperty(NiProperty::TEXTURING);
    }
    const TerrainZoneRecord* record = GetTerrainZoneRecord(slot);
    TerrainManager* manager = GetTerrainManager();
    // Without a terrain world there is no record, so cell and zone are null and the unload is
    // skipped.
    const ZoneCell* cell = record == nullptr ? nullptr : GetZoneCell(record->cellX, record->cellY);
    const ZoneSlot* zone = record == nullptr ? nullptr : GetZoneSlot(GetCellZoneSlot(record->cellX, record->cellY));
    // Repeats the tile test of LoadLODTextures, so the manager is asked only about cells that have
    // layered textures.
    if (OldTerrainFlag() == 0 && manager != nullptr && cell != nullptr && zone != nullptr &&
        manager->HasTile(zone->zoneId, cell->localX, cell->localY)) {
        manager->UnloadTileTextures(zone->zoneId, cell->localX, cell->localY);
    }
    // The slot's tile shader stays; it changes with the next near load, ReleaseSlotTileShaders or
    // FreeCellTextures.
    Textures().nearProperties[slot] = nullptr;
    Textures().farProperties[slot] = nullptr;
    return 1;
}

TerrainShader* GetSlotTileShader(int slot) {
    return ValidSlot(slot) ? Textures().tileShaders[slot].Get() : nullptr;
}

void ReleaseSlotTileShaders() {
    for (ObjectRef<TerrainShader>& shader : Textures().tileShaders) {
        shader = nullptr;
    }
}

NiTexturingProperty* GetFarTexturingProperty(int slot) {
    return ValidSlot(slot) ? Textures().farProperties[slot].Get() : nullptr;
}

NiTexturingProperty* GetNearTexturingProperty(int slot) {
    return ValidSlot(slot) ? Textures().nearProperties[slot].Get() : nullptr;
}

// Assigning an empty object also drops the tile shaders. The next far load then reads the detail
// map again, using the region features set at that time.
void FreeCellTextures() { Textures() = CellTextures{}; }
