#include "game/world/zones/zone_coordinates.h"

#include <cmath>
#include <limits>

namespace {

// Whole zone units of a world distance, held to the int range: positions
// come from the service's 32-bit fields, which a float may carry past it.
int ToZoneUnits(float value) {
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kBeyondHighest = -kLowest;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kBeyondHighest) {
        return std::numeric_limits<int>::max();
    }
    if (value <= kLowest) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

int WldGetZoneAtPoint(float, float) {
    // provisional: the full version finds the loaded zone slot that holds the point
    return 0;
}

int WldWorldToZoneX(float x) {
    // provisional: the full version subtracts the origin of the zone that holds the point
    return ToZoneUnits(x);
}

int WldWorldToZoneY(float y) {
    // provisional: the full version subtracts the origin of the zone that holds the point
    return ToZoneUnits(y);
}

float WldZoneToWorldX(int, int x) {
    // provisional: the full version adds the origin of the loaded zone slot of that zone number
    return static_cast<float>(x);
}

float WldZoneToWorldY(int, int y) {
    // provisional: the full version adds the origin of the loaded zone slot of that zone number
    return static_cast<float>(y);
}
