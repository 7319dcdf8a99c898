/*
 * Fills the monster and creature model records from their CSV files and registers each model as a
 * figure template. Monsters come first, because their rows mark which model records serve as
 * alternates. A reload reads only the model rows again and registers nothing. Failed registrations
 * do not stop the loop; they are counted and make the result false at the end.
 */
#include "game/world/tables/creature_tables.h"

#include <string>
#include <strings.h>

#include "game/figures/templates/figure_template.h"
#include "game/state/records/game_records.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/game_tables.h"
#include "game/world/tables/table_columns.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

constexpr int kLastMonster = kMonsterRecords - 1;
constexpr int kLastMonNif = kMonNifRecords - 1;
constexpr int kFiguresFolder = 4;
constexpr char kTestMonster[] = "testmonster";


// A missing setting reads 0; any other value turns off one of the flags passed when a template is
// registered.
int SoftwareFigures() {
    int value = 0;
    IniGetInt(UserSettingsPath().c_str(), "main", "SoftwareFigures", &value, 0, false);
    return value;
}

bool LoadMonsters() {
    CsvReader reader("monsters.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        return false;
    }
    while (reader.NextRow()) {
        const int id = reader.GetInt(0);
        // An id outside the table ends the reading, so rows after it are not loaded even if their
        // ids are valid.
        if (id < 1 || id > kLastMonster) {
            break;
        }
        MonsterRecord& record = FillRow(MonsterRecordTable(), id);
        reader.GetString(record.name, kRecordNameSize, "");
        ReadColumns(reader, record.column.data(), 3, MonsterRecord::kLastColumn, ColumnWidth::k32);
        // Column 39 falls back to column 4 when it is empty or 0.
        if (record.column[39] == 0) {
            record.column[39] = record.column[4];
        }
        const int alternate = record.column[MonsterRecord::kAlternateModelColumn];
        if (alternate >= 1 && alternate <= kLastMonNif) {
            FillRow(MonNifRecordTable(), alternate).usedAsAlternate = 1;
        }
    }
    return true;
}

// Reads one monnifs.csv row into its record; column 30 is returned apart.
int ReadMonNifRow(CsvReader& reader, MonNifRecord& record) {
    // Fields come strictly from left to right and the caller has already taken the id, so each
    // skip keeps the later column numbers in step; columns 2, 10 and 21 are passed over.
    reader.SkipField();
    reader.GetString(record.fileName, kRecordNameSize, "");
    ReadColumns(reader, record.column.data(), 4, 9, ColumnWidth::k32);
    reader.SkipField();
    ReadColumns(reader, record.column.data(), 11, 20, ColumnWidth::k32);
    reader.SkipField();
    for (float& offset : record.offsets) {
        // The file holds thousandths: 1500 becomes 1.5.
        offset = static_cast<float>(reader.GetInt(0)) * 0.001f;
    }
    ReadColumns(reader, record.column.data(), 28, 29, ColumnWidth::k32);
    return reader.GetInt(0);
}

}  // namespace

bool LoadCreatureTables(bool reload) {
    const int software = SoftwareFigures();
    if (!reload && !LoadMonsters()) {
        return false;
    }
    CsvReader reader("monnifs.csv", GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        return false;
    }
    int failures = 0;
    std::string firstFailure;
    while (reader.NextRow()) {
        const int id = reader.GetInt(0);
        if (id < 1 || id > kLastMonNif) {
            break;
        }
        MonNifRecord& record = FillRow(MonNifRecordTable(), id);
        const int column30 = ReadMonNifRow(reader, record);
        if (reload) {
            continue;
        }
        const int type = record.column[11];
        const int version = record.column[MonNifRecord::kVersionColumn];
        const int modelId = record.column[14];
        const int archive = record.column[16];
        WorldDebugLog("Loading NIF #%d (%s) [type=%d ver=%d cid=%d arc=%d]\n", id, record.fileName, type, version,
                      modelId, archive);
        // A result other than 0 means the template was registered.
        if (RegisterFigureTemplate(id, version, GetFolderName(kFiguresFolder), record.fileName,
                                   type != 0 && software == 0, modelId, archive, column30) != 0) {
            continue;
        }
        WorldCriticalAndDebugLog("*** ERROR: Loading Figure NIF #%d (file not found: %s)!\n", id, record.fileName);
        // The test model, compared without regard to case, is logged when it fails but does not
        // fail the load.
        if (strcasecmp(record.fileName, kTestMonster) != 0) {
            // Only the first failing file name is kept for the report; later ones appear in the
            // log alone.
            if (failures++ == 0) {
                firstFailure = record.fileName;
            }
        }
    }
    if (failures > 0) {
        WorldReportClientError(firstFailure.c_str());
        return false;
    }
    return true;
}
