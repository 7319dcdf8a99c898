/*
 * Fills the spell, monster effect and siege tables from CSV files of the game data archive and
 * loads the effect models that two further lists name. WldLoadSpells runs the spell side in a
 * fixed order; the two siege loaders stand on their own. The row helpers take the id from the
 * first field and hand it to a visitor, which reads the remaining fields strictly from left to
 * right, so the order of the read calls is the column layout. Ids index the tables directly and
 * start at 1, so no row fills slot 0. Model failures do not stop a load but are passed back
 * through an error flag.
 */
#include <cstdio>
#include <cstdlib>

#include "game/figures/effects/effect_templates.h"
#include "game/render/textures/game_data_textures.h"
#include "game/state/records/game_records.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/game_tables.h"
#include "game/world/tables/table_columns.h"
#include "game/world/tables/world_tables.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kEffectFolder = 2;
constexpr int kLastEffectTemplate = 899;
constexpr int kHousingEffect = 1;
constexpr int kFrontierEffect = 2;

// Returns true when the table is open and can be read. On false the debug log already holds the
// message, so callers just return.
bool ReportMissing(const CsvReader& reader, const char* file, const char* archive) {
    if (!reader.IsOpen()) {
        WorldDebugLog("*** Could not open \"%s\"(%s)\n", file, archive);
        return false;
    }
    return true;
}

// Turns the flag letters of a spell row into four 0/1 bytes, whatever their order or repetition.
// The text "a2" gives {1, 0, 1, 0}; other characters are ignored, and an empty text clears all
// four.
void ReadSpellFlags(const char* text, std::array<std::uint8_t, 4>& flags) {
    flags.fill(0);
    for (const char* c = text; *c != '\0'; ++c) {
        switch (*c) {
            case 'A': case 'a': flags[0] = 1; break;
            case 'B': case 'b': flags[1] = 1; break;
            case '2': flags[2] = 1; break;
            case '3': flags[3] = 1; break;
            default: break;
        }
    }
}

bool LoadSpellRecords() {
    CsvReader reader("spells.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        // This table and the weapon table use the critical log, because WldLoadSpells gives up
        // without either of them; the effect tables only reach the debug log.
        WorldCriticalLog("*** Could not open spells.csv\n");
        return false;
    }
    auto& table = SpellRecordTable();
    ForEachRowInRange(reader, 1, kSpellRecords - 1, [&](int id) {
        SpellRecord& record = FillRow(table, id);
        reader.GetString(record.name, kRecordNameSize, "");
        // Column numbers count from 1, with the id as 1 and the name as 2, so the array index
        // equals the column number. The flag text is the field right after kLastColumn and has to
        // be read after this call.
        ReadColumns(reader, record.column.data(), 3, SpellRecord::kLastColumn, ColumnWidth::k32);
        char flags[10];
        reader.GetString(flags, sizeof(flags), "");
        ReadSpellFlags(flags, record.flags);
    });
    return true;
}

bool LoadSpellWeapons() {
    CsvReader reader("spweapons.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        WorldCriticalLog("*** Could not open spweapons.csv\n");
        return false;
    }
    ForEachRowInRange(reader, 1, kSpellWeaponRecords - 1, [&](int id) {
        SpellWeaponRecord& record = StartupTables().spellWeapons[static_cast<std::size_t>(id)];
        reader.GetString(record.name, kRecordNameSize, "");
        record.column3 = reader.GetInt(0);
        // Any nonzero value is stored as 1, so readers can treat the column as a plain switch.
        record.column4 = reader.GetInt(0) != 0 ? 1 : 0;
    });
    return true;
}

// The file of an effect template row by its kind; empty when the kind's
// content is not installed.
bool EffectTemplatePath(int kind, const char* name, char* path, int size) {
    // On false the path buffer is left unwritten, so the caller must not read it. Kinds other than
    // the two optional ones use the common effect folder and do not depend on installed content.
    if (kind == kHousingEffect) {
        if (!IsHousingDataPresent(false)) {
            return false;
        }
        std::snprintf(path, static_cast<std::size_t>(size), "zirodova/effects/%s.nif", name);
    } else if (kind == kFrontierEffect) {
        if (!IsMarchfallInstalled()) {
            return false;
        }
        std::snprintf(path, static_cast<std::size_t>(size), "marchfall/nifs/%s.nif", name);
    } else {
        std::snprintf(path, static_cast<std::size_t>(size), "%s/%s.nif", GetFolderName(kEffectFolder), name);
    }
    return true;
}

}  // namespace

// Loads the spell effect rows; ids outside the table are skipped and reading goes on after them.
// Column 4 is the text, which is kept in its own member, so the column array gets no value at
// index 4 here.
bool WldLoadSpellEffects(const char* file, const char* archive) {
    CsvReader reader(file, archive, 2);
    if (!ReportMissing(reader, file, archive)) {
        return false;
    }
    auto& table = SpellEffectRecordTable();
    ForEachRowInRange(reader, 1, kSpellEffectRecords - 1, [&](int id) {
        SpellEffectRecord& record = FillRow(table, id);
        reader.GetString(record.name, kRecordNameSize, "");
        record.column[3] = reader.GetInt(0);
        reader.GetString(record.text, kRecordNameSize, "");
        ReadColumns(reader, record.column.data(), 5, 8, ColumnWidth::k32);
        // Columns 9 and 11 to 15 are narrowed on the way in: 300 in column 9 is kept as 44, and
        // 40000 in column 11 as -25536.
        ReadColumns(reader, record.column.data(), 9, 9, ColumnWidth::k8);
        ReadColumns(reader, record.column.data(), 10, 10, ColumnWidth::k32);
        ReadColumns(reader, record.column.data(), 11, 15, ColumnWidth::k16);
    });
    return true;
}

// Unlike the spell effects, this table ends at the first id out of range: with ids 1, 2, 0, 3 only
// rows 1 and 2 are loaded.
bool WldLoadMonsterEffects(const char* file, const char* archive) {
    CsvReader reader(file, archive, 2);
    if (!ReportMissing(reader, file, archive)) {
        return false;
    }
    ForEachRowUntilOutOfRange(reader, 1, kMonsterEffectRecords - 1, [&](int id) {
        MonsterEffectRecord& record = StartupTables().monsterEffects[static_cast<std::size_t>(id)];
        reader.GetString(record.name, kRecordNameSize, "");
        record.column[3] = reader.GetInt(0);
        reader.GetString(record.text, kRecordNameSize, "");
        const int column5 = reader.GetInt(0);
        // A zero in column 5 stands for the default of 1024, so the stored value is not zero.
        record.column[5] = column5 == 0 ? 1024 : column5;
        ReadColumns(reader, record.column.data(), 6, 8, ColumnWidth::k32);
        ReadColumns(reader, record.column.data(), 9, 9, ColumnWidth::k8);
        ReadColumns(reader, record.column.data(), 10, 10, ColumnWidth::k32);
        record.column[11] = reader.GetInt(0) != 0 ? 1 : 0;
    });
    return true;
}

// Fills one set of values per monster effect id, sharing the id range of the monster effect
// records. The second field is skipped, and the set's own size decides how many fields are read.
bool WldLoadMonsterEffectSets(const char* file, const char* archive) {
    CsvReader reader(file, archive, 2);
    if (!ReportMissing(reader, file, archive)) {
        return false;
    }
    ForEachRowInRange(reader, 1, kMonsterEffectRecords - 1, [&](int id) {
        reader.SkipField();
        for (std::int32_t& value : StartupTables().monsterEffectSets[static_cast<std::size_t>(id)]) {
            value = reader.GetInt(0);
        }
    });
    return true;
}

// Loads the models a list names and registers each under base + id. The result only tells whether
// the list could be opened; a model that fails sets *error and the loop goes on. The flag is never
// cleared here, so the caller must start it at false, and it may be null.
bool WldLoadEffectTemplate(const char* file, const char* archive, int base, bool* error) {
    CsvReader reader(file, archive, 2);
    if (!ReportMissing(reader, file, archive)) {
        return false;
    }
    ForEachRowUntilOutOfRange(reader, 1, kLastEffectTemplate, [&](int id) {
        // The name is the third field and the kind the fifth; the fields before each are skipped
        // to keep the reader in step.
        reader.SkipField();
        char name[256];
        reader.GetString(name, sizeof(name), "");
        // Leaves only this row; the remaining rows are still visited.
        if (name[0] == '\0') {
            return;
        }
        reader.SkipField();
        const int kind = reader.GetInt(0);
        char path[512];
        if (!EffectTemplatePath(kind, name, path, sizeof(path))) {
            return;
        }
        // Texture loading is off just for this call. Nothing may return between the two switches,
        // or it would stay off for later loads.
        SetTextureLoading(false);
        const bool loaded = LoadEffectTemplate(base + id, path);
        SetTextureLoading(true);
        if (loaded) {
            WorldDebugLog("NIF #%d (%s) Loaded\n", base + id, path);
            return;
        }
        WorldCriticalAndDebugLog("Error Loading Effect Template #%d (%s)!\n", base + id, path);
        WorldCriticalAndDebugLog("WldLoadEffectTemplate() Error: [%s]\n", LastEffectTemplateError());
        if (error != nullptr) {
            *error = true;
        }
    });
    return true;
}

// Loads the spell side in order. A missing spell or weapon table ends the load with false, and
// tables filled before that point keep their rows. The results of the effect tables and model
// lists are not checked, so true does not mean that those were found.
bool WldLoadSpells(bool* error) {
    if (!LoadSpellRecords()) {
        return false;
    }
    const char* archive = GameDataArchive();
    WldLoadSpellEffects("speffects.csv", archive);
    WldLoadMonsterEffects("MonEffects.csv", archive);
    WldLoadMonsterEffectSets("MonEffectSets.csv", archive);
    if (!LoadSpellWeapons()) {
        return false;
    }
    WldLoadEffectTemplate("spnifs.csv", archive, 0, error);
    // The base keeps the two lists apart: with row ids up to 899, spell models take 1 to 899 and
    // monster models 10001 to 10899.
    WldLoadEffectTemplate("MonEffectNifs.csv", archive, 10000, error);
    return true;
}

bool WldLoadSiege() {
    CsvReader reader("siege.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        WorldCriticalLog("*** Could not open siege.csv\n");
        return false;
    }
    ForEachRowInRange(reader, 1, kSiegeRecords - 1, [&](int id) {
        SiegeRecord& record = StartupTables().siege[static_cast<std::size_t>(id)];
        reader.GetString(record.name, kRecordNameSize, "");
        // The size of the values array sets how many fields are read, so changing it changes the
        // file layout this loader expects.
        for (std::int32_t& value : record.values) {
            value = reader.GetInt(0);
        }
    });
    return true;
}

// A missing file gives false without a log line, so the caller has to report it if that matters.
bool WldLoadSiegeEffects() {
    CsvReader reader("siegeeffects.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        return false;
    }
    ForEachRowInRange(reader, 1, kSiegeEffectRecords - 1, [&](int id) {
        SiegeEffectRecord& record = StartupTables().siegeEffects[static_cast<std::size_t>(id)];
        reader.GetString(record.name, kRecordNameSize, "");
        record.column3 = reader.GetInt(0);
        reader.GetString(record.text, kRecordNameSize, "");
        char number[32];
        reader.GetString(number, sizeof(number), "0.0");
        // The number is read as text because it has a fraction; atof gives 0 for text that holds
        // no number.
        record.column5 = static_cast<float>(std::atof(number));
        record.column6 = reader.GetInt(0);
    });
    return true;
}
