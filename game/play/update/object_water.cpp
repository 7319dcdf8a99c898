#include "game/play/update/object_water.h"

#include <algorithm>
#include <cmath>

#include "game/state/table/game_object_table.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/water/river_water.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/zone_cells.h"

namespace {

// The wake point lies this far above the water surface, so that the probe
// down from it meets the surface.
constexpr float kWakeLift = 32.0f;
constexpr float kSplashStrength = 1.0f;
constexpr float kSplashSpacing = 0.15f;

// Where the last player figure's wake was placed: the splash strength of
// player figures is the way moved since then.
struct WakeMark {
    float x = 0.0f;
    float y = 0.0f;
};

WakeMark& LastPlayerFigureWake() {
    static WakeMark mark;
    return mark;
}

float SplashStrength(const GameObject& object) {
    if (object.kind != kPlayerFigureKind) return object.speed;
    WakeMark& mark = LastPlayerFigureWake();
    const float moved = std::max(std::fabs(object.x - mark.x), std::fabs(object.y - mark.y));
    mark = {object.x, object.y};
    return moved;
}

}  // namespace

void UpdateObjectWater(std::int32_t id, int visibility) {
    if (!AreWaterSurfacesActive()) return;
    GameObject& object = GetGameObject(id);
    const bool atSurface = IsAtWaterSurface(id);
    if (visibility == 0 || object.swimming || object.displayState == -1 || !(object.onWaterStructure || atSurface)) {
        RemoveWaterWake(id);
        return;
    }
    const WorldOrigin& origin = CurrentWorldOrigin();
    const float x = object.x - origin.x;
    const float y = object.y - origin.y;
    const float z = -GetWaterHeight(object.x, object.y, object.z) - kWakeLift;
    AddWaterWake(id, x, y, z);
    const float strength = SplashStrength(object);
    if (atSurface && strength > kSplashStrength && WaterClock() - object.lastSplashTime > kSplashSpacing) {
        AddWaterSplash(x, y, z);
        object.lastSplashTime = WaterClock();
    }
}
