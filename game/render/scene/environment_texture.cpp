/*
 * Holds the shared reference to the environment map, replaced through the setter.
 */
#include "game/render/scene/environment_texture.h"

ObjectRef<NiTexture> gspEnvironmentTexture;

void SetEnvironmentTexture(NiTexture* pkTexture) { gspEnvironmentTexture = pkTexture; }
