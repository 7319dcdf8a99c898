/*
 * Switches the zone's night lights by the hour. UpdateNightLights picks one of two setters; each
 * records its choice in the world session and passes a mode and the frame time in seconds to
 * WldFadeLights.
 */
#include "game/world/helpers/night_lights.h"

#include "game/world/session/world_session_values.h"
#include "game/world/terrain/terrain_lights.h"

namespace {

constexpr float kMorningHour = 7.0f;
constexpr float kEveningHour = 17.0f;

float Seconds(int frameMilliseconds) { return static_cast<float>(frameMilliseconds) / 1000.0f; }

}  // namespace

bool IsNightHour(float hour) {
    // Both ends belong to the night: 7.0 and 17.0 are night, 7.5 is day.
    return hour <= kMorningHour || hour >= kEveningHour;
}

int SetNightLightsOn(int frameMilliseconds) {
    std::int32_t& state = WorldSession().dayNightSwitch;
    // The mode has to be taken before the switch is overwritten below. Only -1 lights at once;
    // after a day has set the switch to 0, the evening fades in.
    const int mode = state == -1 ? kLightsOnAtOnce : kLightsFadeOn;
    state = 1;
    WldFadeLights(mode, Seconds(frameMilliseconds));
    return mode;
}

int SetNightLightsOff(int frameMilliseconds) {
    WorldSession().dayNightSwitch = 0;
    WldFadeLights(kLightsOff, Seconds(frameMilliseconds));
    return kLightsOff;
}

int UpdateNightLights(float hour, int frameMilliseconds) {
    return IsNightHour(hour) ? SetNightLightsOn(frameMilliseconds) : SetNightLightsOff(frameMilliseconds);
}
