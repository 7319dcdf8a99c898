#pragma once

// Zone-boundary walls in the world collision group, which the player sweeps
// against.

// Adds the wall of segment (points segment and segment + 1) of a boundary
// record of the zone slot.
void AddBoundaryWall(int zoneSlot, int record, int segment);
void RemoveBoundaryWall(int zoneSlot, int record, int segment);
