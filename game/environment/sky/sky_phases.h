#pragma once

#include <array>

#include "engine/core/math/ni_color.h"

// The four phases of a day whose colours the sky blends by the orbit angle
// of its first celestial object, and the blends between the clear and the
// stormy colour sets.

enum SkyPhase : int { kDawnPhase = 0, kDayPhase = 1, kDuskPhase = 2, kNightPhase = 3 };
inline constexpr int kSkyPhaseCount = 4;
inline constexpr int kGradientRings = 4;

// Radian landmarks as the sky's tables write them.
inline constexpr float kSkyPi = 3.14159f;
inline constexpr float kSkyTwoPi = 6.28318f;
inline constexpr float kSkyHalfPi = 1.570795f;
inline constexpr float kSkyEighthPi = 0.39269876f;
inline constexpr float kEightOverPi = 2.5464811f;

// lerp(x, y, t) = t x + (1 - t) y with t clamped to 0..1.
float SkyLerp(float x, float y, float t);
NiColor SkyLerp(const NiColor& x, const NiColor& y, float t);
NiRGBA SkyLerp(const NiRGBA& x, const NiRGBA& y, float t);

// Which phases a time blend mixes: value = lerp(phases[first],
// phases[second], t). `unchanged` at angle 0, where the values stay.
struct PhaseBlend {
    SkyPhase first = kDayPhase;
    SkyPhase second = kDayPhase;
    float t = 1.0f;
    bool unchanged = false;
};
PhaseBlend PhaseBlendAt(float angle);

// The colours of a dome or cloud layer: top, bottom centre, and the four
// rings of the east and west sides (ring 1 highest).
struct GradientColours {
    NiRGBA zenith{0.0f, 0.0f, 0.0f, 1.0f};
    NiRGBA nadir{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<NiRGBA, kGradientRings> east{{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}};
    std::array<NiRGBA, kGradientRings> west{{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}};

    bool operator==(const GradientColours&) const = default;
};
GradientColours SkyLerp(const GradientColours& x, const GradientColours& y, float t);

// The scene's light and fog values of one phase.
struct LightValues {
    NiColor ambient;
    NiColor dynamic;
    NiColor fog;
    float ambientAmount = 0.0f;
    float dynamicAmount = 0.0f;

    bool operator==(const LightValues&) const = default;
};
LightValues SkyLerp(const LightValues& x, const LightValues& y, float t);

// A set of phase values with its time-blended current value and the value
// last handed on (committed).
template <typename Values>
struct PhasedValues {
    Values lastApplied;
    Values current;
    std::array<Values, kSkyPhaseCount> phases;

    // The current value from the phases by the angle (kept at angle 0).
    void TimeBlend(float angle) {
        const PhaseBlend blend = PhaseBlendAt(angle);
        if (blend.unchanged) return;
        current = SkyLerp(phases[blend.first], phases[blend.second], blend.t);
    }
    bool Changed() const { return !(current == lastApplied); }
    void Commit() { lastApplied = current; }
};

using SkyGradient = PhasedValues<GradientColours>;
using SkyLightSet = PhasedValues<LightValues>;

// Every phase := lerp(stormy, clear, s); the last applied values := the
// same blend of the two sets' own, so that the next change test re-applies.
template <typename Values>
void StormBlend(PhasedValues<Values>& target, const PhasedValues<Values>& stormy, const PhasedValues<Values>& clear,
                float s) {
    for (int p = 0; p < kSkyPhaseCount; ++p) target.phases[p] = SkyLerp(stormy.phases[p], clear.phases[p], s);
    target.lastApplied = SkyLerp(stormy.lastApplied, clear.lastApplied, s);
}

// Colours between the day and the night by the first object's angle: the
// day value to π, to the night value by 5π/4, night to 3π/2, and back to
// the day value over the last radian before 2π.
float DayNightBlend(float angle, float day, float night);
NiColor DayNightBlend(float angle, const NiColor& day, const NiColor& night);
