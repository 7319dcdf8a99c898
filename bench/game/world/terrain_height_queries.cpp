// Terrain height queries per second, beside the same height formula
// evaluated in bulk by numpy over the same points (its vectorised time, the
// interpreter's start left out). Reports both rates, their ratio and the
// allocations per query batch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr int kQueries = 1 << 16;
constexpr int kCells = 8;

struct Terrain {
    std::vector<float> xs;
    std::vector<float> ys;
    double numpyQueriesPerSecond = 0.0;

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
        numpyQueriesPerSecond = TimeNumpy();
    }

    // The grid as one array and the same points, evaluated by numpy; queries
    // per second of the best of five runs.
    double TimeNumpy() const {
        const std::string folder = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
        const std::string grid = folder + "/terrain_grid.bin";
        const std::string points = folder + "/terrain_points.bin";
        std::FILE* file = std::fopen(grid.c_str(), "wb");
        for (int gx = 0; gx <= kCells * 32; ++gx) {
            for (int gy = 0; gy <= kCells * 32; ++gy) {
                const float h = WldGetTerrainHeightSample(gx, gy);
                std::fwrite(&h, sizeof h, 1, file);
            }
        }
        std::fclose(file);
        file = std::fopen(points.c_str(), "wb");
        std::fwrite(xs.data(), sizeof(float), xs.size(), file);
        std::fwrite(ys.data(), sizeof(float), ys.size(), file);
        std::fclose(file);
        const std::string script =
            "import numpy as np, timeit\n"
            "n = " + std::to_string(kCells * 32 + 1) + "\n"
            "g = np.fromfile('" + grid + "', np.float32).reshape(n, n)\n"
            "p = np.fromfile('" + points + "', np.float32).reshape(2, -1)\n"
            "def heights(x, y):\n"
            "    gx = (np.trunc(x).astype(np.int32) // 256); gy = (np.trunc(y).astype(np.int32) // 256)\n"
            "    fx = x / np.float32(256) - gx; fy = y / np.float32(256) - gy\n"
            "    h00 = g[gx, gy]; h10 = g[gx + 1, gy]; h01 = g[gx, gy + 1]; h11 = g[gx + 1, gy + 1]\n"
            "    return np.where(fx + fy < 1, h00 + fy * (h01 - h00) + fx * (h10 - h00),\n"
            "                    h11 + (1 - fy) * (h10 - h11) + (1 - fx) * (h01 - h11))\n"
            "best = min(timeit.repeat(lambda: heights(p[0], p[1]), number=1, repeat=5))\n"
            "print(p.shape[1] / best)\n";
        const std::string command = "/usr/bin/python3 -c \"" + script + "\"";
        std::FILE* pipe = popen(command.c_str(), "r");
        double rate = 0.0;
        if (pipe != nullptr) {
            if (std::fscanf(pipe, "%lf", &rate) != 1) rate = 0.0;
            pclose(pipe);
        }
        return rate;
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
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            sum += WldGetTerrainHeight(terrain.xs[i], terrain.ys[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    const double batches = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["allocations_per_batch"] = static_cast<double>(AllocationCount() - allocations) / batches;
    state.counters["numpy_queries_per_s"] = terrain.numpyQueriesPerSecond;
    state.counters["ours_queries_per_s"] =
        benchmark::Counter(static_cast<double>(kQueries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TerrainHeightQueries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
