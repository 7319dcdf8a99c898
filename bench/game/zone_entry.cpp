// Zone entry of the demo region: the region's zones and cells, the zone
// features and the world build, torn down after each run; beside it the
// bare inflation of every entry of the same zone archives, the floor any
// zone load pays.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/world/session/zone_entry.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_set.h"
#include "util/archive/archive_file.h"

namespace {

constexpr int kDemoRegion = 1;

bool EnterInstallation(benchmark::State& state) {
    const char* install = std::getenv("GAME_DEMO_INSTALL");
    if (install == nullptr || !std::filesystem::exists(std::filesystem::path(install) / "zones/zones.mpk")) {
        state.SkipWithError("GAME_DEMO_INSTALL does not name a demo installation");
        return false;
    }
    std::filesystem::current_path(install);
    return true;
}

void ZoneEntry(benchmark::State& state) {
    if (!EnterInstallation(state)) {
        return;
    }
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        const bool loaded = LoadRegionZones(kDemoRegion) && WldLoadZone(kDemoRegion);
        benchmark::DoNotOptimize(loaded);
        WldDestroyWorld();
        FreeZoneCells();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

void InflateZoneArchives(benchmark::State& state) {
    if (!EnterInstallation(state)) {
        return;
    }
    const std::vector<std::string> paths = {"zones/zones.mpk", "zones/zone001/dat001.mpk",
                                            "zones/zone001/csv001.mpk", "zones/zone001/st001.mpk"};
    for (auto _ : state) {
        std::uint64_t bytes = 0;
        for (const std::string& path : paths) {
            ArchiveFile archive;
            if (!archive.Open(path.c_str(), true)) {
                continue;
            }
            for (std::uint32_t i = 0; i < archive.EntryCount(); ++i) {
                std::uint32_t size = 0;
                if (archive.ReadEntry(archive.Entries()[i].name, &size) != nullptr) {
                    bytes += size;
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

}  // namespace

BENCHMARK(ZoneEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateZoneArchives)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
