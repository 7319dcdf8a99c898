/*
 * Loads the object records with their tint and bowsprit tables and answers lookups in the latter
 * two. Each object row is read field by field along a list of column spans, which says how wide a
 * value is stored and whether it is kept. Rows that ask for it also mark their model and skins for
 * preloading. Objects and tints must both open for the load to succeed, while bowsprits are
 * optional.
 */
#include <cstdint>

#include "game/figures/skins/figure_skins.h"
#include "game/state/records/game_records.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/game_tables.h"
#include "game/world/tables/table_columns.h"
#include "game/world/zones/world_options.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kPreloadColumn = 93;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A span that is not stored still consumes its fields. The spans must therefore cover the columns
// without gaps and in file order, or every later value lands in the wrong column.
struct ColumnSpan {
    int first;
    int last;
    ColumnWidth width;
    bool stored;
};

// objects.csv from column 2 on.
constexpr ColumnSpan kObjectColumns[] = {
    {2, 2, ColumnWidth::k32, false},   {3, 13, ColumnWidth::k16, true},  {14, 17, ColumnWidth::k8, true},
    {18, 19, ColumnWidth::k16, true},  {20, 21, ColumnWidth::k8, true},  {22, 23, ColumnWidth::k16, true},
    {24, 24, ColumnWidth::k8, true},   {25, 25, ColumnWidth::k16, true}, {26, 26, ColumnWidth::k8, true},
    {27, 45, ColumnWidth::k16, true},  {46, 49, ColumnWidth::k32, true}, {50, 65, ColumnWidth::k16, true},
    {66, 66, ColumnWidth::k32, false}, {67, 73, ColumnWidth::k16, true}, {74, 79, ColumnWidth::k8, true},
    {80, 92, ColumnWidth::k16, true},  {93, 93, ColumnWidth::k32, false}, {94, 94, ColumnWidth::k16, true},
    {95, 95, ColumnWidth::k8, true},
};

// These are column numbers of the object record, whose values are the skins to mark.
constexpr int kFirstSetSkins[] = {5, 7, 10, 8, 11, 9};
constexpr int kSecondSetSkins[] = {67, 69, 71, 70, 72};

void MarkPreloads(const ObjectRecord& record) {
    // Base models 0 and 1 are not marked.
    if (record.column[ObjectRecord::kBaseModelColumn] > 1) {
        MarkItemNifForPreload(record.column[ObjectRecord::kBaseModelColumn]);
    }
    // Kind 0 marks the first set, kind 1 the second, and kind 2 both.
    const int kind = CurrentWorldOptions().figureSetKind;
    if (kind == 0 || kind == 2) {
        for (int column : kFirstSetSkins) {
            MarkSkinUsed(record.column[static_cast<std::size_t>(column)]);
        }
    }
    if (kind == 1 || kind == 2) {
        for (int column : kSecondSetSkins) {
            MarkSkinUsed(record.column[static_cast<std::size_t>(column)]);
        }
    }
}

void ReadObjectRow(CsvReader& row, ObjectRecord& record) {
    int preload = 0;
    for (const ColumnSpan& span : kObjectColumns) {
        for (int c = span.first; c <= span.last; ++c) {
            const int value = row.GetInt(0);
            if (span.stored) {
                record.column[static_cast<std::size_t>(c)] = StoreAtWidth(value, span.width);
            } else if (c == kPreloadColumn) {
                // Held back until the row is complete, because marking reads columns that may not
                // be filled yet.
                preload = value;
            }
        }
    }
    // Read apart from the spans because a missing field gives -1 here, not 0.
    record.column[96] = StoreAtWidth(row.GetInt(-1), ColumnWidth::k16);
    record.column[97] = StoreAtWidth(row.GetInt(0), ColumnWidth::k8);
    // All three columns must be filled; a single 0 among them leaves the flag as it was.
    if (record.column[57] != 0 && record.column[58] != 0 && record.column[59] != 0) {
        record.hasColumns57To59 = 1;
    }
    if (preload != 0) {
        MarkPreloads(record);
    }
}

bool LoadTints() {
    CsvReader reader("tints.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        WorldDebugLog("*** Could not open \"tints.csv\" (gamedata.mpk)\n");
        return false;
    }
    while (reader.NextRow()) {
        const int id = reader.GetInt(-1);
        if (id < 0 || id >= kTintColours) {
            // A bad id skips just this row; id 0 is stored, though WldGetTintColor answers white
            // for it.
            continue;
        }
        reader.SkipField();
        int red = reader.GetInt(0);
        int green = reader.GetInt(0);
        int blue = reader.GetInt(0);
        for (int triple = 0; triple < 2; ++triple) {
            // Each later triple takes the earlier colour as its default, so the last one present
            // wins: 10, 20, 30 with nothing after it stays, while a following 40, 50, 60 replaces
            // it.
            red = reader.GetInt(red);
            green = reader.GetInt(green);
            blue = reader.GetInt(blue);
        }
        // Packed as red, green, blue from the high byte down: 255, 128, 0 gives 0xFF8000. Only the
        // low eight bits of each part count, so 256 becomes 0.
        StartupTables().tints[static_cast<std::size_t>(id)] =
            (static_cast<std::uint32_t>(red & 0xFF) << 16) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
            static_cast<std::uint32_t>(blue & 0xFF);
    }
    return true;
}

void LoadBowsprit() {
    CsvReader reader("bowsprit.csv", GameDataArchive(), 1);
    if (!reader.IsOpen()) {
        WorldCriticalLog("*** Could not open bowsprit.csv (gamedata.mpk)***\n");
        return;
    }
    auto& table = StartupTables().bowsprit;
    // Cleared only once the file is open, so a missing file leaves the old entries; entries the
    // file does not name become 0.
    table.fill(0);
    while (reader.NextRow()) {
        const int index = reader.GetInt(0);
        if (index < 1 || index >= kBowspritEntries) {
            continue;
        }
        reader.SkipField();
        table[static_cast<std::size_t>(index)] = reader.GetInt(0);
    }
}

}  // namespace

const char* GameDataArchive() {
    // The buffer is shared and written again on each call; callers get a pointer they must not
    // free.
    static char path[512];
    MakeFolderPath(kInstallFolder, "gamedata.mpk", path, sizeof(path));
    return path;
}

bool WldLoadObjects() {
    CsvReader reader("objects.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        WorldCriticalLog("*** Could not open objects.csv\n");
        return false;
    }
    auto& table = ObjectRecordTable();
    while (reader.NextRow()) {
        const int id = reader.GetInt(0);
        // Unlike a bad id in the creature tables, one here does not end the reading.
        if (id >= 1 && id < kObjectRecords) {
            ReadObjectRow(reader, FillRow(table, id));
        }
    }
    // Object records are already filled at this point and stay so if the tints fail.
    if (!LoadTints()) {
        return false;
    }
    LoadBowsprit();
    return true;
}

std::uint32_t WldGetTintColor(int tint) {
    // The range check comes before the access, so any tint number may be passed in.
    return tint >= 1 && tint < kTintColours ? StartupTables().tints[static_cast<std::size_t>(tint)] : kWhite;
}

int WldGetBowspritEntry(int entry) {
    return entry >= 1 && entry < kBowspritEntries ? StartupTables().bowsprit[static_cast<std::size_t>(entry)] : 0;
}
