#pragma once

// Zone-boundary walls in the player's collision group.

// Adds the wall of segment (points segment and segment + 1) of a boundary
// record of the zone slot.
void AddBoundaryWall(int zoneSlot, int record, int segment);
void RemoveBoundaryWall(int zoneSlot, int record, int segment);
