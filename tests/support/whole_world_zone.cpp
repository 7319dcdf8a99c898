/*
 * Resets the zones, then makes slot 0 a loaded city named by every cell.
 */
#include "tests/support/whole_world_zone.h"

#include "game/world/zones/zone_set.h"

void PlaceWholeWorldZone() {
    ResetZoneWorld(0);
    ZoneSlot& zone = CurrentZoneSet().slots[0];
    zone.loaded = 1;
    zone.type = kZoneCity;
    Zones().cellTable.fill(0);
}
