/*
 * Reports slot 0's zone type, or 0 while it is unloaded.
 */
#include "game/world/zones/zone_cell_queries.h"

#include "game/world/zones/zone_cells.h"

int WldGetCurrentZoneType() {
    const ZoneSlot* slot = GetZoneSlot(0);
    return slot != nullptr && slot->loaded != 0 ? slot->type : 0;
}
