#pragma once

#include <optional>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"

// The orbit of a celestial object over a game day and the colour schedule
// of its layers by the orbit angle.

enum CelestialLayer : int { kShapeLayer = 0, kFlareLayer = 1, kGlowLayer = 2, kBackLayer = 3 };
inline constexpr int kCelestialLayerCount = 4;

// The orbit angle at a time of day in seconds: a full turn per day from the
// angle at midnight, brought below 2π.
float CelestialAngleAt(float timeOfDay, float elevationAtMidnight);

// The position on the orbit: angle, ecliptic tilt, azimuth, distance.
NiVec3 CelestialPosition(float angle, float ecliptic, float azimuth, float distance);

// The shadow light's clamped arc: 45 degrees at the first object's rise,
// overhead at its top, 135 degrees at its set, and held below the horizon.
float ShadowLightAngle(float angle);
NiVec3 ShadowLightPosition(float angle, float ecliptic, float distance);

// A layer's colours: base C, storm S, apex P, apex storm Q.
struct LayerColours {
    NiRGBA base;
    NiRGBA storm;
    NiRGBA apex;
    NiRGBA apexStorm;
};

// The layer's colour at the angle with storm strength s; none where the
// schedule keeps the layer's present colour (the back layer's middle range).
std::optional<NiRGBA> CelestialLayerColour(CelestialLayer layer, bool dayObject, float angle,
                                           const LayerColours& colours, float s);
