#pragma once

#include <array>

// The environment's table of structure height grids (NHD files of city
// tiles and region models), and the active grids of a city: the grid of the
// tile the player stands on, made active under the tile as its key. The
// active grids are the city's precipitation shelters.

inline constexpr int kActiveHeightGrids = 10;

// One active grid: the key (the city tile, -1 when the slot is free) and the
// grid slot.
struct ActiveHeightGrid {
    int key = -1;
    int grid = -1;
};

// Loads the file into the lowest free grid slot; the slot, or -1 when it fails.
int LoadNhdGrid(const char* path);
// The grid's radius truncated to whole units; 0 for a free or unknown slot.
int GetNhdGridRadius(int handle);
// Frees the slot; true.
bool ReleaseNhdGrid(int handle);
// Frees every grid (at program exit, or between tests).
void ReleaseAllNhdGrids();

// Only in a city, else 0. Key 0 clears all ten active slots, another key the
// slots of that key (the others close up); 1.
int ClearActiveHeightGrid(int key);
// Only in a city, else 0. Fills the first free active slot; 1 when one was
// free, 0 when all ten are used.
int SetActiveHeightGrid(int key, int handle);
// The active slots in order; the first with key -1 ends the list.
const std::array<ActiveHeightGrid, kActiveHeightGrids>& ActiveHeightGrids();

// The roof height of the grid in slot handle at a local point, its cell size
// and heights times scale; -2500 outside the grid or for a free slot.
float HeightGridSample(int handle, float x, float y, float scale);
