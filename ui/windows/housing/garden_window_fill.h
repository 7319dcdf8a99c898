#pragma once

class GardenPlacementWindow;
struct HouseRecord;

// Shows a house's garden in the garden placement window: the garden points
// of its placed house as free cells, and its garden entries with their
// items' footprints.
void FillGardenWindow(GardenPlacementWindow& window, const HouseRecord& record);
