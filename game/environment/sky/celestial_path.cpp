/*
 * Turns time of day into an orbit angle, the angle into a position, and the angle into layer
 * colours. Each layer has its own function that splits the turn into ranges and returns a clear
 * and a stormy colour side by side; CelestialLayerColour picks the function and mixes the two by
 * storm strength. The functions hold no state, so a result depends on the arguments alone. Angles
 * are radians, with 0 to π above the horizon when the tilt is small.
 */
#include "game/environment/sky/celestial_path.h"

#include <cmath>

#include "game/environment/sky/sky_phases.h"

namespace {

// A full turn divided by 24 hours; together with the next constant it turns seconds into radians.
constexpr float kRadiansPerHour = 0.2617992f;
constexpr float kHoursPerSecond = 0.00027777778f;
constexpr float kSixteenthPi = 0.19634938f;
constexpr float kQuarterPi = 0.7853975f;
constexpr float kThreeQuartersPi = 2.3561926f;
constexpr float kSevenEighthsPi = 2.7488914f;
constexpr float kFifteenSixteenthsPi = 2.9452407f;
constexpr float kNineEighthsPi = 3.534289f;
constexpr float kFifteenEighthsPi = 5.8904815f;
constexpr float kThreeHalvesPi = 4.712385f;
constexpr float kSixteenOverPi = 5.0929623f;
constexpr float kEightOverThreePi = 0.84882706f;

// A clear value and its stormy counterpart.
struct Pair {
    NiRGBA clear;
    NiRGBA stormy;
};

// Callers pass a t that falls from 1 at the start of a range to 0 at its end, so x is the colour
// at the start and y the one at the end. Swapping them would make the colours jump at the range
// borders.
Pair Lerp2(const NiRGBA& x, const NiRGBA& y, const NiRGBA& xs, const NiRGBA& ys, float t) {
    return {SkyLerp(x, y, t), SkyLerp(xs, ys, t)};
}

Pair ShapeOfDayObject(float a, const LayerColours& c, const NiRGBA& t) {
    if (a <= kSkyEighthPi) return {c.base, c.storm};
    // This range is 3π/8 wide, hence the factor 8/(3π): at 3π/8 the remaining π/8 gives t = 1/3.
    if (a <= kSkyHalfPi) return Lerp2(c.base, c.apex, c.storm, c.apexStorm, (kSkyHalfPi - a) * kEightOverThreePi);
    if (a <= kSevenEighthsPi)
        return Lerp2(c.apex, c.base, c.apexStorm, c.storm, (kSevenEighthsPi - a) * kEightOverThreePi);
    if (a <= kSkyPi) return {c.base, c.storm};
    if (a <= kNineEighthsPi) return Lerp2(c.base, t, c.storm, t, (kNineEighthsPi - a) * kEightOverPi);
    if (a <= kFifteenEighthsPi) return {t, t};
    return Lerp2(t, c.base, t, c.storm, (kSkyTwoPi - a) * kEightOverPi);
}

NiRGBA ShapeOfOtherObject(float a, const NiRGBA& base, const NiRGBA& t) {
    if (a <= kSkyPi) return base;
    if (a <= kNineEighthsPi) return SkyLerp(base, t, (kNineEighthsPi - a) * kEightOverPi);
    if (a <= kFifteenEighthsPi) return t;
    return SkyLerp(t, base, (kSkyTwoPi - a) * kEightOverPi);
}

Pair Flare(float a, const LayerColours& c, const NiRGBA& t) {
    // The fade takes only π/16, hence 16/π: at 3π/32 the remaining π/32 gives t = 0.5. Outside the
    // flare's ranges the result is the transparent colour.
    if (a > kSixteenthPi && a <= kSkyEighthPi)
        return Lerp2(t, c.base, t, c.storm, (kSkyEighthPi - a) * kSixteenOverPi);
    if (a > kSkyEighthPi && a <= kSevenEighthsPi) return {c.base, c.storm};
    if (a > kSevenEighthsPi && a <= kFifteenSixteenthsPi)
        return Lerp2(c.base, t, c.storm, t, (kFifteenSixteenthsPi - a) * kSixteenOverPi);
    return {t, t};
}

Pair Glow(float a, const LayerColours& c, const NiRGBA& t) {
    if (a <= kSkyEighthPi) return Lerp2(c.base, c.apex, c.storm, c.apexStorm, (kSkyEighthPi - a) * kEightOverPi);
    if (a <= kSevenEighthsPi) return {c.apex, c.apexStorm};
    if (a <= kSkyPi) return Lerp2(c.apex, c.base, c.apexStorm, c.storm, (kSkyPi - a) * kEightOverPi);
    if (a <= kNineEighthsPi) return Lerp2(c.base, t, c.storm, t, (kNineEighthsPi - a) * kEightOverPi);
    if (a <= kFifteenEighthsPi) return {t, t};
    return Lerp2(t, c.base, t, c.storm, (kSkyTwoPi - a) * kEightOverPi);
}

std::optional<NiRGBA> Back(float a, const NiRGBA& base, const NiRGBA& t) {
    if (a <= kSkyEighthPi) return t;
    if (a <= kQuarterPi) return SkyLerp(t, base, (kQuarterPi - a) * kEightOverPi);
    // No value here, so the caller leaves the colour reached before this range in place.
    if (a <= kThreeQuartersPi) return std::nullopt;
    if (a <= kSevenEighthsPi) return SkyLerp(base, t, (kSevenEighthsPi - a) * kEightOverPi);
    return t;
}

// s W + (1 - s) V, only while a storm blows.
NiRGBA StormMix(const Pair& p, float s) {
    // Without a storm the clear colour comes back unchanged. At s = 0.25, a stormy red of 0.4 and
    // a clear red of 0.8 give 0.1 + 0.6 = 0.7.
    if (s <= 0.0f) return p.clear;
    return {s * p.stormy.r + (1.0f - s) * p.clear.r, s * p.stormy.g + (1.0f - s) * p.clear.g,
            s * p.stormy.b + (1.0f - s) * p.clear.b, s * p.stormy.a + (1.0f - s) * p.clear.a};
}

}  // namespace

float CelestialAngleAt(float timeOfDay, float elevationAtMidnight) {
    // From a midnight angle of 0, 21600 seconds (six hours) give about π/2, the top of the orbit.
    float angle = kRadiansPerHour * timeOfDay * kHoursPerSecond + elevationAtMidnight;
    // One subtraction is enough while the sum stays below two turns; a negative angle is not
    // raised.
    if (angle > kSkyTwoPi) angle -= kSkyTwoPi;
    return angle;
}

NiVec3 CelestialPosition(float angle, float ecliptic, float azimuth, float distance) {
    // c runs along the orbit and d is the constant sideways shift from the tilt; the return value
    // turns both by the azimuth. The tilt also lowers the top through cos(ecliptic).
    const float c = distance * std::cos(angle);
    const float d = distance * std::sin(ecliptic);
    return {std::cos(azimuth) * c - std::sin(azimuth) * d, std::cos(azimuth) * d + std::sin(azimuth) * c,
            distance * std::sin(angle) * std::cos(ecliptic)};
}

// Halves the distance to the zenith, so π/4 becomes 3π/8 and the light stays between π/4 and 3π/4.
// Below the horizon it holds the setting side up to 3π/2, then switches to the rising side.
float ShadowLightAngle(float a) {
    if (a >= kSkyHalfPi && a < kSkyPi) return (a - kSkyHalfPi) * 0.5f + kSkyHalfPi;
    if (a >= 0.0f && a < kSkyHalfPi) return kSkyHalfPi - (kSkyHalfPi - a) * 0.5f;
    if (a > kThreeHalvesPi) return kQuarterPi;
    return kThreeQuartersPi;
}

NiVec3 ShadowLightPosition(float angle, float ecliptic, float distance) {
    const float a = ShadowLightAngle(angle);
    return {distance * std::cos(a), distance * std::sin(ecliptic), distance * std::sin(a)};
}

std::optional<NiRGBA> CelestialLayerColour(CelestialLayer layer, bool dayObject, float angle,
                                           const LayerColours& colours, float s) {
    // Keeps the base colour and drops its alpha to 0, so a fade from or to the base changes
    // transparency without shifting the hue.
    const NiRGBA faded{colours.base.r, colours.base.g, colours.base.b, 0.0f};
    switch (layer) {
        case kShapeLayer:
            if (dayObject) return StormMix(ShapeOfDayObject(angle, colours, faded), s);
            // Storm strength plays no part for this shape, nor for the glow of such an object or
            // for the back layer.
            return ShapeOfOtherObject(angle, colours.base, faded);
        case kFlareLayer:
            return StormMix(Flare(angle, colours, faded), s);
        case kGlowLayer: {
            const Pair glow = Glow(angle, colours, faded);
            return dayObject ? StormMix(glow, s) : glow.clear;
        }
        case kBackLayer:
            return Back(angle, colours.base, faded);
    }
    return std::nullopt;
}
