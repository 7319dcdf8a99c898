/*
 * Reads a region's feature tables into memory at zone entry. The loaders for rivers, boundaries,
 * lights, jumps and fog visit each loaded slot, take its archive from ZoneTableArchives and append
 * what they parse to the slot's lists; a slot without an archive is skipped and the rest go on.
 * Grass, the detail map and light definitions are region-wide and go into the single
 * RegionFeatures() tables. Slots must therefore be loaded before the first group runs, and since
 * nothing here empties a slot's lists, loading again without a reset adds the entries twice.
 */
#include "game/world/zones/zone_features.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "game/world/log_hooks.h"
#include "game/world/water/river_water.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_paths.h"
#include "game/world/zones/zone_set.h"
#include "game/world/zones/zone_tables.h"
#include "util/archive/archive_file.h"
#include "util/csv/csv_reader.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"

namespace {

constexpr int kRiverSections = 15;
constexpr int kForestSections = 10;

// The slot is passed by reference so that visit can add to its lists; a return inside visit ends
// that slot only.
void ForEachLoadedSlot(const std::function<void(int, ZoneSlot&)>& visit) {
    ZoneSet& set = CurrentZoneSet();
    for (int index = 0; index < kZoneSlots; ++index) {
        if (set.slots[static_cast<std::size_t>(index)].loaded != 0) {
            visit(index, set.slots[static_cast<std::size_t>(index)]);
        }
    }
}

// Up to count comma-separated numbers of a text; missing ones stay 0.
template <std::size_t Count>
std::array<float, Count> Numbers(const char* text) {
    std::array<float, Count> values{};
    const char* at = text;
    // atof stops at the comma, so "10,20" read as four numbers gives 10, 20, 0, 0, and an empty
    // field between commas counts as 0.
    for (std::size_t i = 0; i < Count && *at != '\0'; ++i) {
        values[i] = static_cast<float>(std::atof(at));
        at = std::strchr(at, ',');
        if (at == nullptr) {
            break;
        }
        ++at;
    }
    return values;
}

void ReadFogRegions(IniReader& reader, ZoneSlot& slot) {
    for (int section = 0; section < kForestSections; ++section) {
        char name[24];
        // The first section has no number; the others run from forest01 to forest09, and a gap
        // does not end the search.
        if (section == 0) {
            std::snprintf(name, sizeof(name), "forest");
        } else {
            std::snprintf(name, sizeof(name), "forest0%d", section);
        }
        if (!reader.FindSection(name)) {
            continue;
        }
        int rectangles = 0;
        int circles = 0;
        reader.GetInt("numrects", &rectangles, 0);
        reader.GetInt("numcircles", &circles, 0);
        if (rectangles == 0 && circles == 0) {
            continue;
        }
        FogRegion region;
        // Clamped because the shape arrays are fixed: shapes past kFogShapes are not read, and a
        // negative count becomes 0.
        region.rectangleCount = std::clamp(rectangles, 0, kFogShapes);
        region.circleCount = std::clamp(circles, 0, kFogShapes);
        char key[24];
        char text[128];
        for (int r = 0; r < region.rectangleCount; ++r) {
            std::snprintf(key, sizeof(key), "rect%02d", r);
            reader.GetString(key, text, sizeof(text), "");
            const auto n = Numbers<4>(text);
            region.rectangles[static_cast<std::size_t>(r)] = {n[0], n[1], n[2], n[3]};
        }
        for (int c = 0; c < region.circleCount; ++c) {
            std::snprintf(key, sizeof(key), "circle%02d", c);
            reader.GetString(key, text, sizeof(text), "");
            const auto n = Numbers<3>(text);
            region.circles[static_cast<std::size_t>(c)] = {n[0], n[1], n[2]};
        }
        reader.GetInt("red", &region.red, 0);
        reader.GetInt("green", &region.green, 0);
        reader.GetInt("blue", &region.blue, 0);
        reader.GetInt("fog", &region.fog, 0);
        reader.GetInt("clip", &region.clip, 0);
        reader.GetInt("transition", &region.transition, 0);
        slot.fogRegions.push_back(region);
    }
}

// The index picks the number: for "120,340", 0 gives 120 and 1 gives 340. Fractions are cut off in
// the step through int.
std::int16_t BankValue(const char* text, int which) {
    const auto n = Numbers<2>(text);
    return static_cast<std::int16_t>(static_cast<int>(n[static_cast<std::size_t>(which)]));
}

// Decides on the first letter alone, so LAVA comes out as a lake just like LAKE, and an unknown
// type is a river. The unsigned char cast is needed because tolower is undefined for other
// negative values.
int RiverKindOfType(const char* type) {
    switch (std::tolower(static_cast<unsigned char>(type[0]))) {
        case 'l': return kRiverKindLake;
        case 'o': return kRiverKindOcean;
        case 'd': return kRiverKindDeep;
        case 's': return kRiverKindSwamp;
        default: return kRiverKindRiver;
    }
}

bool EqualsIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    // True only when both texts ended together; LAV against LAVA fails here.
    return *a == *b;
}

void ReadRiverRecords(IniReader& reader, ZoneSlot& slot) {
    // Sections river00 to river14 may have gaps; one that is missing or has no bankpoints is
    // passed over.
    for (int section = 0; section < kRiverSections; ++section) {
        char name[24];
        std::snprintf(name, sizeof(name), "river%02d", section);
        if (!reader.FindSection(name)) {
            continue;
        }
        int bankPoints = 0;
        reader.GetInt("bankpoints", &bankPoints, 0);
        if (bankPoints == 0) {
            continue;
        }
        RiverRecord river;
        reader.GetString("texture", river.texture, kRiverTextureSize, "watery.tga");
        reader.GetString("multitexture", river.secondTexture, kRiverTextureSize, "ripl.tga");
        char type[32];
        reader.GetString("type", type, sizeof(type), "RIVER");
        river.kind = RiverKindOfType(type);
        // Runs after the texture key is read, so lava replaces any configured texture, while the
        // kind stays lake.
        if (EqualsIgnoringCase(type, "LAVA")) {
            std::snprintf(river.texture, sizeof(river.texture), "lava.tga");
        }
        reader.GetInt("height", &river.height, 0);
        reader.GetInt("flow", &river.flow, 0);
        // Of a longer river only the first kRiverBankPoints pairs are kept; left07 and right07
        // fill index 7 of the two banks.
        river.bankPointCount = std::clamp(bankPoints, 0, kRiverBankPoints);
        char key[24];
        char text[64];
        for (int i = 0; i < river.bankPointCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            std::snprintf(key, sizeof(key), "left%02d", i);
            reader.GetString(key, text, sizeof(text), "");
            river.leftX[at] = BankValue(text, 0);
            river.leftY[at] = BankValue(text, 1);
            std::snprintf(key, sizeof(key), "right%02d", i);
            reader.GetString(key, text, sizeof(text), "");
            river.rightX[at] = BankValue(text, 0);
            river.rightY[at] = BankValue(text, 1);
        }
        slot.rivers.push_back(river);
    }
}

// The region's section of zones.dat (its proxy region's when it has one).
bool FindRegionSection(IniReader& reader, int region) {
    char name[32];
    std::snprintf(name, sizeof(name), "region%03d", region);
    reader.FindSection(name);
    int proxy = 0;
    reader.GetInt("proxy_region", &proxy, 0);
    // Without a proxy the reader stays on the region's own section. A proxy is followed one step
    // only: region 27 with proxy 51 reads region051, whatever proxy that section names.
    if (proxy == 0) {
        return true;
    }
    std::snprintf(name, sizeof(name), "region%03d", proxy);
    return reader.FindSection(name);
}

}  // namespace

// Built on the heap at first use and kept for the rest of the run. ClearRegionFeatures assigns
// into the same object, so references to the tables stay valid while their contents change.
RegionFeatureTables& RegionFeatures() {
    static const auto tables = std::make_unique<RegionFeatureTables>();
    return *tables;
}

void ClearRegionFeatures() {
    RegionFeatures() = RegionFeatureTables{};
}

// A sector.dat without data is logged and costs that slot its fog only; the result is 1
// regardless.
int WldLoadFogRegions(ZoneTableArchives& tables) {
    ForEachLoadedSlot([&tables](int index, ZoneSlot& slot) {
        ArchiveFile* archive = tables.Of(index, slot, false);
        if (archive == nullptr) {
            return;
        }
        ArchiveEntryStream sector("sector.dat", archive);
        if (!sector.HasData()) {
            WorldCriticalAndDebugLog("*** Could not open \"sector.dat\"(%s)\n", archive->Path());
            return;
        }
        IniReader reader(sector);
        ReadFogRegions(reader, slot);
    });
    return 1;
}

int WldLoadRiverRecords(ZoneTableArchives& tables) {
    const bool classic = CurrentWorldOptions().classicRivers;
    ForEachLoadedSlot([classic, &tables](int index, ZoneSlot& slot) {
        ArchiveFile* archive = tables.Of(index, slot, true);
        if (archive == nullptr) {
            return;
        }
        ArchiveEntryStream sector("sector.dat", archive);
        // Only classic mode fills slot.rivers; otherwise LoadRiverSector gets the stream together
        // with the slot index.
        if (!classic) {
            LoadRiverSector(index, sector);
            return;
        }
        IniReader reader(sector);
        ReadRiverRecords(reader, slot);
    });
    return 1;
}

int WldLoadBoundaries(ZoneTableArchives& tables) {
    ForEachLoadedSlot([&tables](int index, ZoneSlot& slot) {
        ArchiveFile* archive = tables.Of(index, slot, false);
        if (archive == nullptr) {
            return;
        }
        ForEachZoneTableRow(*archive, "bound.csv", 0, [&](CsvReader& row) {
            BoundarySegment segment;
            // The closed flag comes before the point count, and each GetInt moves on to the next
            // field, so the reading order must follow the columns.
            segment.closed = row.GetInt(0);
            const int count = row.GetInt(0);
            // Checked before the loop writes into fixed arrays. The limit must stay below
            // kBoundaryPoints, since closing a line adds one point after the last.
            if (count <= 0 || count > kBoundaryMaxRowPoints) {
                WorldDebugLog("Bad BoundarySegment! zone=%d count=%d\n", index, count);
                return;
            }
            for (int p = 0; p < count; ++p) {
                segment.x[static_cast<std::size_t>(p)] = row.GetInt(0);
                segment.y[static_cast<std::size_t>(p)] = row.GetInt(0);
            }
            segment.count = count;
            // Repeating the first point makes the wall from the last point back to it an ordinary
            // segment: 3 points are stored as 4, with index 3 equal to index 0.
            if (segment.closed != 0) {
                segment.x[static_cast<std::size_t>(count)] = segment.x[0];
                segment.y[static_cast<std::size_t>(count)] = segment.y[0];
                segment.count = count + 1;
            }
            slot.boundaries.push_back(segment);
        });
    });
    return 1;
}

int WldLoadZoneLights(ZoneTableArchives& tables) {
    ForEachLoadedSlot([&tables](int index, ZoneSlot& slot) {
        ArchiveFile* archive = tables.Of(index, slot, false);
        if (archive == nullptr) {
            return;
        }
        ForEachZoneTableRow(*archive, "lights.csv", 0, [&](CsvReader& row) {
            ZoneLight light;
            light.x = row.GetInt(0);
            light.y = row.GetInt(0);
            light.z = row.GetInt(0);
            // The default is -1 because 0 is a valid definition number. The value is not checked
            // against the table here; GetLightDefinition answers null for one out of range.
            light.definition = row.GetInt(-1);
            if (light.definition != -1) {
                slot.lights.push_back(light);
            }
        });
    });
    return 1;
}

int WldLoadZoneJumps(ZoneTableArchives& tables) {
    ForEachLoadedSlot([&tables](int index, ZoneSlot& slot) {
        ArchiveFile* archive = tables.Of(index, slot, false);
        if (archive == nullptr) {
            return;
        }
        // Asked first so that a missing table is logged with the archive's path.
        if (!archive->HasEntry("zonejump.csv")) {
            WorldDebugLog("*** Could not find zonejump.csv from [%s]\n", archive->Path());
            return;
        }
        ForEachZoneTableRow(*archive, "zonejump.csv", 0, [&](CsvReader& row) {
            ZoneJump jump;
            // Two leading columns are not kept. The corners then come as x1, y1, x2, y2, unlike
            // the field order of ZoneJump; filling the fields in declaration order would swap y1
            // and x2.
            row.SkipField();
            row.SkipField();
            jump.x1 = row.GetInt(0);
            jump.y1 = row.GetInt(0);
            jump.x2 = row.GetInt(0);
            jump.y2 = row.GetInt(0);
            jump.z1 = row.GetInt(0);
            jump.z2 = row.GetInt(0);
            jump.number = row.GetInt(0);
            jump.contentLevel = row.GetInt(0);
            jump.housing = row.GetInt(0);
            slot.jumps.push_back(jump);
        });
    });
    return 1;
}

// Fills one grass set in two steps: settings from the region's section of zones.dat, then the
// types from the csv named there. When the csv does not open, the result is false, but texture,
// density and alpha test are already stored.
bool WldLoadGrass(int region, int set) {
    if (set < 0 || set >= kGrassSets) {
        return false;
    }
    ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
    if (!zonesDat.HasData()) {
        WorldDebugLog("*** Cannot load zones.mpk:zones.dat\n");
        return false;
    }
    IniReader reader(zonesDat);
    FindRegionSection(reader, region);
    int marchfall = 0;
    reader.GetInt("marchfall", &marchfall, 0);
    // Set 0 uses the plain keys and set 1 appends its number, as in grassmap1; marchfall is read
    // without a suffix and holds for both sets.
    const auto key = [set](const char* name) {
        return set == 0 ? std::string(name) : std::string(name) + std::to_string(set);
    };
    GrassSet& grass = RegionFeatures().grass[static_cast<std::size_t>(set)];
    reader.GetString(key("grassmap").c_str(), grass.texture, sizeof(grass.texture), "grass.tga");
    reader.GetInt(key("grassdensity").c_str(), &grass.density, 0);
    // An explicit 0 and a missing key both end as 32.
    if (grass.density == 0) {
        grass.density = 32;
    }
    reader.GetInt(key("grassalphatest").c_str(), &grass.alphaTest, 0);
    if (grass.alphaTest == 0) {
        grass.alphaTest = 32;
    }
    char csvName[128];
    reader.GetString(key("grasscsv").c_str(), csvName, sizeof(csvName), "grass.csv");
    char path[256];
    std::snprintf(path, sizeof(path), marchfall == 1 ? "marchfall/zones/textures/%s" : "zones/textures/%s", csvName);
    WorldDebugLog("Loading GrassMap (mpk) for Region #%d from [%s] density=%d test=%d csv=[%s]\n", region,
                  grass.texture, grass.density, grass.alphaTest, csvName);
    WorldDebugLog("Loading Grass#%d for Region #%d from [%s]\n", set, region, path);
    CsvReader table(path, 2);
    if (!table.IsOpen()) {
        return false;
    }
    while (table.NextRow()) {
        const int id = table.GetInt(0);
        // Id 0 is refused because 0 marks a free member slot.
        if (id < 1 || id >= kGrassTypes) {
            continue;
        }
        table.SkipField();
        const int group = table.GetInt(0);
        if (group < 0 || group >= kGrassGroups) {
            continue;
        }
        auto& members = grass.groups[static_cast<std::size_t>(group)];
        // Takes the first free one of the group's 20 member slots. A row for a full group is
        // dropped before its type is read. Earlier members remain, so a second load into an
        // uncleared set uses up further slots.
        const auto free = std::find(members.begin(), members.end(), std::uint8_t{0});
        if (free == members.end()) {
            continue;
        }
        *free = static_cast<std::uint8_t>(id);
        GrassType& type = grass.types[static_cast<std::size_t>(id)];
        for (auto& value : type.values) {
            value = static_cast<std::int16_t>(table.GetInt(0));
        }
        for (auto& value : type.floats) {
            value = table.GetFloat(0.0f);
        }
        for (auto& value : type.colours) {
            const int colour = table.GetInt(0);
            value = static_cast<std::int16_t>(colour == 0 ? 255 : colour);
        }
    }
    return true;
}

int WldLoadDetailMap(int region) {
    ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
    if (!zonesDat.HasData()) {
        WorldDebugLog("*** Cannot load zones.mpk:zones.dat\n");
        // The stored name stays as it was here; the default applies only once zones.dat has been
        // read and lacks the key.
        return 1;
    }
    IniReader reader(zonesDat);
    FindRegionSection(reader, region);
    char* name = RegionFeatures().detailMap;
    reader.GetString("detailmap", name, sizeof(RegionFeatures().detailMap), kDefaultDetailMap);
    WorldDebugLog("Loading Detailmap (mpk) for Region #%d from [%s]\n", region, name);
    return 1;
}

bool WldLoadLightDefinitions() {
    CsvReader table("zones/textures/lightdef.csv", 2);
    if (!table.IsOpen()) {
        return false;
    }
    while (table.NextRow()) {
        // A row without a number reads as -1 and is skipped, so it cannot overwrite definition 0.
        const int index = table.GetInt(-1);
        if (index < 0 || index >= kLightDefinitions) {
            continue;
        }
        LightDefinition& light = RegionFeatures().lights[static_cast<std::size_t>(index)];
        table.SkipField();
        light.red = static_cast<std::uint8_t>(table.GetInt(0));
        light.green = static_cast<std::uint8_t>(table.GetInt(0));
        light.blue = static_cast<std::uint8_t>(table.GetInt(0));
        light.value = static_cast<std::uint16_t>(table.GetInt(0));
        const int range = table.GetInt(0);
        // A range below 1 becomes 256, so 0 is stored as 256 while 300 stays 300.
        light.range = static_cast<std::uint16_t>(range < 1 ? 256 : range);
        light.flag = static_cast<std::uint8_t>(table.GetInt(0));
    }
    return true;
}
