#pragma once

#include <vector>

#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"

// Read access to the loaded region's cells, slots and feature lists for the
// world kinds, and the setters with which tests lay out a region by hand.

// The cell's record; null outside 0..127 or when the cell has no terrain.
ZoneCell* GetZoneCell(int cellX, int cellY);
// The zone slot (0..19) the cell belongs to; -1 outside 0..127 or when none.
int GetCellZoneSlot(int cellX, int cellY);
// The slot's record; null outside 0..19.
const ZoneSlot* GetZoneSlot(int slot);
// Scene coordinates are world x and y minus this origin.
WorldOrigin& CurrentWorldOrigin();

// The feature lists of a zone slot; empty outside 0..19.
const std::vector<ZoneLight>& GetZoneLights(int slot);
const std::vector<BoundarySegment>& GetZoneBoundaries(int slot);
const std::vector<ZoneJump>& GetZoneJumps(int slot);
// The light definition; null outside 0..255.
const LightDefinition* GetLightDefinition(int number);

void SetZoneCell(int cellX, int cellY, int zoneSlot, const ZoneCell& cell);
void SetZoneSlot(int slot, const ZoneSlot& record);
void SetZoneFeatures(int slot, std::vector<ZoneLight> lights, std::vector<BoundarySegment> boundaries,
                     std::vector<ZoneJump> jumps);
void SetLightDefinition(int number, const LightDefinition& definition);
// Empties the cells, slots, feature lists, light definitions and the origin.
void ClearZoneCells();
