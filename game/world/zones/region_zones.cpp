/*
 * Reads zones.dat and turns the enabled zones of one region into filled zone slots.
 * LoadRegionZones clears the zone world, reads the region's section and flags, then walks the zone
 * numbers in ascending order. Names and proxies are recorded for other regions' zones too, but
 * only the region's own zones go on to LoadZoneIntoSlot. The helpers share one IniReader whose
 * getters take no section, so a FindSection call must come before the keys are read. Results are
 * kept in Zones(), apart from the expansion number, which is held here.
 */
#include "game/world/zones/region_zones.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "game/world/fixtures/nif_name_tables.h"
#include "game/world/fixtures/region_nifs.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/log_hooks.h"
#include "game/world/session/world_build.h"
#include "game/world/tables/game_tables.h"
#include "game/world/zones/outdoor_zone.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_paths.h"
#include "game/world/zones/zone_proxies.h"
#include "game/world/zones/zone_set.h"
#include "sound/system/sound_system.h"
#include "util/csv/csv_reader.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"

namespace {

// Zeroed before a region's section is looked up, so a region without one reports 0, not the
// previous region's value.
int currentExpansion = 0;

std::string SectionName(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

// Zone 0 stands for "no proxy", so a bad number makes the zone use its own folder. The check also
// keeps the result fit to index reverseProxies.
int ValidZone(int zone, int from) {
    if (zone < 0 || zone >= kZoneIds) {
        WorldDebugLog("*** Zone #%d names proxy zone %d: ignored\n", from, zone);
        return 0;
    }
    return zone;
}

void ReadRegionFlags(IniReader& reader, int region) {
    int proxyRegion = 0;
    if (reader.FindSection(SectionName("region%03d", region).c_str())) {
        reader.GetInt("proxy_region", &proxyRegion, 0);
    }
    WldSetProxyRegion(region, proxyRegion);
    if (proxyRegion != 0) {
        // Moves the reader to the proxy's section, so the flags below come from there: with
        // proxy_region=5, region 12 takes the flags of region005.
        reader.FindSection(SectionName("region%03d", proxyRegion).c_str());
    }
    RegionFlags& flags = Zones().regionFlags;
    reader.GetInt("zirodova", &flags.phousing, 0);
    reader.GetInt("marchfall", &flags.marchfall, 0);
    // Unlike the other flags, this one is on when the key is missing.
    reader.GetInt("grass_defs", &flags.grassDefs, 1);
    reader.GetInt("tutorial", &flags.tutorial, 0);
}

// Zone heights and widths are held to the world's size.
int CellSpan(IniReader& reader, const char* key) {
    int value = 0;
    reader.GetInt(key, &value, 0);
    // A missing or negative value becomes 0, which makes the zone cover no cells.
    return std::clamp(value, 0, kWorldCells);
}

// Assigns a rectangle of cells to the slot without building them. Where two zones overlap, the one
// entered later takes the cell.
void EnterCellRange(int slotIndex, const ZoneSlot& slot) {
    const int ox = CellOfCoordinate(slot.originX);
    const int oy = CellOfCoordinate(slot.originY);
    for (int x = ox; x < ox + slot.width; ++x) {
        for (int y = oy; y < oy + slot.height; ++y) {
            // The origin may lie outside the world and the far side may run past its edge, so the
            // rectangle is clipped cell by cell.
            if (IsWorldCell(x, y)) {
                Zones().cellTable[CellIndex(x, y)] = static_cast<std::int16_t>(slotIndex);
            }
        }
    }
}

// The region's expansion from zones.dat; false when the region has no
// section there.
bool ReadRegionExpansion(IniReader& reader, int region) {
    if (!reader.FindSection(SectionName("region%03d", region).c_str())) {
        return false;
    }
    // The section alone decides the result: without an "expansion" key the value is 0 and the
    // function still returns true.
    reader.GetInt("expansion", &currentExpansion, 0);
    return true;
}

// The zone numbers whose section zones.dat holds: a line begins with
// "[zone" and the number's three digits and "]", in any case.
std::array<bool, kZoneIds> ZoneSections(IniReader& reader) {
    constexpr std::string_view kHead = "[zone";
    constexpr std::size_t kDigits = 3;
    std::array<bool, kZoneIds> present{};
    for (const std::string_view line : reader.HeaderLinesBeginning("zone")) {
        // "[zone012]" has nine characters with the "]" at index 8; a shorter line is dropped
        // before that index is read.
        if (line.size() <= kHead.size() + kDigits || line[kHead.size() + kDigits] != ']') {
            continue;
        }
        int number = 0;
        bool digits = true;
        for (std::size_t i = kHead.size(); i < kHead.size() + kDigits; ++i) {
            digits = digits && line[i] >= '0' && line[i] <= '9';
            number = number * 10 + (line[i] - '0');
        }
        // After a non-digit the number is meaningless and may be negative, so it is used as an
        // index only when all three were digits.
        if (digits && number < kZoneIds) {
            present[static_cast<std::size_t>(number)] = true;
        }
    }
    return present;
}

// Loads zone e of the open section into slot j; false when the region load
// must fail.
bool LoadZoneIntoSlot(IniReader& reader, int e, int j, int proxy) {
    ZoneWorld& world = Zones();
    ZoneSlot& slot = world.set.slots[static_cast<std::size_t>(j)];
    WorldDebugLog("*** Loading Zone #%d [%s]\n", e, SectionName("zone%03d", e).c_str());
    slot.loaded = 1;
    slot.proxyZone = proxy;
    // Only the folder follows the proxy: zone 51 with proxy 7 gets folder "zone007" but keeps
    // zoneId 51 and the name, type and size of its own section.
    std::snprintf(slot.folderName, sizeof(slot.folderName), "zone%03d", proxy != 0 ? proxy : e);
    if (proxy != 0) {
        WorldDebugLog("*** ProxyZone from %d to %d", e, proxy);
    }
    slot.zoneId = e;
    reader.GetString("name", slot.name, kZoneNameSize, "");
    reader.GetInt("type", &slot.type, 0);
    int offsetX = 0;
    int offsetY = 0;
    reader.GetInt("region_offset_x", &offsetX, 0);
    reader.GetInt("region_offset_y", &offsetY, 0);
    // A server-given offset replaces both values from zones.dat, but only for zones of exactly
    // this type.
    if (world.serverOffset.set && slot.type == kZoneOutdoor) {
        offsetX = world.serverOffset.x;
        offsetY = world.serverOffset.y;
    }
    // A zone whose origin lies past the world's edge holds no cell; held
    // just past it, its coordinates stay within an int.
    offsetX = std::clamp(offsetX, -kWorldCells, kWorldCells);
    offsetY = std::clamp(offsetY, -kWorldCells, kWorldCells);
    slot.originX = static_cast<float>(offsetX) * kCellUnits;
    slot.originY = static_cast<float>(offsetY) * kCellUnits;
    slot.width = CellSpan(reader, "width");
    slot.height = CellSpan(reader, "height");
    reader.GetInt("temperature", &slot.temperature, 40);
    reader.GetInt("override_time", &slot.overrideTime, 0);
    // Housing takes precedence: with both flags set the keeps are not loaded. Failing keep data
    // ends the whole region load.
    if (world.regionFlags.phousing != 0) {
        LoadHousingData();
    } else if (world.regionFlags.marchfall != 0 && !LoadFrontierKeeps()) {
        return false;
    }
    SetSlotZonePath(slot);
    // BuildOutdoorZone receives only the slot number, so the slot's path, origin and size must be
    // filled in before this call.
    if (IsOutdoorZoneType(slot.type)) {
        BuildOutdoorZone(j);
    } else {
        EnterCellRange(j, slot);
    }
    slot.firstGridOffset = -1;
    slot.gridMap.fill(0);
    WorldDebugLog("*** Zone #%d Loaded\n", e);
    return true;
}

void ReadNifFlags() {
    ClearNifFlags();
    CsvReader reader("fixexcept.csv", GameDataArchive(), 2);
    while (reader.NextRow()) {
        char name[256];
        reader.GetString(name, sizeof(name), "");
        const int flags = reader.GetInt(0);
        if (name[0] != '\0') {
            AddNifFlags(flags, name);
        }
    }
}

// Table 0 maps each name to itself. A missing column falls back to the name, so a row "a,b" gives
// b in table 1 and a in the tables after it.
void ReadNifSwaps() {
    CsvReader reader("nifswap.csv", GameDataArchive(), 1);
    while (reader.NextRow()) {
        char name[64];
        reader.GetString(name, sizeof(name), "");
        if (name[0] == '\0') {
            continue;
        }
        SetNifSwap(0, name, name);
        for (int table = 1; table < kNifSwapTables; ++table) {
            char replacement[64];
            reader.GetString(replacement, sizeof(replacement), name);
            SetNifSwap(table, name, replacement);
        }
    }
}

}  // namespace

// Reads only the expansion; the slots, region flags and proxies stay as they were until
// LoadRegionZones runs.
bool OpenRegionZones(int region) {
    currentExpansion = 0;
    ArchiveEntryStream stream(kZonesEntry, kZonesArchive);
    if (!stream.HasData()) {
        return false;
    }
    IniReader reader(stream);
    return ReadRegionExpansion(reader, region);
}

int RegionExpansion() {
    return currentExpansion;
}

// Answers for the region last given to LoadRegionZones, since OpenRegionZones does not touch the
// flags.
bool IsMarchfallRegion() {
    return Zones().regionFlags.marchfall != 0;
}

bool LoadRegionZones(int region) {
    // The old region is cleared before the archive is opened, so a false result does not leave it
    // in place to fall back on.
    ResetZoneWorld(region);
    ClearRegionNifs();
    ClearRegionFeatures();
    ArchiveEntryStream stream(kZonesEntry, kZonesArchive);
    if (!stream.HasData()) {
        WorldCriticalLog("*** Could not open \"zones.mpk\" ***\n");
        return false;
    }
    // A region that zones.dat does not know cannot be entered.
    currentExpansion = 0;
    IniReader reader(stream);
    if (!ReadRegionExpansion(reader, region)) {
        WorldCriticalLog("*** Region %d is not in \"zones.dat\"\n", region);
        return false;
    }
    // Must run before the zone loop, because LoadZoneIntoSlot chooses between housing and keep
    // data by these flags.
    ReadRegionFlags(reader, region);
    ZoneWorld& world = Zones();
    const std::array<bool, kZoneIds> zoneSections = ZoneSections(reader);
    // The next free slot. It advances only after a successful load, so slots fill without gaps in
    // ascending zone number.
    int j = 0;
    for (int e = 0; e < kZoneIds; ++e) {
        if (!zoneSections[static_cast<std::size_t>(e)] || !reader.FindSection(SectionName("zone%03d", e).c_str())) {
            continue;
        }
        char text[32];
        // Tests only that the key exists; a zone with enabled=0 still has its name and proxy
        // recorded below.
        if (!reader.GetString("enabled", text, sizeof(text), "")) {
            continue;
        }
        int proxy = 0;
        reader.GetInt("proxy_zone", &proxy, 0);
        proxy = ValidZone(proxy, e);
        int zoneRegion = 0;
        if (!reader.GetInt("region", &zoneRegion, 0)) {
            continue;
        }
        reader.GetString("name", world.names[static_cast<std::size_t>(e)].data(), kZoneNameSize, "");
        world.proxies[static_cast<std::size_t>(e)] = proxy;
        if (zoneRegion != region) {
            continue;
        }
        if (proxy != 0) {
            // When several zones of the region share a proxy, the highest number wins: zones 20
            // and 31 with proxy 7 leave 31 here. Disabled zones count too.
            world.reverseProxies[static_cast<std::size_t>(proxy)] = e;
        }
        int enabled = 0;
        reader.GetInt("enabled", &enabled, 0);
        if (enabled != 0) {
            // The scan goes on when the slots are full, so later zones still get their names and
            // proxies recorded.
            if (j >= kZoneSlots) {
                WorldDebugLog("*** Zone #%d: region %d has more than %d zones, not loaded\n", e, region, kZoneSlots);
            } else {
                if (!LoadZoneIntoSlot(reader, e, j, proxy)) {
                    return false;
                }
                ++j;
            }
        }
        UpdateSoundSystem();
    }
    world.set.zoneCount = j;
    // Slot 0, the lowest-numbered zone loaded, decides for the whole region whether the nif tables
    // are read.
    const bool plainOutdoor = world.set.slots[0].loaded != 0 && world.set.slots[0].type == kZoneOutdoor;
    // Cleared for other regions too, so flags from an earlier outdoor region do not carry over.
    ClearNifFlags();
    if (plainOutdoor) {
        ReadNifFlags();
    }
    ClearNifSwaps();
    ClearSwappedTemplates();
    if (plainOutdoor) {
        ReadNifSwaps();
    }
    return true;
}

// Uses its own stream and reader and changes no shared state, so it can be asked about zones
// outside the loaded region. The entry is opened again on each call.
int WldGetZoneRegion(int zone) {
    ArchiveEntryStream stream(kZonesEntry, kZonesArchive);
    if (!stream.HasData()) {
        return -1;
    }
    IniReader reader(stream);
    int region = -1;
    if (!reader.FindSection(SectionName("zone%03d", zone).c_str())) {
        return -1;
    }
    reader.GetInt("region", &region, -1);
    return region;
}
