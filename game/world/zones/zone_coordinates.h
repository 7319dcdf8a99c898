#pragma once

#include <cstdint>

// Conversions between world coordinates and the zone-local 16-bit
// coordinates of the service's messages.

// The zone number at a world point; 0 when no loaded zone holds it.
int WldGetZoneAtPoint(float x, float y);
// Zone-local coordinates of a world point.
int WldWorldToZoneX(float x);
int WldWorldToZoneY(float y);
// World coordinates of a zone-local point; 0 when the zone is not loaded.
float WldZoneToWorldX(int zone, int x);
float WldZoneToWorldY(int zone, int y);
