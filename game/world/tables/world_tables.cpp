/*
 * Tells which optional world content is on disk and passes the freeing of zone data on to the zone
 * cells.
 */
#include "game/world/tables/world_tables.h"

#include "game/world/zones/zone_set.h"
#include "platform/file/file_system.h"

bool IsHousingDataPresent(bool flag) {
    // The static is set by the first call, so files added while the game runs are not noticed.
    static const bool present =
        PathExists(flag ? "zirodova/ph_houses.csv" : "zirodova/zirodova.mpk");
    return present;
}

bool IsMarchfallInstalled() {
    static const bool installed = PathExists("marchfall/marchfall.mpk");
    return installed;
}

void FreeZoneData() {
    FreeZoneCells();
}
