/*
 * Wraps one static grid table and the fixed list of active grids behind plain functions. Loading
 * returns a slot number that the other calls take as their handle, and the active list stores such
 * handles under a key. Active entries stay packed at the front, because filling takes the first
 * free slot and clearing closes the gaps.
 */
#include "game/environment/heights/nhd_grids.h"

#include <algorithm>
#include <cmath>

#include "game/world/nhd/nhd_grid.h"
#include "game/world/terrain/scene_roots.h"

namespace {

struct HeightGrids {
    NhdGridTable table;
    std::array<ActiveHeightGrid, kActiveHeightGrids> active;
};

HeightGrids& Grids() {
    static HeightGrids grids;
    return grids;
}

bool InCity() { return WorldKind() == kCityWorld; }

}  // namespace

int LoadNhdGrid(const char* path) {
    int slot = -1;
    return NhdLoad(Grids().table, &slot, path) ? slot : -1;
}

int GetNhdGridRadius(int handle) {
    float radius = 0.0f;
    if (!NhdGetRadius(Grids().table, handle, &radius)) return 0;
    return static_cast<int>(radius);
}

bool ReleaseNhdGrid(int handle) { return NhdRelease(handle, Grids().table); }

void ReleaseAllNhdGrids() {
    NhdReleaseAll(Grids().table);
    // Emptied together with the table, so no active entry keeps the handle of a freed grid.
    Grids().active.fill({});
}

int ClearActiveHeightGrid(int key) {
    if (!InCity()) return 0;
    auto& active = Grids().active;
    if (key == 0) {
        active.fill({});
        return 1;
    }
    // Clearing key 7 from 7, 4, 7 moves 4 to the front. The slots behind it still hold leftovers,
    // so they are reset to free.
    const auto end = std::remove_if(active.begin(), active.end(), [key](const ActiveHeightGrid& a) { return a.key == key; });
    std::fill(end, active.end(), ActiveHeightGrid{});
    return 1;
}

int SetActiveHeightGrid(int key, int handle) {
    if (!InCity()) return 0;
    for (ActiveHeightGrid& active : Grids().active) {
        if (active.key == -1) {
            active = {key, handle};
            return 1;
        }
    }
    return 0;
}

const std::array<ActiveHeightGrid, kActiveHeightGrids>& ActiveHeightGrids() { return Grids().active; }

float HeightGridSample(int handle, float x, float y, float scale) {
    // Preset so that a lookup that writes no height still returns the no-height value.
    float height = kNhdNoHeight;
    NhdGetHeight(handle, Grids().table, x, y, &height, scale);
    return height;
}
