#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_texture.h"

// A terrain texture from a file or "archive://" name; none when no such file
// or entry exists. Mipmapped textures keep the default layout and alpha.
ObjectRef<NiTexture> LoadTerrainTexture(const char* name, bool mipmapped);
