/*
 * Loads zones, regions and areas from three INI-style sources into tables and answers lookups by
 * zone, region and point. ReadZones has to run first: it sets the zone counts that decide which
 * regions ReadRegions reads, and ReadRegions then overwrites part of the zone entries. ReadAreas
 * fills its own map and depends on neither. A source that cannot be opened is logged and its step
 * skipped, while the others still run. The lookups return pointers into the tables, which the
 * database keeps owning.
 */
#include "game/world/maps/zone_database.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file/file_system.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"
#include "util/stream/file_stream.h"
#include "util/string_table.h"
#include "util/text/bounded_text.h"

namespace {

// Zone 157 is never read from the map files.
constexpr int kSkippedZone = 157;
constexpr int kCellUnits = 8192;
constexpr std::uint16_t kNoDescriptionText = 2084;

struct RegionText {
    int region;
    std::uint16_t id;
    const char* english;
};

// Searched in order by RegionName, which passes both the English text and the id to GetGameText.
// Several regions may share one text, as 30, 70, 73 and 130 do.
const RegionText kRegionTexts[] = {
    {1, 2049, "First Realm Heartland"},     {100, 2050, "Second Realm Heartland"},
    {200, 2051, "Third Realm Heartland"},   {51, 2052, "First Realm Isles"},
    {151, 2053, "Second Realm Isles"},      {181, 2054, "Third Realm Isles"},
    {2, 2055, "First Realm Frontier"},      {102, 2056, "Second Realm Frontier"},
    {202, 2057, "Third Realm Frontier"},    {30, 2058, "Borderlands"},
    {70, 2058, "Borderlands"},              {73, 2058, "Borderlands"},
    {130, 2058, "Borderlands"},             {71, 2059, "Western Marches"},
    {72, 2060, "Eastern Marches"},          {163, 2061, "Contested Wilds"},
    {10, 2062, "First Realm Capital"},      {20, 2063, "Second Realm Capital"},
    {101, 2064, "Second Realm Depths"},     {201, 2065, "Third Realm Depths"},
    {242, 2066, "Deep Reaches"},            {27, 2112, "Training Grounds"},
};

void Report(WorldLogWriter log, const char* line) {
    if (log != nullptr) log(line);
}

// The loose map file: the custom skin set's copy when it exists.
std::unique_ptr<FileStream> OpenMapFile(const char* name, bool customSkinSet) {
    char path[64];
    FormatBounded(path, sizeof path, "ui/custom/maps/%s", name);
    // The standard path replaces the custom one when the set is off or its copy is absent. The
    // file may still be missing, so callers test HasData().
    if (!customSkinSet || !PathExists(path)) FormatBounded(path, sizeof path, "ui/maps/%s", name);
    return std::make_unique<FileStream>(path);
}

int IntOf(IniReader& reader, const char* key, int defaultValue) {
    int value = defaultValue;
    reader.GetInt(key, &value, defaultValue);
    return value;
}

std::string TextOf(IniReader& reader, const char* key, int maximum) {
    // One byte more than the maximum leaves room for the terminator: 63 characters use a 64-byte
    // buffer. The resize then cuts the string at its first null.
    std::string value(static_cast<std::size_t>(maximum) + 1, '\0');
    reader.GetString(key, value.data(), maximum + 1, "");
    value.resize(std::strlen(value.c_str()));
    return value;
}

// A description: a missing key gives the localized "no description" text, an
// empty value an empty text.
std::string DescriptionOf(IniReader& reader, const char* key, int maximum) {
    std::string value(static_cast<std::size_t>(maximum) + 1, '\0');
    if (!reader.GetString(key, value.data(), maximum + 1, "")) {
        return GetGameText("No description available.", kNoDescriptionText);
    }
    value.resize(std::strlen(value.c_str()));
    return value;
}

}  // namespace

ZoneDatabase::ZoneDatabase() = default;

void ZoneDatabase::Load(bool customSkinSet, WorldLogWriter log) {
    ReadZones(log);
    ReadRegions(customSkinSet, log);
    ReadAreas(customSkinSet, log);
}

void ZoneDatabase::ReadZones(WorldLogWriter log) {
    ArchiveEntryStream text("zones.dat", "zones/zones.mpk");
    if (!text.HasData()) {
        Report(log, "ERROR:  Unable to open zones.mpk!\n");
        return;
    }
    IniReader reader(text);
    char section[16];
    for (int z = 0; z < kMapZones; ++z) {
        if (z == kSkippedZone) continue;
        FormatBounded(section, sizeof section, "zone%03d", z);
        reader.FindSection(section);
        const std::string name = TextOf(reader, "name", 63);
        const int region = IntOf(reader, "region", -1);
        const int offsetX = IntOf(reader, "region_offset_x", -1);
        const int offsetY = IntOf(reader, "region_offset_y", -1);
        const int width = IntOf(reader, "width", -1);
        const int height = IntOf(reader, "height", -1);
        MapZoneEntry& entry = zones_[z];
        // A zone with map_enabled 0 keeps its default region, name and size, but its world
        // position is still set below when both offsets are given.
        if (IntOf(reader, "map_enabled", 1) != 0) {
            entry.zone = z;
            entry.region = region;
            CopyBounded(entry.name, sizeof entry.name, name.c_str());
            entry.mapLeft = offsetX;
            entry.mapTop = offsetY;
            // Sizes in the file count cells: a width of 8 becomes 65536 units. A missing width,
            // read as -1, becomes -8192, and with such a width FindAreaAt matches no point.
            entry.width = width * kCellUnits;
            entry.height = height * kCellUnits;
        }
        if (offsetX != -1 && offsetY != -1) {
            entry.worldX = offsetX * kCellUnits;
            entry.worldY = offsetY * kCellUnits;
        }
    }
    // Runs after all zones are read, since the count scans the zone table and RegionName may fall
    // back to a zone's name.
    for (int r = 0; r < kMapRegions; ++r) {
        regions_[r].zoneCount = CountZonesInRegion(r);
        regions_[r].region = r;
        CopyBounded(regions_[r].name, sizeof regions_[r].name, RegionName(r));
    }
}

void ZoneDatabase::ReadRegions(bool customSkinSet, WorldLogWriter log) {
    auto text = OpenMapFile("regions.dat", customSkinSet);
    if (!text->HasData()) {
        Report(log, "ERROR:  zone database cannot find ui/maps/region.dat!  Your map data may be corrupt!\n");
        return;
    }
    IniReader reader(*text);
    char section[16];
    char key[32];
    for (int r = 0; r < kMapRegions; ++r) {
        MapRegionEntry& region = regions_[r];
        FormatBounded(section, sizeof section, "region%03d", r);
        // A region without zones, or without a section of its own, keeps the values it had.
        if (region.zoneCount <= 0 || !reader.FindSection(section)) continue;
        const int zoneCount = IntOf(reader, "zone_count", 1);
        region.zoneWidth = IntOf(reader, "zone_width", 50);
        region.zoneHeight = IntOf(reader, "zone_height", 50);
        region.description = DescriptionOf(reader, "region_desc", 511);
        for (int k = 0; k < zoneCount; ++k) {
            // Builds names such as "zone2_left" in one shared buffer. Each result is valid only
            // until the next call, so every key is used up before the next one is made.
            auto keyOf = [&key, k](const char* field) {
                FormatBounded(key, sizeof key, "zone%d_%s", k, field);
                return key;
            };
            const int number = IntOf(reader, keyOf("number"), -1);
            const int left = IntOf(reader, keyOf("left"), 0);
            const int top = IntOf(reader, keyOf("top"), 0);
            std::string description = DescriptionOf(reader, keyOf("desc"), 511);
            const int width = IntOf(reader, keyOf("width"), -1);
            const int height = IntOf(reader, keyOf("height"), -1);
            const int offsetY = IntOf(reader, keyOf("offsety"), 0);
            const int offsetX = IntOf(reader, keyOf("offsetx"), 0);
            const int realm = IntOf(reader, keyOf("realm"), 0);
            // A missing number reads as -1 and is dropped here with numbers beyond the table,
            // before it can index zones_.
            if (number < 0 || number >= kMapZones) continue;
            MapZoneEntry& zone = zones_[number];
            zone.mapLeft = left;
            zone.mapTop = top;
            zone.description = std::move(description);
            zone.realm = realm;
            // Both sizes must be present to replace those from ReadZones, and the map offsets are
            // taken only along with them. These sizes are stored as read, without the cell factor.
            if (width != -1 && height != -1) {
                zone.width = width;
                zone.height = height;
                zone.mapOffsetX = offsetX;
                zone.mapOffsetY = offsetY;
            }
        }
    }
}

void ZoneDatabase::ReadAreas(bool customSkinSet, WorldLogWriter log) {
    auto text = OpenMapFile("areas.dat", customSkinSet);
    if (!text->HasData()) {
        Report(log, "ERROR:  zone database cannot find ui/maps/areas.dat!  Your area data may be corrupt!\n");
        return;
    }
    IniReader reader(*text);
    char section[16];
    char key[32];
    for (int z = 0; z < kMapZones; ++z) {
        FormatBounded(section, sizeof section, "zone%03d", z);
        if (z == kSkippedZone || !reader.FindSection(section)) continue;
        const int count = IntOf(reader, "area_count", 0);
        std::vector<MapArea> areas;
        for (int i = 0; i < count; ++i) {
            auto field = [&](const char* name) {
                FormatBounded(key, sizeof key, "area%d_%s", i, name);
                return IntOf(reader, key, -1);
            };
            // Accepts two spellings of a key. Since -1 stands for missing, an x written as -1 also
            // falls through to "left", and the result is -1 when neither key exists.
            auto either = [&](const char* name, const char* fallback) {
                const int value = field(name);
                return value == -1 ? field(fallback) : value;
            };
            MapArea area;
            area.x = either("x", "left");
            area.y = either("y", "top");
            area.z = either("z", "ceiling");
            area.width = field("width");
            area.height = field("height");
            area.depth = field("depth");
            FormatBounded(key, sizeof key, "area%d_name", i);
            area.name = TextOf(reader, key, 63);
            FormatBounded(key, sizeof key, "area%d_desc", i);
            area.description = TextOf(reader, key, 1023);
            area.realm = field("realm");
            areas.push_back(std::move(area));
        }
        // Replaces the zone's whole list, so loading again does not append to the old areas. A
        // section with no areas stores an empty list.
        areas_[z] = std::move(areas);
    }
}

const MapZoneEntry* ZoneDatabase::GetZoneEntry(int zone) const {
    return zone >= 0 && zone < kMapZones ? &zones_[zone] : nullptr;
}

int ZoneDatabase::GetZoneRegion(int zone) const {
    const MapZoneEntry* entry = GetZoneEntry(zone);
    return entry != nullptr ? entry->region : 0;
}

int ZoneDatabase::CountZonesInRegion(int region) const {
    // Keeps zones whose region is missing, and so stored as -1, from being counted as a region.
    if (region < 0) return -1;
    int count = 0;
    for (const MapZoneEntry& zone : zones_) count += zone.region == region ? 1 : 0;
    return count;
}

int ZoneDatabase::GetZonesOfRegion(const MapZoneEntry** out, int capacity, const MapRegionEntry** regionEntry,
                                   int region) const {
    // The whole array is cleared first, so entries past the returned count are null.
    for (int i = 0; i < capacity; ++i) out[i] = nullptr;
    if (region < 0 || region >= kMapRegions) {
        *regionEntry = nullptr;
        return 0;
    }
    const MapRegionEntry& entry = regions_[region];
    *regionEntry = &entry;
    int count = 0;
    // Zones come out in ascending number. The search ends early once the array is full or the
    // region's stored zone count is reached.
    for (int z = 0; z < kMapZones && count < capacity && count < entry.zoneCount; ++z) {
        if (zones_[z].region == region) out[count++] = &zones_[z];
    }
    return count;
}

int ZoneDatabase::GetAreaCount(int zone) const {
    // Uses find, which adds no entry for a zone that has no areas.
    const auto it = areas_.find(zone);
    return it != areas_.end() ? static_cast<int>(it->second.size()) : 0;
}

const MapArea* ZoneDatabase::GetArea(int zone, int i) const {
    const auto it = areas_.find(zone);
    if (it == areas_.end() || i < 0 || i >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<std::size_t>(i)];
}

// Returns a zone number and not an area index. Where zones of the region overlap, the lowest
// number wins.
int ZoneDatabase::FindAreaAt(int region, float x, float y) const {
    for (int z = 0; z < kMapZones; ++z) {
        const MapZoneEntry& zone = zones_[z];
        if (zone.region != region) continue;
        // Truncation goes toward zero, so with worldX 8192 an x of 8191.5 gives -0.5, becomes 0
        // and counts as inside. At the far edge of a zone 65536 wide, 65535.9 is inside and 65536
        // is not.
        const double dx = std::trunc(static_cast<double>(x) - zone.worldX);
        const double dy = std::trunc(static_cast<double>(y) - zone.worldY);
        if (dx >= 0 && dx < zone.width && dy >= 0 && dy < zone.height) return z;
    }
    return -1;
}

const char* ZoneDatabase::RegionName(int region) const {
    for (const RegionText& text : kRegionTexts) {
        if (text.region == region) return GetGameText(text.english, text.id);
    }
    // Without a table text, the zone with the region's own number lends its name, provided it lies
    // in that region. The bounds test keeps the region number inside the zone table.
    if (region >= 0 && region < kMapZones && zones_[region].region == region) return zones_[region].name;
    // The last resort gives names such as "Region007". The static buffer is overwritten by the
    // next call that gets here, so callers copy the name, as ReadZones does.
    static char buffer[16];
    FormatBounded(buffer, sizeof buffer, "Region%03d", region);
    return buffer;
}
