#pragma once

// The scene's light constants that shaders upload: 0 sun direction, 1 sun
// colour, 2 ambient colour, 3 fog values, 4 fog colour.
enum LightConstant : int {
    LIGHT_SUN_DIRECTION = 0,
    LIGHT_SUN_COLOUR = 1,
    LIGHT_AMBIENT = 2,
    LIGHT_FOG_VALUES = 3,
    LIGHT_FOG_COLOUR = 4,
};

// Copies the four floats of the constant; zeros for another index.
// provisional: the full version keeps the values the scene lights and fog set every frame
void GetLightConstant4(int iIndex, float afOut[4]);
