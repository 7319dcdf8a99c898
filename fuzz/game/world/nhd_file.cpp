#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/world/nhd/nhd_grid.h"

// Height-grid files: a file is refused or read whole, and every query on what
// was read stays inside its samples.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NhdGridTable table;
    if (!NhdParse(data, size, table.grids[0])) {
        if (table.grids[0].inUse != 0) std::abort();
        return 0;
    }
    const NhdGrid& grid = table.grids[0];
    if (grid.Width() <= 0 || grid.Height() <= 0) std::abort();
    float height = 0.0f;
    const float s = grid.cellSize;
    for (float c : {1.0f, 0.5f, 3.0f}) {
        for (float fx : {0.0f, 0.5f, 1.0f}) {
            for (float fy : {0.0f, 0.5f, 1.0f}) {
                const float x = (grid.x0 + fx * grid.Width()) * s * c;
                const float y = (grid.y0 + fy * grid.Height()) * s * c;
                NhdGetHeight(0, table, x, y, &height, c);
            }
        }
    }
    float radius = 0.0f;
    NhdGetRadius(table, 0, &radius);
    NhdRelease(0, table);
    return 0;
}
