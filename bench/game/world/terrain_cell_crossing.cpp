// The player walking across the demo zone's cells: each frame binds and
// releases cells, fills the far meshes and restitches the near patches. The
// worst frame is the one that crosses a cell border; it is reported beside
// the mean frame and a plain copy of the vertex bytes one border crossing
// rewrites, with the allocations of the frames that cross no border.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/start/ni_engine_start.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr int kCells = 8;
constexpr float kStep = 48.0f;  // units per frame: a run at 60 frames a second

void MakeRegion() {
    ClearZoneCells();
    ZoneSlot slot;
    slot.loaded = 1;
    SetZoneSlot(0, slot);
    std::uint32_t state = 5;
    for (int cx = 0; cx < kCells; ++cx) {
        for (int cy = 0; cy < kCells; ++cy) {
            ZoneCell cell;
            cell.localX = cx;
            cell.localY = cy;
            for (auto& row : cell.heights) {
                for (auto& h : row) {
                    state = state * 1103515245u + 12345u;
                    h = static_cast<std::uint16_t>((state >> 16) % 4001);
                }
            }
            SetZoneCell(cx, cy, 0, cell);
        }
    }
}

void CellCrossing(benchmark::State& state) {
    NiStartEngine();
    MakeRegion();
    WldCreateTerrainWorld(false);
    const float y = 3 * 8192.0f + 4096.0f;
    std::vector<double> frames;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t steadyFrames = 0;
    for (auto _ : state) {
        for (float x = 8192.0f + 100.0f; x < (kCells - 1) * 8192.0f; x += kStep) {
            const bool crossing = static_cast<int>(x) / 8192 != static_cast<int>(x - kStep) / 8192;
            const std::uint64_t before = AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            TerrainStreamReport report;
            WldUpdateTerrainZones(x, y, report);
            WldUpdateTerrainDetail(x, y);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!crossing && report.boundCount == 0) {
                steadyAllocations += AllocationCount() - before;
                ++steadyFrames;
            }
        }
    }
    // The bytes a crossing rewrites: three new far meshes and the patches of
    // three cells (positions, normals, colours, three coordinate sets).
    const std::size_t bytes = (3 * 17 * 17 + 3 * 16 * 81) * (12 + 12 + 16 + 24);
    std::vector<char> from(bytes, 1), to(bytes);
    const auto copyStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    const double copyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - copyStart).count() / 100;
    double sum = 0.0;
    for (double f : frames) sum += f;
    const double worst = *std::max_element(frames.begin(), frames.end());
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = sum / static_cast<double>(frames.size());
    state.counters["memcpy_crossing_bytes_ms"] = copyMs;
    state.counters["worst_over_memcpy"] = copyMs > 0.0 ? worst / copyMs : 0.0;
    state.counters["allocations_per_steady_frame"] =
        steadyFrames == 0 ? 0.0 : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
    WldDestroyTerrainRoots();
    Rendering().scene = nullptr;
}
BENCHMARK(CellCrossing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
