#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_texture.h"

class TextureManager;

// A terrain texture of its own from a file or "archive://" name (the cell,
// detail and snow textures); none when no such file or entry exists.
// Mipmapped textures keep the default layout and alpha.
ObjectRef<NiTexture> LoadTerrainTexture(const char* name, bool mipmapped);

// The texture cache the terrain layers share their files through: created on
// first use, kept until the world is torn down.
TextureManager& TerrainTextureCache();
// The cache when it exists, else null.
TextureManager* FindTerrainTextureCache();
// Drops the cache with the world; textures still held elsewhere stay alive.
void FreeTerrainTextureCache();
