#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_texture.h"

// The scene's environment (sphere) map that the material shaders use.
// provisional: the full scene-graph helpers keep it beside the other shared scene values
extern ObjectRef<NiTexture> gspEnvironmentTexture;
void SetEnvironmentTexture(NiTexture* pkTexture);
