// The start-up game-data tables from untrusted bytes: the input holds
// NUL-separated table texts packed into "gamedata.mpk" of a memory
// installation, and every loader reads its table.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/state/records/game_records.h"
#include "game/world/tables/game_tables.h"
#include "fuzz/game/world/memory_install.h"

namespace {

const char* const kTables[] = {"objects.csv",   "tints.csv",     "bowsprit.csv",      "siege.csv",
                               "siegeeffects.csv", "spells.csv", "speffects.csv",     "MonEffects.csv",
                               "MonEffectSets.csv", "spweapons.csv", "spnifs.csv",   "styles.csv",
                               "stylemap.csv",  "insignia.csv",  "patterns.csv",      "hair.csv",
                               "jumppoints.csv"};
constexpr std::size_t kTableCount = sizeof(kTables) / sizeof(kTables[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    std::vector<MpkInput> entries(kTableCount);
    std::size_t table = 0;
    for (std::size_t i = 0; i < kTableCount; ++i) {
        entries[i].name = kTables[i];
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && table + 1 < kTableCount) {
            ++table;
        } else {
            entries[table].data.push_back(data[i]);
        }
    }
    PutMemoryArchive("gamedata.mpk", entries);
    bool error = false;
    WldLoadObjects();
    WldLoadSiege();
    WldLoadSiegeEffects();
    WldLoadSpells(&error);
    WldLoadStyles();
    WldLoadStyleMaps();
    WldLoadInsignia();
    WldLoadPatterns();
    WldLoadHair();
    ClearJumpPoints();
    WldLoadJumpPoints();
    for (int id = -1; id < 260; id += 7) {
        WldGetTintColor(id);
        WldGetBowspritEntry(id);
    }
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
