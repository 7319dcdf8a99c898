#include "game/world/zones/zone_cell_queries.h"

float WldGetCellHeight(int, int) {
    // provisional: the full version reads the terrain height of the sample from its zone cell
    return 0.0f;
}

float WldGetCellWater(int, int, bool*) {
    // provisional: the full version reads the water height and the lava flag of the sample from its zone cell
    return 0.0f;
}

int WldGetCellWaterKind(int, int) {
    // provisional: the full version reads the water kind of the sample from its zone cell
    return 0;
}

int WldGetZoneAtPointEx(float, float, int*) {
    // provisional: the full version finds the zone of the cell under the point and reports border-ring cells
    return 0;
}

int WldGetCurrentZoneType() {
    // provisional: the full version gives the type of the zone in slot 0
    return 0;
}

float WldDungeonGetWaterHeight(float, float, float) {
    // provisional: the full version asks the dungeon world for the liquid at the point
    return -1.0f;
}
