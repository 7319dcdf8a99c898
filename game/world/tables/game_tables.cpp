/*
 * Runs the table loaders in a fixed order at start-up, timing the slow ones for the log, and
 * releases their data at shutdown.
 */
#include "game/world/tables/game_tables.h"

#include <cstdint>

#include "game/figures/effects/effect_templates.h"
#include "game/state/records/game_records.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/log_hooks.h"
#include "util/time/clock.h"

namespace {

int MillisecondsSince(std::uint64_t start) {
    // The clock counts tenths of a millisecond: a difference of 12345 gives 1234.
    return static_cast<int>((GetTime() - start) / 10);
}

}  // namespace

bool WldLoadGameTables() {
    std::uint64_t start = GetTime();
    if (!WldLoadItemNifs()) {
        return false;
    }
    WorldDebugLog("Time to WldLoadItemNifs: %d msecs\n", MillisecondsSince(start));
    if (!WldLoadObjects() || !WldLoadSiege() || !WldLoadSiegeEffects()) {
        return false;
    }
    start = GetTime();
    bool templateFailed = false;
    if (!WldLoadSpells(&templateFailed)) {
        return false;
    }
    WorldDebugLog("Time to WldLoadSpells: %d msecs\n", MillisecondsSince(start));
    // Styles are loaded even after an effect template failed; the failure only turns the final
    // result false.
    return WldLoadStyles() && !templateFailed;
}

void WldFreeGameTables() {
    FreeEffectTemplates();
    FreeItemCatalog();
    ClearGameRecords();
}
