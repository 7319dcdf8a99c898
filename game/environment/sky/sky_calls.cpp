#include "game/environment/sky/sky_calls.h"

void SkyHideCelestials(int) {
    // provisional: the full version hides or shows the sun and moon nodes of the sky
}

bool SkyShowDome(int) {
    // provisional: the full version shows or hides the sky dome's node
    return false;
}

void SkySetDomeScale(float) {
    // provisional: the full version sets the scale of the sky dome's nodes to |scale| and updates them
}

int SkyGetWeatherIntensity() {
    // provisional: the full version returns the sky's weather fraction times 100
    return 0;
}

int SkyGetWeatherLevel() {
    // provisional: the full version returns the sky's weather level
    return 50;
}

float SkyGetTimeOfDay() {
    // provisional: the full version returns the time of day the sky runs at, in seconds
    return 12.0f * 3600.0f;
}

void SkyUpdate(float, float, float, int) {
    // provisional: the full version moves sun, moon, clouds and sky colours to the time of day
}

void WeatherSetParameters(float, float, float, float, float) {
    // provisional: the full version sets the rain or snow and the cloud cover of the sky
}

void WeatherRestart() {
    // provisional: the full version starts the weather afresh from its parameters
}

void WeatherSetMode(int) {
    // provisional: the full version switches the weather's particles and sounds on or off
}

bool SkyGetShadowLightDirection(float*, float*, float*) {
    // provisional: the full version normalises the sky root's world translation minus the shadow light position
    return false;
}

void SkyHideAll(int) {
    // provisional: the full version hides or shows the sky manager's node and the sun's and moon's nodes
}

bool SkyCoversBackground() {
    // provisional: the full version answers true while the sky manager's dome is shown
    return false;
}
