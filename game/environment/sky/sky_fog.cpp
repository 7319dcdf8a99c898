/*
 * Mixes the zone's fog, the hour, the storm and the sky's fog into one colour and a strength.
 * ComputeSkyFog keeps no state and works in a fixed order: shade by the hour, then water or storm,
 * then a last mix towards the sky's colour. SkyFogMemory holds the previous result, so a caller
 * can skip unchanged ones.
 */
#include "game/environment/sky/sky_fog.h"

#include <algorithm>

#include "game/environment/sky/sky_values.h"

namespace {

constexpr float kHoursPerSecond = 0.00027777778f;
constexpr float kNightShade = 0.2f;
constexpr float kShadeRise = 0.8f;
constexpr float kGreenUnderWater = 1.2f;
constexpr NiColor kWaterWithoutSky{0.2f, 0.5f, 0.35f};

NiColor Scale(const NiColor& c, float f) { return {c.r * f, c.g * f, c.b * f}; }
NiColor Add(const NiColor& x, const NiColor& y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }

// The zone fog's brightness by the hour: full from 6 to 18, 0.2 at night,
// ramps over the hours 5 to 6 and 18 to 19.
float HourShade(float hours) {
    // Hour 5.5 gives 0.2 + 0.5 * 0.8 = 0.6; the ramps meet the flat parts at both ends.
    if (hours < 6.0f) return hours >= 5.0f ? kNightShade + (hours - 5.0f) * kShadeRise : kNightShade;
    if (hours > 18.0f) return hours <= 19.0f ? kNightShade + (19.0f - hours) * kShadeRise : kNightShade;
    return 1.0f;
}

}  // namespace

SkyFogResult ComputeSkyFog(const SkyFogInput& in, bool outdoorSky, const NiColor& h) {
    NiColor c{static_cast<float>(in.red) * kByteToUnit, static_cast<float>(in.green) * kByteToUnit,
              static_cast<float>(in.blue) * kByteToUnit};
    SkyFogResult result;
    if (!outdoorSky) {
        result.colour = in.underWater ? kWaterWithoutSky : c;
        return result;
    }
    // timeOfDay counts seconds: 19800 is hour 5.5.
    c = Scale(c, HourShade(in.timeOfDay * kHoursPerSecond));
    float f = 0.0f;
    if (in.underWater) {
        c = Scale(h, 0.5f);
        c.g *= kGreenUnderWater;
        f = 1.0f;
    } else {
        f = static_cast<float>(in.strength) * kByteToUnit;
        if (in.stormPercent != 0) {
            const float o = static_cast<float>(in.stormPercent) * 0.01f;
            if (f == 0.0f) {
                c = h;
                f = o;
            } else {
                // Mean weighted by both strengths: f 0.6 and o 0.2 keep three quarters of the
                // zone's colour.
                c = Scale(Add(Scale(c, f), Scale(h, o)), 1.0f / (o + f));
                f = std::max(f, o);
            }
        }
    }
    result.colour = Add(Scale(c, f), Scale(h, 1.0f - f));
    result.strength = f;
    return result;
}

// The -1 defaults match no result of in-range input, so the first call returns true.
bool SkyFogMemory::Remember(const SkyFogResult& result) {
    if (result.colour == colour && result.strength == strength) return false;
    colour = result.colour;
    strength = result.strength;
    return true;
}
