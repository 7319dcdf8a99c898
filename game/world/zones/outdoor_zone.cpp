/*
 * Builds one outdoor zone slot from its archives. BuildOutdoorZone gathers the pixel maps, the
 * sector settings and the border flags, hands them to the cell builders and last fills the slot's
 * grass buffers. The maps are checked against terrain.pcx and the sector is read before any cell
 * is built, because the builders get the maps and the water values through the same ZoneMapSet. If
 * the zone archive does not open, the failure is logged and the slot is left untouched.
 */
#include "game/world/zones/outdoor_zone.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/world/log_hooks.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cell_builder.h"
#include "game/world/zones/zone_maps.h"
#include "game/world/zones/zone_paths.h"
#include "game/world/zones/zone_set.h"
#include "util/archive/archive_file.h"
#include "util/csv/csv_reader.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"

namespace {

constexpr int kBorderRowFields = 9;
// The ring one cell deep around a square as wide as the world: four sides and four corners. A 3 by
// 3 square has 4 * 3 + 4 = 16 such cells.
constexpr int kMaxBorderFlags = 4 * kWorldCells + 4;
constexpr int kDefaultGrassMapSize = 512;
// Grass maps beyond this size are refused: their three buffers are N by N.
constexpr int kMaxGrassMapSize = 2048;
constexpr int kPaletteBytes = 768;

bool OpenArchive(ArchiveFile& archive, const std::string& path) {
    return archive.Open(path.c_str(), true);
}

// A map whose size differs from terrain.pcx cannot be read block by block
// with its stride: it is dropped.
void CheckMapSize(PcxImage& map, const PcxImage& terrain, const char* name) {
    // With either map absent there is nothing to compare, and the map stays as it is.
    if (map.IsLoaded() && terrain.IsLoaded() &&
        (map.Width() != terrain.Width() || map.Height() != terrain.Height())) {
        WorldDebugLog("*** Map [%s] is %dx%d but terrain.pcx is %dx%d: not used\n", name, map.Width(),
                      map.Height(), terrain.Width(), terrain.Height());
        map.Free();
    }
}

// The water kind of a river type by its first letter (the third letter "v"
// of an "l" type makes lava).
void WaterKindOf(const char* type, std::uint8_t& kind, std::uint8_t& lava) {
    // The start values also serve an empty type and letters without a case: those are plain
    // rivers.
    kind = kRiverKindRiver;
    lava = 0;
    switch (std::tolower(static_cast<unsigned char>(type[0]))) {
        case 'l':
            // Testing the second letter first keeps type[2] within the string: "lava" is lava,
            // "lake" and a lone "l" are lakes.
            if (type[1] != '\0' && std::tolower(static_cast<unsigned char>(type[2])) == 'v') {
                kind = kRiverKindLava;
                lava = 1;
            } else {
                kind = kRiverKindLake;
            }
            break;
        case 'o': kind = kRiverKindOcean; break;
        case 's': kind = kRiverKindSwamp; break;
        case 'd': kind = kRiverKindDeep; break;
        default: break;
    }
}

void ReadSector(MemoryStream& stream, ZoneSlot& slot, ZoneMapSet& maps) {
    IniReader reader(stream);
    reader.FindSection("terrain");
    reader.GetInt("scalefactor", &slot.scaleFactor, 8);
    reader.GetInt("offsetfactor", &slot.offsetFactor, 128);
    int ignoreUseTexture = 0;
    reader.GetInt("ignore_use_texture", &ignoreUseTexture, 0);
    if (CurrentWorldOptions().newerTerrain && ignoreUseTexture != 0) {
        slot.flipX = 0;
        slot.flipY = 0;
        slot.textureZone = 0;
    } else {
        reader.GetInt("flip_x", &slot.flipX, 0);
        reader.GetInt("flip_y", &slot.flipY, 0);
        reader.GetInt("use_texture", &slot.textureZone, 0);
    }
    // Comes after both branches, so a proxy zone's textures win over use_texture and over the 0
    // set above.
    if (slot.proxyZone != 0) {
        slot.textureZone = slot.proxyZone;
    }
    for (int w = 0; w < kWaterIndices; ++w) {
        char section[24];
        std::snprintf(section, sizeof(section), "river%02d", w);
        int height = 0;
        char type[64] = {};
        if (reader.FindSection(section)) {
            reader.GetInt("height", &height, 0);
            reader.GetString("type", type, sizeof(type), "");
        }
        // Written for every index even without a section, which gives height 0, the river kind and
        // no lava.
        maps.waterHeight[static_cast<std::size_t>(w)] = static_cast<std::uint16_t>(height);
        WaterKindOf(type, maps.waterKind[static_cast<std::size_t>(w)], maps.lava[static_cast<std::size_t>(w)]);
    }
}

int ReadBorderFlags(MemoryStream& stream, bool* flags, int capacity) {
    CsvReader reader(stream, 0);
    int count = 0;
    bool reported = false;
    while (reader.NextRow()) {
        char first[32];
        // The first field is read as text to spot comment rows, then turned into a number at field
        // 0; GetInt carries on from the second.
        if (!reader.GetString(first, sizeof(first), "") || first[0] == '#' || first[0] == '/' ||
            first[0] == ';') {
            continue;
        }
        for (int field = 0; field < kBorderRowFields; ++field) {
            const int value = field == 0 ? std::atoi(first) : reader.GetInt(0);
            // Rows are laid end to end, nine flags each, so their breaks mean nothing to the ring.
            // With a capacity of 16 the second row fills 9 to 15 and its last two values are
            // dropped, logged once.
            if (count < capacity) {
                flags[count++] = value != 0;
            } else if (!reported) {
                WorldDebugLog("*** borders.csv holds more than %d flags: the rest are ignored\n", capacity);
                reported = true;
            }
        }
    }
    return count;
}

// Reads a grass-style map of size by size into buffer[x][y]; a missing map
// leaves the buffer empty, which reads as zeros.
void FillGrassBuffer(std::vector<std::uint8_t>& buffer, int size, const PcxImage& map, int divisor) {
    if (!map.IsLoaded()) {
        buffer.clear();
        return;
    }
    buffer.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            // x is the major index: in a 512 map pixel (2, 5) goes to 2 * 512 + 5 = 1029. A
            // divisor of 10 turns 57 into 5.
            buffer[static_cast<std::size_t>(x) * static_cast<std::size_t>(size) + static_cast<std::size_t>(y)] =
                static_cast<std::uint8_t>(MapPixel(map, x, y) / divisor);
        }
    }
}

// The size also rules the density and shade buffers, so a missing or refused grass map still has
// to yield one.
int GrassMapSize(const PcxImage& grass, const char* name) {
    if (!grass.IsLoaded()) {
        return kDefaultGrassMapSize;
    }
    if (grass.Width() != grass.Height() || grass.Width() > kMaxGrassMapSize) {
        WorldDebugLog("*** Grass map [%s] is %dx%d: not used\n", name, grass.Width(), grass.Height());
        return kDefaultGrassMapSize;
    }
    return grass.Width();
}

void ReadGrassSet(ArchiveFile& zoneArchive, const char* grassName, const char* densityName,
                  std::vector<std::uint8_t>& grass, std::vector<std::uint8_t>& density, std::int32_t& size) {
    PcxImage grassMap;
    PcxImage densityMap;
    LoadZoneArchiveMap(zoneArchive, grassName, grassMap);
    size = GrassMapSize(grassMap, grassName);
    if (grassMap.IsLoaded() && grassMap.Width() != size) {
        grassMap.Free();
    }
    LoadZoneArchiveMap(zoneArchive, densityName, densityMap);
    FillGrassBuffer(grass, size, grassMap, 10);
    FillGrassBuffer(density, size, densityMap, 1);
}

void ReadGrassMaps(ArchiveFile& zoneArchive, ZoneSlot& slot) {
    ReadGrassSet(zoneArchive, "grassmap.pcx", "densemap.pcx", slot.grassMap, slot.densityMap, slot.grassMapSize);
    PcxImage shade;
    LoadZoneArchiveMap(zoneArchive, "shademap.pcx", shade, true);
    // Needs the size ReadGrassSet has just stored.
    FillGrassBuffer(slot.shadeMap, slot.grassMapSize, shade, 1);
    // Copied into the slot because the image holding the palette ends with this function.
    if (shade.Palette() != nullptr) {
        slot.shadePalette.assign(shade.Palette(), shade.Palette() + kPaletteBytes);
    }
    if (Zones().regionFlags.grassDefs == 2) {
        ReadGrassSet(zoneArchive, "grassmap1.pcx", "densemap1.pcx", slot.grassMap1, slot.densityMap1,
                     slot.grassMap1Size);
    }
}

}  // namespace

void BuildOutdoorZone(int slotIndex) {
    ZoneSlot& slot = Zones().set.slots[static_cast<std::size_t>(slotIndex)];
    ArchiveFile zoneArchive;
    const std::string zonePath = ZoneArchivePath(slot, "dat");
    if (!OpenArchive(zoneArchive, zonePath)) {
        WorldCriticalLog("*** Could not open \"%s\"\n", zonePath.c_str());
        return;
    }
    ArchiveFile deltaArchive;
    // LoadZoneMap is given this archive even when it was not opened, so it has to accept one
    // without entries.
    if (Zones().regionFlags.phousing != 0) {
        OpenArchive(deltaArchive, ZoneArchivePath(slot, "hdel"));
    }
    ZoneMapSet maps;
    LoadZoneMap("terrain.pcx", &deltaArchive, zoneArchive, maps.terrain);
    LoadZoneMap("offset.pcx", &deltaArchive, zoneArchive, maps.offset);
    LoadZoneMap("shadow.pcx", &deltaArchive, zoneArchive, maps.shadow);
    LoadZoneMap("water.pcx", &deltaArchive, zoneArchive, maps.water);
    ArchiveFile steepArchive;
    if (OpenArchive(steepArchive, ZoneArchivePath(slot, "st"))) {
        LoadZoneArchiveMap(steepArchive, "toosteep.pcx", maps.steep);
    }
    CheckMapSize(maps.offset, maps.terrain, "offset.pcx");
    CheckMapSize(maps.shadow, maps.terrain, "shadow.pcx");
    CheckMapSize(maps.water, maps.terrain, "water.pcx");
    CheckMapSize(maps.steep, maps.terrain, "toosteep.pcx");

    ArchiveFile csvArchive;
    const bool csvOpen = OpenArchive(csvArchive, ZoneArchivePath(slot, "csv"));
    // The csv archive takes precedence when it holds the entry; sector.dat and borders.csv are
    // chosen separately, so they may come from different archives.
    ArchiveFile& sectorSource = csvOpen && csvArchive.HasEntry("sector.dat") ? csvArchive : zoneArchive;
    {
        ArchiveEntryStream sector("sector.dat", &sectorSource);
        ReadSector(sector, slot, maps);
    }
    // Cleared at the start, so a short or empty borders.csv leaves the remaining flags false.
    bool borderFlags[kMaxBorderFlags] = {};
    // Also the capacity ReadBorderFlags checks against, so it must not exceed kMaxBorderFlags.
    const int ringSize = BorderRingSize(slot.width, slot.height);
    {
        ArchiveFile& borderSource = csvOpen && csvArchive.HasEntry("borders.csv") ? csvArchive : zoneArchive;
        ArchiveEntryStream borders("borders.csv", &borderSource);
        ReadBorderFlags(borders, borderFlags, ringSize);
    }

    WorldDebugLog("*** Making Patches\n");
    BuildZoneCells(slotIndex, maps);
    BuildZoneBorderCells(slotIndex, maps, borderFlags, ringSize);
    ReadGrassMaps(zoneArchive, slot);
}
