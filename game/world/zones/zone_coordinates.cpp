#include "game/world/zones/zone_coordinates.h"

int WldGetZoneAtPoint(float, float) {
    // provisional: the full version finds the loaded zone slot that holds the point
    return 0;
}

int WldWorldToZoneX(float x) {
    // provisional: the full version subtracts the origin of the zone that holds the point
    return static_cast<int>(x);
}

int WldWorldToZoneY(float y) {
    // provisional: the full version subtracts the origin of the zone that holds the point
    return static_cast<int>(y);
}

float WldZoneToWorldX(int, int x) {
    // provisional: the full version adds the origin of the loaded zone slot of that zone number
    return static_cast<float>(x);
}

float WldZoneToWorldY(int, int y) {
    // provisional: the full version adds the origin of the loaded zone slot of that zone number
    return static_cast<float>(y);
}
