#pragma once

// The environment's table of structure height grids (NHD files).

// Loads the file into a free grid slot; the slot, or -1 when it fails.
int LoadNhdGrid(const char* path);
// The grid's radius; 0 for a free slot.
float GetNhdGridRadius(int handle);
void ReleaseNhdGrid(int handle);
