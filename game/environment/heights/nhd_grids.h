#pragma once

// The environment's table of structure height grids (NHD files).

// Loads the file into a free grid slot; the slot, or -1 when it fails.
int LoadNhdGrid(const char* path);
// The grid's radius; 0 for a free slot.
float GetNhdGridRadius(int handle);
void ReleaseNhdGrid(int handle);

// The active height grids of a city: the player's tile grid is made active
// under the tile as its key. Clearing key 0 clears every active slot.
// provisional: the full version keeps ten active slots read by the height queries, only in a city
void ClearActiveHeightGrid(int key);
// provisional: the full version fills a free one of the ten active slots; 1 when one was free
int SetActiveHeightGrid(int key, int handle);

// The roof height of the grid under its key at a local point, times scale;
// 0 where the grid has none.
// provisional: the full version samples the grid's height table at the point
float HeightGridSample(int key, float x, float y, float scale);
