/*
 * Turns the hour, the storm fraction and an indoor flag into the shadow's darkness and fade,
 * keeping no state between calls.
 */
#include "game/play/update/shadow_light.h"

namespace {

constexpr float kNightDarkness = 0.2f;
constexpr float kDayDarkness = 0.33f;
constexpr float kStormDarkness = 0.1f;
constexpr float kIndoorDarkness = 0.4f;

}  // namespace

ShadowLight ShadowLightAt(float hour, float stormFraction, bool indoors) {
    if (indoors) return {kIndoorDarkness, 1.0f};
    ShadowLight light;
    if (hour < 5.0f || hour >= 19.0f) {
        light = {kNightDarkness, 1.0f};
    } else if (hour < 6.0f) {
        light = {kNightDarkness + (kDayDarkness - kNightDarkness) * (hour - 5.0f), 1.0f - (hour - 5.0f)};
    } else if (hour < 18.0f) {
        light = {kDayDarkness, 0.0f};
    } else {
        light = {kDayDarkness - (kDayDarkness - kNightDarkness) * (hour - 18.0f), hour - 18.0f};
    }
    // At noon with half a storm, 0.33 - 0.5 * (0.33 - 0.1) gives 0.215; the indoor darkness has
    // already returned unchanged.
    light.darkness -= stormFraction * (light.darkness - kStormDarkness);
    return light;
}
