#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_texture.h"

// The environment (sphere) map of the material shaders.
// provisional: the full scene-graph helpers keep it beside the other shared scene values
extern ObjectRef<NiTexture> gspEnvironmentTexture;
void SetEnvironmentTexture(NiTexture* texture);

// The renderer's view-projection matrix as of the last copy (row-major,
// row vectors), read by the bump-mapped water shader.
// provisional: the full version is copied from the renderer once per frame by the world frame update
extern float gViewProjection[16];
