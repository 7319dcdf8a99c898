#pragma once

#include "engine/core/object/object_ref.h"

class VantorMaterial;

// A material for a skin that names a material skin: that texture as the base
// map with the skin's channel and flag; a second such skin (1..7999) adds its
// texture as the glow map with its channel. None for a skin that names no
// material skin.
ObjectRef<VantorMaterial> CreateMaterialSkinProperty(int number, int second);
