#pragma once

// The day and night switch of the zone's night lights.

enum NightLightMode : int {
    kLightsOff = 0,
    kLightsFadeOn = 1,
    kLightsOnAtOnce = 2,
};

// Hours up to 7 and from 17 on are night.
bool IsNightHour(float hour);
// At night the lights switch on (at once the first time in a world session,
// else fading over dt); by day they fade off. Returns the mode given to the
// lights.
int UpdateNightLights(float hour, int frameMilliseconds);
// A new world session: the next night switches the lights on at once.
void ResetNightLights();
