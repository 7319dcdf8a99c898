#pragma once

class GardenPlacementWindow;
struct GardenEntry;
struct HouseRecord;

// Shows a house's garden in the garden placement window: the garden points
// of its placed house as free cells, and its garden entries with their
// items' footprints.
void FillGardenWindow(GardenPlacementWindow& window, const HouseRecord& record);
// The window's 30 entries from a house's garden entries: an entry without
// an item is free (point -1, all else 0).
void SetGardenWindowEntries(GardenPlacementWindow& window, const GardenEntry* entries);
