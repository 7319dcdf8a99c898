#pragma once

// Whether the zone entered is lit as the outdoors (sun and sky) or as an
// indoor world (cities, dungeons, sky cities). Zone entry sets it, zone exit
// resets it to off.
void SetOutdoorLightingMode(bool on);
void ResetOutdoorLightingMode();
bool IsOutdoorLightingMode();
