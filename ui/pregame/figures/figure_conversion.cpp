/*
 * Loads four CSV tables that map between classic models and new-figure appearance values, answers
 * lookups in them, and uses them to rewrite a character slot in either direction. The loaders and
 * lookups share one static set of tables, so the tables must be loaded before a slot is converted;
 * until then lookups give their defaults. It also summarises the character versions and writes
 * them to the user settings.
 */
#include "ui/pregame/figures/figure_conversion.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "game/state/settings/character_versions.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/slots/slot_appearance.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "game/world/log_hooks.h"

namespace {

constexpr int kRaceRows = 21;
constexpr int kHeaderLines = 2;

// B1, A1-A5, B4, B3, B2 of a classic model.
struct Fig3Entry {
    int b1 = 0;
    int a[5] = {};
    int b4 = 0;
    int b3 = 0;
    int b2 = 0;
};

// Zero doubles as "not listed" in the arrays. For that reason fig3ToVariant keeps its variants as
// 1-8 and Fig3ToClassicVariant takes the 1 off again.
struct ConversionTables {
    int fig3ToModel[kRaceRows][2][8][16] = {};
    int fig3ToVariant[kRaceRows][16] = {};
    std::map<int, Fig3Entry> modelToFig3;
    int variantToHair[kRaceRows][8] = {};
};

ConversionTables& Tables() {
    static ConversionTables tables;
    return tables;
}

bool In(int value, int first, int last) { return value >= first && value <= last; }

bool OpenTable(CsvReader& reader, const char* name) {
    if (reader.IsOpen()) return true;
    WorldDebugLog("*** Could not open \"%s\"\n", name);
    return false;
}

}  // namespace

bool LoadFig3ToFigMain(const std::string& archive) {
    auto& table = Tables().fig3ToModel;
    // Cleared before the file is opened, so a failed load leaves an empty table and not the
    // previous contents.
    std::memset(table, 0, sizeof table);
    CsvReader reader("fig3tofigmain.csv", archive.c_str(), kHeaderLines);
    if (!OpenTable(reader, "fig3tofigmain.csv")) return false;
    while (reader.NextRow()) {
        // The declarators are initialised from left to right, so their order here is the column
        // order. A key that reads as -1 fails the range test and its row is dropped.
        const int race = reader.GetInt(-1), gender = reader.GetInt(-1), b1 = reader.GetInt(-1),
                  b7 = reader.GetInt(-1), model = reader.GetInt(0);
        if (In(race, 0, 20) && In(gender, 0, 1) && In(b1, 0, 7) && In(b7, 0, 15)) table[race][gender][b1][b7] = model;
    }
    return true;
}

bool LoadFig3ToFigHairColor(const std::string& archive) {
    auto& table = Tables().fig3ToVariant;
    std::memset(table, 0, sizeof table);
    CsvReader reader("fig3tofighaircolor.csv", archive.c_str(), kHeaderLines);
    if (!OpenTable(reader, "fig3tofighaircolor.csv")) return false;
    while (reader.NextRow()) {
        const int race = reader.GetInt(-1), b5 = reader.GetInt(-1);
        // Reads and discards the third column so that the next call gets the variant.
        reader.GetInt(0);
        const int variant = reader.GetInt(0);
        if (In(race, 0, 20) && In(b5, 0, 15) && In(variant, 1, 8)) table[race][b5] = variant;
    }
    return true;
}

bool LoadFigToFig3Main(const std::string& archive) {
    auto& map = Tables().modelToFig3;
    map.clear();
    CsvReader reader("figtofig3main.csv", archive.c_str(), kHeaderLines);
    if (!OpenTable(reader, "figtofig3main.csv")) return false;
    while (reader.NextRow()) {
        const int model = reader.GetInt(-1);
        Fig3Entry entry;
        // B1, A1-A5, B4, B3, B2 is the order of the columns; reordering these reads would mix up
        // the values.
        entry.b1 = reader.GetInt(-1);
        for (int& a : entry.a) a = reader.GetInt(-1);
        entry.b4 = reader.GetInt(-1);
        entry.b3 = reader.GetInt(-1);
        entry.b2 = reader.GetInt(-1);
        // A single value out of range drops the whole row, so the map holds only complete entries.
        // B1, B3 and B4 go up to 7, B2 and the A values up to 15.
        bool valid = In(entry.b1, 0, 7) && In(entry.b4, 0, 7) && In(entry.b3, 0, 7) && In(entry.b2, 0, 15);
        for (const int a : entry.a) valid = valid && In(a, 0, 15);
        // A later row for the same model replaces the earlier one.
        if (valid) map[model] = entry;
    }
    return true;
}

bool LoadFigToFig3HairColor(const std::string& archive) {
    auto& table = Tables().variantToHair;
    std::memset(table, 0, sizeof table);
    CsvReader reader("figtofig3haircolor.csv", archive.c_str(), kHeaderLines);
    if (!OpenTable(reader, "figtofig3haircolor.csv")) return false;
    while (reader.NextRow()) {
        const int race = reader.GetInt(-1), variant = reader.GetInt(-1);
        reader.GetInt(0);
        const int b5 = reader.GetInt(-1);
        // Variants count from 0 in this table, unlike the 1-8 of fig3tofighaircolor.csv.
        if (In(race, 0, 20) && In(variant, 0, 7) && In(b5, 0, 15)) table[race][variant] = b5;
    }
    return true;
}

void LoadFigureConversionTables() {
    // The results of the loads are not passed on; a table that does not open is left empty and its
    // lookups return their defaults.
    const std::string archive = GetFolderPath(kInstallFolder, "gamedata.mpk");
    LoadFig3ToFigMain(archive);
    LoadFig3ToFigHairColor(archive);
    LoadFigToFig3Main(archive);
    LoadFigToFig3HairColor(archive);
}

int Fig3ToClassicModel(int raceRow, int b1, int gender, int b7Minus1) {
    if (!In(raceRow, 0, 20) || !In(b1, 0, 7) || !In(gender, 0, 1) || !In(b7Minus1, 0, 15)) return 0;
    return Tables().fig3ToModel[raceRow][gender][b1][b7Minus1];
}

int Fig3ToClassicVariant(int raceRow, int b5) {
    if (!In(raceRow, 0, 20) || !In(b5, 0, 15)) return 0;
    const int stored = Tables().fig3ToVariant[raceRow][b5];
    // A stored 8 gives variant 7. Both a stored 1 and an unlisted 0 give variant 0.
    return stored > 0 ? stored - 1 : 0;
}

int ClassicToFig3(int model, int field) {
    const auto& map = Tables().modelToFig3;
    const auto found = map.find(model);
    // Tested before the missing-model case because A values default to 4 and not 0. Field 12 reads
    // a[2].
    if (In(field, kFig3A1, kFig3A1 + 4)) return found == map.end() ? 4 : found->second.a[field - kFig3A1];
    if (found == map.end()) return 0;
    switch (field) {
        case kFig3B1: return found->second.b1;
        case kFig3B2: return found->second.b2;
        case kFig3B3: return found->second.b3;
        case kFig3B4: return found->second.b4;
        // The same value as field kFig3A1 + 4, but 0 instead of 4 for an unlisted model.
        case kFig3LastA: return found->second.a[4];
        default: return 0;
    }
}

int ClassicToFig3HairColor(int variant, int raceRow) {
    if (!In(raceRow, 0, 20) || !In(variant, 0, 7)) return 0;
    return Tables().variantToHair[raceRow][variant];
}

int GetCharacterVersionSummary() {
    int running = GetCharacterVersion(kHorseVersionRow, 0);
    for (int race = 0; race < kCharacterVersionRaces; ++race) {
        for (int gender = 0; gender < 2; ++gender) {
            const int cell = GetCharacterVersion(race, gender);
            // -1 means no version is known yet, so the next cell takes its place. With the horse
            // at -1 and cells 1, 1, 0, running becomes 1 and the 0 then returns 2. If each value
            // is -1, the result is -1.
            if (running == -1) {
                running = cell;
            } else if ((running == 1 && cell == 0) || (running == 0 && cell == 1)) {
                return 2;
            }
        }
    }
    return running;
}

void SaveCharacterVersions() {
    const std::string file = UserSettingsPath();
    for (int race = 0; race < kCharacterVersionRaces; ++race) {
        for (int gender = 0; gender < 2; ++gender) {
            char key[32];
            // Race 3 with gender 1 gets the key "3-1".
            std::snprintf(key, sizeof key, "%d-%d", race, gender);
            IniSetInt(file.c_str(), "character_version", key, GetCharacterVersion(race, gender));
        }
    }
    IniSetInt(file.c_str(), "character_version", "500-0", GetCharacterVersion(kHorseVersionRow, 0));
}

void ConvertSlotAppearance(int slot, int mode) {
    if (slot < 0 || slot >= kCharacterSlots) return;
    CharacterSlotRecord& record = CharacterSlots[slot];
    // Races in the record count from 1, table rows from 0. A race of 0 gives row -1, which the
    // lookups answer with 0.
    const int raceRow = record.race - 1;
    // Mode 0 leads to the new figure and any mode other than 0 and -1 to the classic one; -1 lets
    // the settings and the character's version decide.
    const bool towardClassic =
        mode != 0 && (mode != -1 || (SkellmoorFigures() != 0 && GetCharacterVersion(raceRow, record.gender) != 0));
    if (towardClassic) {
        // Appearance B indexes count from 0, so 6 is B7, itself stored one above the table column:
        // a B7 of 6 looks up column 5. A B7 of 0 becomes -1 and finds no model.
        const int model = Fig3ToClassicModel(raceRow, SlotAppearanceB(record, 0), record.gender,
                                             SlotAppearanceB(record, 6) - 1);
        // Without a match the slot keeps its old model and variant together.
        if (model != 0) {
            record.model = static_cast<std::uint16_t>(model);
            record.modelValueB = static_cast<std::uint8_t>(Fig3ToClassicVariant(raceRow, SlotAppearanceB(record, 4)));
        }
        return;
    }
    // Model 0 gives nothing to convert from, so the appearance stays untouched.
    if (record.model == 0) return;
    // A model that is set but not listed still overwrites the slot: the A values become 4, B1-B4
    // become 0 and B7 becomes 1.
    for (int i = 0; i < 5; ++i) SetSlotAppearanceA(record, i, ClassicToFig3(record.model, kFig3A1 + i));
    SetSlotAppearanceB(record, 0, ClassicToFig3(record.model, kFig3B1));
    SetSlotAppearanceB(record, 1, ClassicToFig3(record.model, kFig3B2));
    SetSlotAppearanceB(record, 2, ClassicToFig3(record.model, kFig3B3));
    SetSlotAppearanceB(record, 3, ClassicToFig3(record.model, kFig3B4));
    // Undoes the - 1 of the classic direction: a fifth A value of 5 is stored as B7 = 6.
    SetSlotAppearanceB(record, 6, ClassicToFig3(record.model, kFig3LastA) + 1);
    // B5 comes from the variant and race, not from the model. B6, index 5, is not written.
    SetSlotAppearanceB(record, 4, ClassicToFig3HairColor(record.modelValueB, raceRow));
}
