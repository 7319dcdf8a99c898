#include "game/world/zones/current_zone.h"

CurrentZoneFlags CurrentZoneRecord() {
    // provisional: the full version returns the housing, marchfall and tutorial flags of the current zone's record
    return CurrentZoneFlags{};
}

const char* WldGetNameAtPoint(float, float, float) {
    // provisional: the full version picks the world node under the point and returns its name
    return "";
}
