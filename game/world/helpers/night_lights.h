#pragma once

// The day and night switch of the zone's night lights.

enum NightLightMode : int {
    kLightsOff = 0,
    kLightsFadeOn = 1,
    kLightsOnAtOnce = 2,
};

// Hours up to 7 and from 17 on are night.
bool IsNightHour(float hour);
// At night the lights switch on: at once the first time in a world session
// (the session's day-night switch is -1 then), else fading over the frame
// time; the switch becomes 1. The mode given to the lights.
int SetNightLightsOn(int frameMilliseconds);
// By day the lights fade off over the frame time; the switch becomes 0.
int SetNightLightsOff(int frameMilliseconds);
// The frame's step: on or off by the hour of the displayed time.
int UpdateNightLights(float hour, int frameMilliseconds);
