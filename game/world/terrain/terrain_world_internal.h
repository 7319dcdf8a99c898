#pragma once

#include "game/world/terrain/terrain_world.h"

// Shared between the terrain world's own files: the writable slot record.
TerrainZoneRecord* MutableTerrainZoneRecord(int slot);
