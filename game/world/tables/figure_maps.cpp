/*
 * Reads the figure catalogue tables and decides which partial models stay loaded. The decision
 * runs from race and gender to the player model, its alternate's model id and that id's figure
 * version, then through the figure map to the partials each row names. The monster and model
 * records, the player model source and the figure map must therefore be in place before the
 * partials are walked. Loading and unloading follow from comparing that result with what is loaded
 * at the moment.
 */
#include "game/world/tables/figure_maps.h"

#include <map>

#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/catalogue/hair_morph_maps.h"
#include "game/figures/templates/partial_models.h"
#include "game/state/records/game_records.h"
#include "game/state/settings/character_versions.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/game_tables.h"
#include "util/csv/csv_reader.h"

namespace {

constexpr int kHeaderLines = 2;

struct TableFile {
    const char* name;
    int (*read)(CsvReader& reader);
};

constexpr TableFile kFig3Tables[] = {
    {"fig3facemap.csv", ReadFig3FaceMap},
    {"fig3skincolormap.csv", ReadFig3SkinColorMap},
    {"fig3eyecolormap.csv", ReadFig3EyeColorMap},
    {"fig3haircolormap.csv", ReadFig3HairColorMap},
    {"fig3tints.csv", ReadFig3Tints},
    {"fig3decalmap.csv", ReadFig3DecalMap},
    {"meshmateriallist.csv", ReadMeshMaterialList},
    {"horsematerialmap.csv", ReadHorseMaterialMap},
    {"horsemap.csv", ReadHorseMap},
    {"horsearmorthememap.csv", ReadHorseArmorThemeMap},
};

constexpr int kFigureMapRows = 250;
constexpr int kFigureMapGroups = 10;
constexpr int kFigureMapParts = 25;
constexpr int kNewerFigure = 1;
constexpr int kPartialNameSize = 64;

// While this is null the version map stays empty, and every figure-map row counts as a newer
// figure.
PlayerModelSource gPlayerModels = nullptr;

template <typename Table>
bool InTable(int index, const Table& table) {
    // Index 0 is refused along with negative ones, since it means no record.
    return index >= 1 && index < static_cast<int>(table.size());
}

// The figure version of every model id (monnifs.csv column 14) of a player
// model's alternate model; a later race or gender with the same model id
// wins.
std::map<int, int> VersionByModelId() {
    std::map<int, int> versions;
    if (gPlayerModels == nullptr) {
        return versions;
    }
    for (int race = 0; race < kCharacterVersionRaces; ++race) {
        for (int gender = 0; gender < 2; ++gender) {
            const int model = gPlayerModels(race, gender);
            if (!InTable(model, MonsterRecordTable())) {
                continue;
            }
            const int alternate =
                MonsterRecordTable()[static_cast<std::size_t>(model)].column[MonsterRecord::kAlternateModelColumn];
            // An alternate outside the table is entered under model id 0 and not skipped.
            const int modelId =
                InTable(alternate, MonNifRecordTable()) ? MonNifRecordTable()[static_cast<std::size_t>(alternate)].column[14] : 0;
            versions[modelId] = GetCharacterVersion(race, gender);
        }
    }
    return versions;
}

// The figure versions of the figure-map rows that name each partial model;
// a row whose model id no player model has counts as the newer figure.
std::multimap<int, int> PartialUsers() {
    const std::map<int, int> versions = VersionByModelId();
    // A multimap, because several rows, groups or parts may name the same partial; each mention
    // adds an entry, which the usage count in the log relies on.
    std::multimap<int, int> users;
    for (int row = 0; row < kFigureMapRows; ++row) {
        // The row number of the figure map is itself the model id looked up here.
        const auto version = versions.find(row);
        const int rowVersion = version != versions.end() ? version->second : kNewerFigure;
        for (int group = 0; group < kFigureMapGroups; ++group) {
            for (int part = 0; part < kFigureMapParts; ++part) {
                const int partial = GetFig3MapValue(row, group, part);
                // 0 marks an empty place in the map.
                if (partial != 0) {
                    users.emplace(partial, rowVersion);
                }
            }
        }
    }
    return users;
}

// One newer user is enough: a partial named by three classic rows and one newer row is still
// wanted. No users at all gives false.
bool WantedByNewerFigure(const std::multimap<int, int>& users, int partial) {
    const auto [first, last] = users.equal_range(partial);
    for (auto user = first; user != last; ++user) {
        if (user->second == kNewerFigure) {
            return true;
        }
    }
    return false;
}

bool ReadTable(const TableFile& table) {
    CsvReader reader(table.name, GameDataArchive(), kHeaderLines);
    if (!reader.IsOpen()) {
        return false;
    }
    // What the reader function returns is not looked at; success means only that the file could be
    // opened.
    table.read(reader);
    return true;
}

}  // namespace

void SetPlayerModelSource(PlayerModelSource source) {
    gPlayerModels = source;
}

void LoadPartialFigureNifs() {
    // Worked out once before the walk, from the figure map as it stands now; a map read later has
    // no effect on this pass.
    const std::multimap<int, int> users = PartialUsers();
    WorldDebugLog("\nBegin Loading Partial Nifs\n");
    CsvReader reader("fig3parts.csv", GameDataArchive(), kHeaderLines);
    if (!reader.IsOpen()) {
        return;
    }
    while (reader.NextRow()) {
        const int index = reader.GetInt(0);
        // Skipped fields must still be consumed, or the archive and the last value would be read
        // from the wrong columns.
        reader.SkipField();
        char name[kPartialNameSize] = {};
        reader.GetString(name, sizeof name, "");
        reader.SkipField();
        reader.SkipField();
        const int archive = reader.GetInt(0);
        const int value = reader.GetInt(0);
        // A row without a positive index or a name is passed over, and the walk goes on.
        if (index <= 0 || name[0] == '\0') {
            continue;
        }
        const auto count = static_cast<int>(users.count(index));
        // For the log only; an unused partial is reported too, with a count of 0.
        if (count != 1) {
            WorldDebugLog("Partial Nif %d used %d times\n", index, count);
        }
        if (WantedByNewerFigure(users, index)) {
            // A partial that is already loaded is left alone, so a repeated walk loads only what
            // is newly wanted.
            if (IsPartialModelLoaded(index)) {
                continue;
            }
            if (LoadPartialModel(index, name, archive, value) != 0) {
                WorldDebugLog("Loaded Partial Nif %d: %s[%d]\n", index, name, archive);
            } else {
                WorldDebugLog("ERROR - FAILED TO LOAD: Partial Nif %d: %s\n", index, name);
            }
        } else if (IsPartialModelLoaded(index)) {
            // Reached when no newer figure names the partial but an earlier pass left it loaded.
            if (UnloadPartialModel(index) != 0) {
                WorldDebugLog("Unloaded Partial Nif %d: %s[%d]\n", index, name, archive);
            } else {
                WorldDebugLog("ERROR - FAILED TO UNLOAD: Partial Nif %d: %s\n", index, name);
            }
        }
    }
    // Built after the walk so that it follows the final set of partials. Single load failures do
    // not prevent it, but a fig3parts.csv that cannot be opened does.
    BuildHairMorphMaps();
}

void LoadFig3MapAndParts() {
    // The map has to be read before the partials, whose users are taken from it. When this gives 0
    // the partials are still walked, against the map already in memory.
    if (SkellmoorFigures() != 0) {
        ReadTable({"fig3map.csv", ReadFig3Map});
    }
    LoadPartialFigureNifs();
}

int LoadFig3Tables() {
    int read = 0;
    for (const TableFile& table : kFig3Tables) {
        // The count also tells where reading stopped: a result of 3 means that
        // fig3haircolormap.csv, the fourth entry, could not be opened.
        if (!ReadTable(table)) {
            break;
        }
        ++read;
    }
    return read;
}
