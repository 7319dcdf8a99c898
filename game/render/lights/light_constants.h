#pragma once

class NiRenderer;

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

// Recomputes the vectors from the lights, the camera and the fog (per frame).
void UpdateShaderLightConstants();
// Writes one vector into the renderer's vertex-shader constant table at the
// register; other indexes, or a register past the table, do nothing.
void UploadLightConstant(int index, unsigned registerIndex, NiRenderer* renderer);
void GetLightConstant4(int index, float* out);
void GetLightConstant3(int index, float* out);
