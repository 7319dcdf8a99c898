#pragma once

#include <vector>

#include "platform/d3d9/d3d9_structs.h"

// The display modes the options may offer, sorted by width, then height.

inline constexpr int kModeDepth16 = 1;
inline constexpr int kModeDepth32 = 2;

struct DisplayModeEntry {
    int width = 0;
    int height = 0;
    int depthFlags = 0;
};

std::vector<DisplayModeEntry>& DisplayModes();
int GetDisplayModeCount();
// The index of the mode of exactly that size, -1 when none.
int FindDisplayMode(int width, int height);
// Adds the adapter's modes of at least 800 by 600 in 16 or 32 bits.
void AddAdapterModes(const std::vector<D3DDISPLAYMODE>& adapterModes);
// Adds a mode of at least 800 by 600 not yet listed, with the 32-bit flag.
void AddWindowedMode(int height, int width);
void SortDisplayModes();
// The mode for a requested size: the exact one, else the last listed mode
// not above it in width and height, else 800 by 600 with index -1.
int FitDisplayMode(int width, int height, DisplayModeEntry* mode);
