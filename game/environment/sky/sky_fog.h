#pragma once

#include "engine/core/math/ni_color.h"

// The scene's fog colour out of the zone's fog, the time of day, the storm
// and the sky's own fog colour.

struct SkyFogInput {
    int red = 0;  // 0..255
    int green = 0;
    int blue = 0;
    int strength = 0;  // 0..255
    float timeOfDay = 0.0f;
    int stormPercent = 0;
    bool underWater = false;
};

struct SkyFogResult {
    NiColor colour;        // the fog colour
    float strength = 0.0f; // the curtain's alpha (with a sky)
};

// With an outdoor sky (skyFog its committed fog colour) the zone's colour
// darkens through the night hours, mixes with the sky's by the strengths of
// the zone's fog and of the storm, and becomes half the sky's (greener) under
// water. Without one (no sky, or a dungeon) the zone's colour is the fog's,
// and under water (0.2, 0.5, 0.35).
SkyFogResult ComputeSkyFog(const SkyFogInput& input, bool outdoorSky, const NiColor& skyFog);

// The curtain's colour and strength of the last call, so that it is
// recoloured only when they change.
struct SkyFogMemory {
    NiColor colour{-1.0f, -1.0f, -1.0f};
    float strength = -1.0f;

    // True (and remembered) when the result differs from the last one.
    bool Remember(const SkyFogResult& result);
};
