/*
 * Turns the orbit angle into blend weights and mixes numbers, colours and whole phase sets with
 * them. PhaseBlendAt picks two phases and a weight for PhasedValues::TimeBlend, while
 * DayNightBlend follows the simpler two-value curve of DayShare; both paths end in the scalar
 * SkyLerp, which clamps the weight.
 */
#include "game/environment/sky/sky_phases.h"

#include <algorithm>

namespace {

constexpr float kSevenEighthsPi = 2.7488914f;
constexpr float kNineEighthsPi = 3.534289f;
constexpr float kFifteenEighthsPi = 5.8904815f;
constexpr float kFiveQuartersPi = 3.9269876f;
constexpr float kQuarterPi = 0.7853975f;
constexpr float kThreeHalvesPi = 4.712385f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The share of the day value between day and night.
float DayShare(float angle) {
    if (angle <= kSkyPi) return 1.0f;
    if (angle <= kFiveQuartersPi) return Clamp01((kFiveQuartersPi - angle) / kQuarterPi);
    if (angle <= kThreeHalvesPi) return 0.0f;
    // The bracket works out to 2π minus the angle, so night holds until one radian is left: at
    // 5.78318 the share is 1 - 0.5 = 0.5.
    return 1.0f - Clamp01(kSkyHalfPi - (angle - kThreeHalvesPi));
}

}  // namespace

// The weight belongs to x, the reverse of std::lerp: 10 and 20 at 0.25 give 17.5.
float SkyLerp(float x, float y, float t) {
    t = Clamp01(t);
    return t * x + (1.0f - t) * y;
}

NiColor SkyLerp(const NiColor& x, const NiColor& y, float t) {
    return {SkyLerp(x.r, y.r, t), SkyLerp(x.g, y.g, t), SkyLerp(x.b, y.b, t)};
}

NiRGBA SkyLerp(const NiRGBA& x, const NiRGBA& y, float t) {
    return {SkyLerp(x.r, y.r, t), SkyLerp(x.g, y.g, t), SkyLerp(x.b, y.b, t), SkyLerp(x.a, y.a, t)};
}

GradientColours SkyLerp(const GradientColours& x, const GradientColours& y, float t) {
    GradientColours out;
    out.zenith = SkyLerp(x.zenith, y.zenith, t);
    out.nadir = SkyLerp(x.nadir, y.nadir, t);
    for (int k = 0; k < kGradientRings; ++k) {
        out.east[k] = SkyLerp(x.east[k], y.east[k], t);
        out.west[k] = SkyLerp(x.west[k], y.west[k], t);
    }
    return out;
}

LightValues SkyLerp(const LightValues& x, const LightValues& y, float t) {
    return {SkyLerp(x.ambient, y.ambient, t), SkyLerp(x.dynamic, y.dynamic, t), SkyLerp(x.fog, y.fog, t),
            SkyLerp(x.ambientAmount, y.ambientAmount, t), SkyLerp(x.dynamicAmount, y.dynamicAmount, t)};
}

PhaseBlend PhaseBlendAt(float a) {
    // Must come before the plain night test below, which would also match these angles. Beyond 2π
    // the weight turns negative and clamps to full dawn.
    if (a > kFifteenEighthsPi) return {kNightPhase, kDawnPhase, (kSkyTwoPi - a) * kEightOverPi, false};
    if (a > 0.0f && a <= kSkyEighthPi) return {kDawnPhase, kDayPhase, (kSkyEighthPi - a) * kEightOverPi, false};
    if (a > kSkyEighthPi && a <= kSevenEighthsPi) return {kDayPhase, kDayPhase, 1.0f, false};
    if (a > kSevenEighthsPi && a <= kSkyPi) return {kDayPhase, kDuskPhase, (kSkyPi - a) * kEightOverPi, false};
    if (a > kSkyPi && a <= kNineEighthsPi) return {kDuskPhase, kNightPhase, (kNineEighthsPi - a) * kEightOverPi, false};
    if (a > kNineEighthsPi) return {kNightPhase, kNightPhase, 1.0f, false};
    // Reached for 0 and below; the flag makes TimeBlend keep its current values.
    return {kDayPhase, kDayPhase, 1.0f, true};
}

float DayNightBlend(float angle, float day, float night) { return SkyLerp(day, night, DayShare(angle)); }

NiColor DayNightBlend(float angle, const NiColor& day, const NiColor& night) {
    return SkyLerp(day, night, DayShare(angle));
}
