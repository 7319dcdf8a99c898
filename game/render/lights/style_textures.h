#pragma once

#include "engine/core/object/object_ref.h"

class NiTexturingProperty;

// The style textures of "stylemap.csv": 50 texturing properties by index.
inline constexpr int kStyleTextureCount = 50;

// A new texturing property with the file as its base map (filter 2, clamp 0),
// named with the file name, in the slot of the index; returns 1. Indexes
// outside 0..49 change nothing.
int SetStyleTexture(int index, const char* textureFile);
NiTexturingProperty* GetStyleTexture(int index);
void ClearStyleTextures();
