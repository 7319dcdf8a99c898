/*
 * Works out how strongly a zone's first fog region applies at a point, from 0 to 1.
 * GetZoneRegionWeight moves the point into the zone's own units and tries the rectangles, then the
 * circles, returning 1 as soon as one contains it. Otherwise the largest fade weight found wins,
 * so overlapping shapes do not add up.
 */
#include "game/world/helpers/region_weight.h"

#include <algorithm>
#include <cmath>

#include "game/world/zones/zone_cells.h"

namespace {

// 1 inside [low, high], falling to 0 at fade outside it.
float AxisWeight(float value, float low, float high, float fade) {
    // With low 100, high 200 and fade 50, a value of 225 is 25 outside and weighs 0.5. The fade
    // must be above 0, as it divides.
    const float outside = value < low ? low - value : value > high ? value - high : 0.0f;
    return 1.0f - outside / fade;
}

}  // namespace

float GetZoneRegionWeight(int slot, float x, float y) {
    const ZoneSlot* record = GetZoneSlot(slot);
    if (record == nullptr || record->fogRegions.empty()) {
        return 0.0f;
    }
    const FogRegion& region = record->fogRegions.front();
    const float dx = x - record->originX;
    const float dy = y - record->originY;
    const float fade = static_cast<float>(region.transition);
    float best = 0.0f;
    for (int r = 0; r < region.rectangleCount; ++r) {
        const FogRectangle& box = region.rectangles[static_cast<std::size_t>(r)];
        if (dx >= box.x1 && dx <= box.x2 && dy >= box.y1 && dy <= box.y2) {
            return 1.0f;
        }
        // A fade of 0 gives the box a hard edge, and the test keeps that 0 out of the division.
        if (fade > 0.0f && dx >= box.x1 - fade && dx <= box.x2 + fade && dy >= box.y1 - fade &&
            dy <= box.y2 + fade) {
            // The weaker axis decides near a corner: 0.8 along x and 0.5 along y give 0.5.
            best = std::max(best, std::min(AxisWeight(dx, box.x1, box.x2, fade), AxisWeight(dy, box.y1, box.y2, fade)));
        }
    }
    for (int c = 0; c < region.circleCount; ++c) {
        const FogCircle& circle = region.circles[static_cast<std::size_t>(c)];
        // Circles are measured in whole units: offsets and distance are truncated, so a distance
        // of 10.9 counts as 10.
        const float ix = static_cast<float>(static_cast<int>(dx)) - circle.x;
        const float iy = static_cast<float>(static_cast<int>(dy)) - circle.y;
        const float d = static_cast<float>(static_cast<int>(std::sqrt(ix * ix + iy * iy)));
        if (d < circle.radius) {
            return 1.0f;
        }
        if (fade > 0.0f && d < circle.radius + fade) {
            best = std::max(best, 1.0f - (d - circle.radius) / fade);
        }
    }
    return best;
}
