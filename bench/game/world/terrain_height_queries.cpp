// Terrain height queries, in paired rounds (thread CPU time) beside the same
// height formula evaluated in bulk by a plain loop over the same points and
// the same heights laid out as one flat grid. Reports the ratio, both rates
// and the allocations per query batch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr int kQueries = 1 << 16;
constexpr int kCells = 8;

constexpr int kGridSide = kCells * 32 + 1;

struct Terrain {
    std::vector<float> xs;
    std::vector<float> ys;
    // The peer's heights: the grid of samples as one array, x major.
    std::vector<float> grid;

    Terrain() {
        std::uint32_t state = 1;
        for (int cx = 0; cx < kCells; ++cx) {
            for (int cy = 0; cy < kCells; ++cy) {
                ZoneCell cell;
                for (auto& row : cell.heights) {
                    for (auto& h : row) {
                        state = state * 1103515245u + 12345u;
                        h = static_cast<std::uint16_t>((state >> 16) % 4001);
                    }
                }
                SetZoneCell(cx, cy, 0, cell);
            }
        }
        for (int i = 0; i < kQueries; ++i) {
            state = state * 1664525u + 1013904223u;
            xs.push_back(static_cast<float>(state >> 8) / 16777216.0f * (kCells * 8192 - 300));
            state = state * 1664525u + 1013904223u;
            ys.push_back(static_cast<float>(state >> 8) / 16777216.0f * (kCells * 8192 - 300));
        }
        for (int gx = 0; gx < kGridSide; ++gx) {
            for (int gy = 0; gy < kGridSide; ++gy) grid.push_back(WldGetTerrainHeightSample(gx, gy));
        }
    }

    // The plain loop: the triangle of the grid square each point lies in.
    float PlainHeightSum() const {
        float sum = 0.0f;
        for (int i = 0; i < kQueries; ++i) {
            const float x = xs[static_cast<std::size_t>(i)];
            const float y = ys[static_cast<std::size_t>(i)];
            const int gx = static_cast<int>(x) / 256;
            const int gy = static_cast<int>(y) / 256;
            const float fx = x / 256.0f - static_cast<float>(gx);
            const float fy = y / 256.0f - static_cast<float>(gy);
            const float* row = grid.data() + gx * kGridSide + gy;
            const float h00 = row[0];
            const float h01 = row[1];
            const float h10 = row[kGridSide];
            const float h11 = row[kGridSide + 1];
            sum += fx + fy < 1.0f ? h00 + fy * (h01 - h00) + fx * (h10 - h00)
                                  : h11 + (1.0f - fy) * (h10 - h11) + (1.0f - fx) * (h01 - h11);
        }
        return sum;
    }
};

const Terrain& TheTerrain() {
    static const Terrain terrain;
    return terrain;
}

void TerrainHeightQueries(benchmark::State& state) {
    const Terrain& terrain = TheTerrain();
    const std::uint64_t allocations = AllocationCount();
    float sum = 0.0f;
    for (int i = 0; i < kQueries; ++i) sum += WldGetTerrainHeight(terrain.xs[i], terrain.ys[i]);
    const std::uint64_t perBatch = AllocationCount() - allocations;
    RunPairedRounds<ThreadCpuClock>(
        state,
        [&] {
            for (int i = 0; i < kQueries; ++i) {
                sum += WldGetTerrainHeight(terrain.xs[i], terrain.ys[i]);
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] { benchmark::DoNotOptimize(terrain.PlainHeightSum()); });
    state.counters["allocations_per_batch"] = static_cast<double>(perBatch);
    state.counters["ours_queries_per_s"] = 1e3 * kQueries / state.counters["ours_ms"];
    state.counters["plain_queries_per_s"] = 1e3 * kQueries / state.counters["peer_ms"];
}
BENCHMARK(TerrainHeightQueries)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
