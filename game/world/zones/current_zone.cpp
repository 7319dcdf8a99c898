/*
 * Copies three flags of the loaded region, any non-zero value becoming true.
 */
#include "game/world/zones/current_zone.h"

#include "game/world/zones/zone_set.h"

CurrentZoneFlags CurrentZoneRecord() {
    const RegionFlags& flags = Zones().regionFlags;
    return CurrentZoneFlags{flags.phousing != 0, flags.marchfall != 0, flags.tutorial != 0};
}
