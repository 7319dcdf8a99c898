#pragma once

#include <string>

#include "engine/core/object/object_ref.h"

class NiTexture;

// A texture of a sky file, or none when the file is not there.
ObjectRef<NiTexture> LoadSkyTexture(const std::string& path, bool mipMaps);
