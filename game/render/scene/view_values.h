#pragma once

#include "engine/core/object/object_ref.h"

class NiTexture;

// The environment (sphere) map of the material shaders.
extern ObjectRef<NiTexture> gspEnvironmentTexture;
void SetEnvironmentTexture(NiTexture* texture);

// The renderer's view-projection matrix as of the last copy (row-major,
// row vectors), read by the bump-mapped water shader.
extern float gViewProjection[16];
// Copies the current renderer's view times projection into gViewProjection.
void SaveViewProjectionMatrix();
