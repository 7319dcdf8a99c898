#pragma once

class NiRenderer;

// The lights and the fog as the vertex-shader constants the game shaders
// upload: five vectors of four floats.
enum LightConstant : int {
    LIGHT_SUN_DIRECTION = 0,  // from the player to the sun node, w 1
    LIGHT_SUN_COLOUR = 1,     // diffuse times dimmer, w 1
    LIGHT_AMBIENT = 2,        // outdoor ambient times dimmer, w 1
    LIGHT_FOG_VALUES = 3,     // fog start, far, far - start, depth / (far - near)
    LIGHT_FOG_COLOUR = 4,     // fog colour, w 1
    LIGHT_CONSTANT_COUNT = 5,
};

// Recomputes the vectors from the lights, the camera and the fog (per frame).
void UpdateShaderLightConstants();
// Writes one vector into the renderer's vertex-shader constant table at the
// register; other indexes, or a register past the table, do nothing.
void UploadLightConstant(int index, unsigned registerIndex, NiRenderer* renderer);
// Copies the four floats of the constant (three for the second form);
// nothing for another index.
void GetLightConstant4(int index, float out[4]);
void GetLightConstant3(int index, float out[3]);
