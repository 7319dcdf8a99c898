#pragma once

// The sky as the rest of the game drives it.

// Hides (1) or shows (0) sun and moon.
void SkyHideCelestials(int hide);
// Shows (1) or hides (0) the sky dome; false without a sky.
bool SkyShowDome(int on);
// Scales the sky dome's nodes by |scale|.
void SkySetDomeScale(float scale);

// The sky's current weather fraction times 100; 0 without a sky.
int SkyGetWeatherIntensity();
// The sky's weather level; 50 without a sky.
int SkyGetWeatherLevel();
// The game's time of day in seconds (0 .. 86399).
float SkyGetTimeOfDay();
// The per-frame sky and weather step for the displayed time of day, the
// player's x and the current house.
void SkyUpdate(float seconds, float timeOfDay, float x, int house);

// The weather the service sets: five parameters, a restart, and the mode
// (1 while there is weather).
void WeatherSetParameters(float a, float b, float strength, float c, float d);
void WeatherRestart();
void WeatherSetMode(int mode);

// The unit vector from the sky's shadow light to the sky's root, which the
// dynamic shadows cast along; false without a sky.
bool SkyGetShadowLightDirection(float* x, float* y, float* z);
// Hides (1) or shows (0) the sky manager's node and the sun's and moon's.
void SkyHideAll(int hide);
// Whether the sky's dome covers the whole background of the frame, so that
// an outdoor frame need not clear its colour; false without a sky.
bool SkyCoversBackground();
