#pragma once

// Points of the world and the zones of the loaded region: which zone holds a
// point, and conversions between world coordinates and the zone-relative
// coordinates of the service's messages.

// The zone id at a world point; -1 outside the world or where no loaded zone
// lies. In a dungeon or sky city, slot 0's zone for every point.
int WldGetZoneAtPoint(float x, float y);
// As WldGetZoneAtPoint, but outdoor cells must have terrain, and a border
// cell sets border to 1 (border is not written otherwise). Dungeon and sky
// city points are taken relative to slot 0's origin plus 8192.
int WldGetZoneAtPointEx(float x, float y, int* border);
// Whole units of a world distance, truncated and held to the int range; 0
// for a value that is not a number.
int ToZoneUnits(float value);
// The slot index of the cell table (-1 none); 0 in a dungeon or sky city.
int WldGetZoneSlotAtPoint(float x, float y);

// x (y) minus the origin of the slot that holds the point, truncated; 0
// where no zone lies.
int WldWorldToZoneX(float x, float y);
int WldWorldToZoneY(float x, float y);
// The two conversions of the local player's position.
int WldGetPlayerZoneX();
int WldGetPlayerZoneY();
// x (y) plus the origin of the first loaded slot of the zone; 0 when no
// loaded slot holds it.
float WldZoneToWorldX(int zone, int x);
float WldZoneToWorldY(int zone, int y);
// Moves slot 0's origin, except in a city.
void WldSetCurrentZoneOrigin(int x, int y);

// The name of the zone at a point (slot 0's in a dungeon or sky city); empty
// where none.
const char* WldGetZoneNameAtPoint(float x, float y);
// The name of the zone (of its proxy when it has one); empty outside 0..499.
const char* WldGetZoneName(int zone);
// The zone of the current region that uses the zone as its proxy, else the
// zone; 0 outside 0..499.
int WldGetProxiedZone(int zone);

// Terrain samples by 256-unit grid coordinates: the height, 0 outside or
// without a cell.
float WldGetCellHeight(int gx, int gy);
// The water height and the lava flag; 0 (lava untouched) outside.
float WldGetCellWater(int gx, int gy, int* lava);
int WldGetCellWaterKind(int gx, int gy);
// The steepness bit of the sample under a world point; false unless slot 0
// is plain outdoor terrain.
bool WldIsTooSteep(float x, float y);
