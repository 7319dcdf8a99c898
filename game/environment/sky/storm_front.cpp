/*
 * Moves a storm band along x and turns a position and a temperature into rain and snow. EdgeShare
 * gives the place within the ramps, StrengthAt and PrecipitationAt scale it by the peak, and
 * PrecipitationByTemperature splits such a strength.
 */
#include "game/environment/sky/storm_front.h"

#include <algorithm>

namespace {

constexpr float kPercent = 0.01f;
constexpr float kQuarter = 0.25f;
constexpr float kFourThirds = 1.3333334f;
constexpr float kDegreeStep = 0.1f;

}  // namespace

void StormFront::Set(float frontX, float lengthX, float speedX, float rampX, float peak) {
    front = frontX;
    length = lengthX;
    speed = speedX;
    ramp = rampX;
    peakPercent = peak;
}

void StormFront::Advance(float time) {
    // The first call, and a clock that went back, only set the time, so the front makes no jump.
    if (lastUpdateTime != 0.0f && time - lastUpdateTime > 0.0f) front += (time - lastUpdateTime) * speed;
    lastUpdateTime = time;
}

float StormFront::EdgeShare(float x) const {
    if (ramp == 0.0f || active == 0) return -1.0f;
    const float back = front - length;
    if (x < back || x > front) return -1.0f;
    const float d = std::min(front - x, x - back);
    return d >= ramp ? 1.0f : d / ramp;
}

float StormFront::StrengthAt(float x) const {
    const float r = EdgeShare(x);
    if (r < 0.0f) return 0.0f;
    return r * peakPercent * kPercent;
}

float StormFront::PrecipitationAt(float x) const {
    const float r = EdgeShare(x);
    if (r < 0.0f) return 0.0f;
    if (r >= 1.0f) return peakPercent * kPercent;
    // Stretches the shares from 0.25 to 1 over 0 to 1; 0.625 gives 0.5.
    return r > kQuarter ? (r - kQuarter) * kFourThirds * peakPercent * kPercent : 0.0f;
}

PrecipitationAmounts PrecipitationByTemperature(float p, int u) {
    if (u >= kNoPrecipitationTemperature) return {};
    if (u >= 61) return {p * static_cast<float>(kNoPrecipitationTemperature - u) * kDegreeStep, 0.0f};
    if (u >= 41) return {p, 0.0f};
    if (u >= 30) {
        // At 35 half is rain and half snow; 40 is all rain.
        const float mix = static_cast<float>(u - 30) * kDegreeStep;
        return {p * mix, p * (1.0f - mix)};
    }
    return {0.0f, p};
}
