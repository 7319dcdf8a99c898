#pragma once

#include <cstdint>

// The performance choices a world session makes from the options and the
// adapter, written to debug.log at each world entry.
struct PerformanceOptions {
    std::int32_t oldShadow = 0;
    std::int32_t oldTerrain = 0;
    std::int32_t tree = 0;
    std::int32_t skinPrecache = 0;
    std::int32_t useArchiveCache = 0;
    std::int32_t figureMode = 0;
};
const PerformanceOptions& SessionPerformance();

// Chooses the options (the old river flag goes to SessionOldRiverFlag) and
// writes the "PerfOpt:" and "Support:" lines; hands the world code its
// options (CurrentWorldOptions) before the world is entered.
void ChoosePerformanceOptions();
