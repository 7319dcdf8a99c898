#pragma once

// The lights and the fog as the vertex-shader constants the game shaders
// upload: five vectors of four floats.
enum LightConstant : int {
    kSunDirectionConstant = 0,  // from the player to the sun node, w 1
    kSunColorConstant = 1,      // diffuse times dimmer, w 1
    kAmbientColorConstant = 2,  // outdoor ambient times dimmer, w 1
    kFogValuesConstant = 3,     // fog start, far, far - start, depth / (far - near)
    kFogColorConstant = 4,      // fog colour, w 1
    kLightConstantCount = 5,
};

// Copies the four floats of the vector; zeros for another index.
// provisional: the full version keeps the vectors the scene lights and fog set every frame
void GetLightConstant4(int index, float* out);
