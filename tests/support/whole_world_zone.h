#pragma once

#include "game/world/zones/zone_set.h"

// Loads one zone slot (a city, so that no terrain cell is needed) that holds
// every point of the world, for tests of code that asks which zone a point
// lies in; ResetZoneWorld(0) takes it away again.
inline void PlaceWholeWorldZone() {
    ResetZoneWorld(0);
    ZoneSlot& zone = CurrentZoneSet().slots[0];
    zone.loaded = 1;
    zone.type = kZoneCity;
    Zones().cellTable.fill(0);
}
