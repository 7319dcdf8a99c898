#include "game/world/helpers/night_lights.h"

#include "game/world/terrain/terrain_lights.h"

namespace {

constexpr float kMorningHour = 7.0f;
constexpr float kEveningHour = 17.0f;

// -1 at the start of a world session, then 1 on and 0 off.
int gNightLightState = -1;

}  // namespace

bool IsNightHour(float hour) {
    return hour <= kMorningHour || hour >= kEveningHour;
}

int UpdateNightLights(float hour, int frameMilliseconds) {
    const float seconds = static_cast<float>(frameMilliseconds) / 1000.0f;
    int mode = kLightsOff;
    if (IsNightHour(hour)) {
        mode = gNightLightState == -1 ? kLightsOnAtOnce : kLightsFadeOn;
        gNightLightState = 1;
    } else {
        gNightLightState = 0;
    }
    WldFadeLights(mode, seconds);
    return mode;
}

void ResetNightLights() {
    gNightLightState = -1;
}
