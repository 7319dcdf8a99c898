#include "game/world/water/water_surfaces.h"

int RegisterWaterSurface(NiGeometry*, int) { return 0; }

void SetWaterSurfaceHeight(int, float) {}
