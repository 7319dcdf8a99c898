// The start-up game-data tables from untrusted bytes: the first byte chooses
// one loader, the rest holds NUL-separated texts of the tables that loader
// reads, packed into "gamedata.mpk" of a memory installation. One loader per
// input keeps each input to the archive opens and the work of that loader.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/state/records/game_records.h"
#include "game/world/tables/game_tables.h"
#include "fuzz/game/world/memory_install.h"

namespace {

constexpr std::size_t kMostTables = 6;

struct Loader {
    const char* tables[kMostTables];
    void (*load)();
};

const Loader kLoaders[] = {
    {{"objects.csv", "tints.csv", "bowsprit.csv"},
     [] {
         WldLoadObjects();
         for (int id = -1; id < 260; id += 7) {
             WldGetTintColor(id);
             WldGetBowspritEntry(id);
         }
     }},
    {{"siege.csv"}, [] { WldLoadSiege(); }},
    {{"siegeeffects.csv"}, [] { WldLoadSiegeEffects(); }},
    {{"spells.csv", "speffects.csv", "MonEffects.csv", "MonEffectSets.csv", "spweapons.csv", "spnifs.csv"},
     [] {
         bool error = false;
         WldLoadSpells(&error);
     }},
    {{"styles.csv"}, [] { WldLoadStyles(); }},
    {{"stylemap.csv"}, [] { WldLoadStyleMaps(); }},
    {{"insignia.csv"}, [] { WldLoadInsignia(); }},
    {{"patterns.csv"}, [] { WldLoadPatterns(); }},
    {{"hair.csv"}, [] { WldLoadHair(); }},
    {{"jumppoints.csv"},
     [] {
         ClearJumpPoints();
         WldLoadJumpPoints();
     }},
};
constexpr std::size_t kLoaderCount = sizeof(kLoaders) / sizeof(kLoaders[0]);

// The insignia's textures are held in memory with nothing in them, so that
// no row looks for its texture on disk.
void HoldInstallation() {
    SetMemoryFolder("insignia");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1 << 16) {
        return 0;
    }
    static const bool held = (HoldInstallation(), true);
    static_cast<void>(held);
    const Loader& loader = kLoaders[data[0] % kLoaderCount];
    std::vector<MpkInput> entries;
    for (const char* table : loader.tables) {
        if (table) {
            entries.push_back({table, {}});
        }
    }
    std::size_t table = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && table + 1 < entries.size()) {
            ++table;
        } else {
            entries[table].data.push_back(data[i]);
        }
    }
    PutMemoryArchive("gamedata.mpk", entries);
    loader.load();
    // Only the rows the loaders filled are emptied; every 256th input the
    // whole tables are checked, so that a row filled without its note, which
    // would leak into the next input, stops the run.
    ClearFilledGameRecords();
    static unsigned inputs = 0;
    if (++inputs % 256 == 0 && !GameRecordsAreEmpty()) {
        std::abort();
    }
    return 0;
}
