#pragma once

// The darkness and fade of the player figure's projected shadow.

struct ShadowLight {
    float darkness = 0.0f;
    float fade = 0.0f;
};

// By the hour of day (0..24): faint and faded at night, full in the day,
// blending over the hours 5..6 and 18..19; a storm moves the darkness
// towards 0.1 by its fraction. Indoors (city, dungeon, sky city, a house,
// under water) the darkness is 0.4 and the fade 1.
ShadowLight ShadowLightAt(float hour, float stormFraction, bool indoors);
