/*
 * Loads the style records, style map and insignia textures, pattern colours, hair sets and jump
 * points, one CSV file per loader. The loaders do not call one another, and each returns false
 * when its file cannot be opened. Most rows go straight into a table slot or texture number given
 * by the id. Patterns differ: all colours are read first, then one texture set is built for each
 * pair of primary and secondary colour. Where texture loading is switched off for a batch, it is
 * switched on again before the loader returns.
 */
#include <cstdio>

#include "game/render/textures/game_data_textures.h"
#include "game/state/records/game_records.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/game_tables.h"
#include "game/world/tables/table_columns.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kStylemapFolder = 13;
constexpr int kLastStyleMap = 49;
constexpr int kLastInsignia = 255;
constexpr std::uint32_t kDefaultPatternGrey = 0x808080;

// Opens a table of gamedata.mpk; logs the critical line when it is missing.
bool OpenTable(CsvReader& reader, const char* file) {
    if (reader.IsOpen()) {
        return true;
    }
    WorldCriticalLog("*** Could not open %s\n", file);
    return false;
}

// Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000. The casts widen the
// bytes before the shifts.
std::uint32_t Rgb(const PatternColour& colour) {
    return (static_cast<std::uint32_t>(colour.red) << 16) | (static_cast<std::uint32_t>(colour.green) << 8) |
           colour.blue;
}

}  // namespace

bool WldLoadStyles() {
    CsvReader reader("styles.csv", GameDataArchive(), 2);
    if (!OpenTable(reader, "styles.csv")) {
        return false;
    }
    ForEachRowInRange(reader, 1, kStyleRecords - 1, [&](int id) {
        StyleRecord& record = FillRow(StyleRecordTable(), id);
        reader.GetString(record.name, kRecordNameSize, "");
        ReadColumns(reader, record.column.data(), 3, 11, ColumnWidth::k32);
        // The last column is a switch, so any nonzero value becomes 1.
        record.column[12] = reader.GetInt(0) != 0 ? 1 : 0;
    });
    return true;
}

bool WldLoadStyleMaps() {
    CsvReader reader("stylemap.csv", GameDataArchive(), 2);
    if (!OpenTable(reader, "stylemap.csv")) {
        return false;
    }
    ForEachRowInRange(reader, 1, kLastStyleMap, [&](int id) {
        reader.SkipField();
        char name[260];
        reader.GetString(name, sizeof(name), "");
        // A row without a name leaves its style map number untouched; the later rows still load.
        if (name[0] == '\0') {
            return;
        }
        if (LoadStyleMapTexture(id, GetFolderPath(kStylemapFolder, name))) {
            WorldDebugLog("STYLEMAP #%d (%s) Loaded\n", id, name);
        } else {
            WorldDebugLog("Error Loading STYLEMAP #%d (%s)!\n", id, name);
            WorldDebugLog("Error Loading STYLEMAP #%d (%s)!\n", id, name);
        }
    });
    return true;
}

bool WldLoadInsignia() {
    CsvReader reader("insignia.csv", GameDataArchive(), 2);
    if (!OpenTable(reader, "insignia.csv")) {
        return false;
    }
    // Switched off only once the file is open, so the early return above leaves texture loading as
    // it was.
    SetTextureLoading(false);
    ForEachRowInRange(reader, 1, kLastInsignia, [&](int id) {
        reader.SkipField();
        char name[260];
        reader.GetString(name, sizeof(name), "");
        if (name[0] == '\0') {
            return;
        }
        // The folder takes 9 characters, the name up to 259 and the terminator 1, in all 269, so
        // the path fits.
        char path[300];
        std::snprintf(path, sizeof(path), "insignia/%s", name);
        if (!LoadInsigniaTexture(id, path)) {
            WorldDebugLog("Error Loading INSIGNIA #%d (%s)!\n", id, name);
        }
    });
    SetTextureLoading(true);
    return true;
}

bool WldLoadPatterns() {
    // Entry -1 is the plain grey pattern. It is built before the file is opened, so it exists even
    // when the table is missing.
    BuildPatternTextures(-1, kDefaultPatternGrey, kDefaultPatternGrey);
    CsvReader reader("patterns.csv", GameDataArchive(), 2);
    if (!OpenTable(reader, "patterns.csv")) {
        return false;
    }
    GameTables& tables = StartupTables();
    // The first field picks the colour list (1 primary, 2 secondary) and the second the slot,
    // counted from 0. That is why the usual id loop is not used: the first field repeats from row
    // to row.
    while (reader.NextRow()) {
        const int key = reader.GetInt(0);
        // The fallback of -1 fails the range checks below, so it cannot land on slot 0.
        const int index = reader.GetInt(-1);
        PatternColour* colour = nullptr;
        if (key == 1 && index >= 0 && index < kPrimaryPatternColours) {
            colour = &tables.primaryColours[static_cast<std::size_t>(index)];
        } else if (key == 2 && index >= 0 && index < kSecondaryPatternColours) {
            colour = &tables.secondaryColours[static_cast<std::size_t>(index)];
        }
        if (colour == nullptr) {
            continue;
        }
        reader.SkipField();
        // The casts keep the low 8 bits, so 256 becomes 0 and is not clamped to 255.
        colour->red = static_cast<std::uint8_t>(reader.GetInt(0));
        colour->green = static_cast<std::uint8_t>(reader.GetInt(0));
        colour->blue = static_cast<std::uint8_t>(reader.GetInt(0));
    }
    SetTextureLoading(false);
    // Runs only after the whole file is read, as a pair may join colours from rows far apart. A
    // slot without a row is still used, with the colour the table already held.
    for (int g = 0; g < kPrimaryPatternColours; ++g) {
        for (int s = 0; s < kSecondaryPatternColours; ++s) {
            // The secondary colour varies fastest, so each pair has its own number: primary 2 with
            // secondary 3 gets 2 * kSecondaryPatternColours + 3. Code that looks up a pattern must
            // use the same formula.
            BuildPatternTextures(kSecondaryPatternColours * g + s, Rgb(tables.primaryColours[static_cast<std::size_t>(g)]),
                                 Rgb(tables.secondaryColours[static_cast<std::size_t>(s)]));
        }
    }
    SetTextureLoading(true);
    return true;
}

bool WldLoadHair() {
    CsvReader reader("hair.csv", GameDataArchive(), 1);
    if (!OpenTable(reader, "hair.csv")) {
        return false;
    }
    auto& sets = StartupTables().hairSets;
    // Cleared only after the file has opened: ids without a row end up all zero, while a missing
    // file leaves the earlier sets in place.
    sets = {};
    ForEachRowInRange(reader, 1, kHairSets - 1, [&](int id) {
        reader.SkipField();
        auto& set = sets[static_cast<std::size_t>(id)];
        for (std::uint16_t& value : set) {
            value = static_cast<std::uint16_t>(reader.GetInt(0));
        }
        // Prints eight values by index, so a set must not be made smaller than eight.
        WorldDebugLog("Hairset #%d: %d,%d,%d,%d,%d,%d,%d,%d\n", id, set[0], set[1], set[2], set[3], set[4], set[5],
                      set[6], set[7]);
    });
    return true;
}

void ClearJumpPoints() {
    StartupTables().jumpPoints = {};
}

// Overwrites only the slots that have a row and clears nothing itself, so call ClearJumpPoints
// first if earlier points must not remain. A missing file gives false without a log line.
bool WldLoadJumpPoints() {
    CsvReader reader("jumppoints.csv", GameDataArchive(), 0);
    if (!reader.IsOpen()) {
        return false;
    }
    ForEachRowInRange(reader, 1, kJumpPoints - 1, [&](int id) {
        JumpPoint& point = StartupTables().jumpPoints[static_cast<std::size_t>(id)];
        // The buffer's own size is the limit here, not kRecordNameSize as in the record tables.
        reader.GetString(point.name, sizeof(point.name), "");
        point.zone = reader.GetInt(0);
        point.x = reader.GetInt(0);
        point.y = reader.GetInt(0);
        point.z = reader.GetInt(0);
        point.heading = reader.GetInt(0);
        point.zoneM = reader.GetInt(0);
        point.zoneH = reader.GetInt(0);
    });
    return true;
}
