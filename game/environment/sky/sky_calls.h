#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"

// The sky as the rest of the game drives it: built on zone entry, advanced
// every frame, freed on zone exit. Two skies are kept so that a change of
// sky file fades from one to the other over ten seconds. Without a sky the
// per-frame calls and setters do nothing and the queries give neutral values.

// Builds the sky of the zone under the player; rotation in quarter turns
// about the vertical, the farground texture name (may be empty).
void SkyLoad(int rotation, const char* farground);
// The per-frame step: frame time in seconds, time of day in seconds, the
// viewer's x and the current house (non-zero: inside a house).
void SkyUpdate(float seconds, float timeOfDay, float x, int house);
// Puts the sky at the camera (world units) and places the skyline ring.
void SkyFollowCamera(float x, float y, float z);
// Frees the sky; returns 1.
int SkyDestroy();
// The sky file of a zone from zones.dat into out; sets the ground height.
void SkyChooseFile(int zone, char* out, int size);

// Shows (1) or hides (0) the sky root; 0 without the sky's parent, else 1.
int SkySetVisible(int flag);
// The scale of the first two celestial objects.
void SkySetCelestialScale(float scale);
// Hides (1) or shows (0) the rain and snow of both skies.
void SkyHideCelestials(int hide);
// Calls draw with the current sky's rain and snow shown, their particles as
// they stand (colours hidden while no storm blows), and gives back every
// switch that hid them; for drawing them once ahead of their first storm.
void SkyDrawWithPrecipitationShown(void (*draw)());
// Hides (1) or shows (0) the rain of the skies.
void SkyHideRain(int hide);

int SkyGetTemperature();
void SkySetTemperature(int temperature);

// The weather the service sends, for both skies.
void SkySetStormFront(float front, float length, float speed, float ramp, float peakPercent);
void SkySetStormActive(int active);
void SkyRestartStormClock();
// Storm strength at x times 100; 0 without a sky.
int SkyGetStormPercent(float x);
int SkyGetPrecipitationPercent();
float SkyGetPrecipitationStrength();
float SkyGetRainAmount();

// The committed fog colour (cross-fade blended); false without a sky.
bool SkyGetFogColour(float* rgb);
// The current sky's tint of reflecting water; false without a sky.
bool SkyGetWaterTint(NiColor* tint);
// The zone's fog (0..255 each and strength), the time of day, the storm
// percent and the under-water flag into the scene's fog and the horizon
// curtain.
void SkyUpdateFog(int red, int green, int blue, int strength, float timeOfDay, int stormPercent, int underWater);

// The world position of the current sky's shadow light; false without a sky.
bool SkyGetShadowLightPosition(float* x, float* y, float* z);
// The unit vector from the shadow light to the sky's root, which the
// dynamic shadows cast along; false without a sky.
bool SkyGetShadowLightDirection(float* x, float* y, float* z);
// The time of day the sky was last updated with, in seconds.
float SkyGetTimeOfDay();
// Whether a shown sky covers the frame's background.
bool SkyCoversBackground();

// The millisecond clock that times the cross-fade (the system's tick count
// unless a test hands another).
void SkySetFadeClock(std::uint32_t (*clock)());
