// The tooltip hit test over 1,000 registered regions, beside a plain linear
// scan of the same rectangles that keeps the lowest id hit. One round tests
// 1,000 pointer positions (a frame's test each); allocations are counted
// over the rounds of the hit test and reported per frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "platform/runtime/crt_rand.h"
#include "tests/ui/framework/core/recording_host.h"
#include "ui/windows/tooltips/tooltip_popup.h"

namespace {

constexpr int kRegions = 1000;
constexpr int kFramesPerRound = 1000;

struct PlainRegion {
    int id, top, left, bottom, right;
    bool enabled;
};

struct Point {
    int x, y;
};

void BM_TooltipHitTest(benchmark::State& state)
{
    RecordingHost host;
    CrtSrand(11);
    std::vector<PlainRegion> plain;
    for (int i = 0; i < kRegions; ++i) {
        const int id = 10000 + (i * 7919) % 5000;
        const int left = CrtRand() % 1000, top = CrtRand() % 740;
        const PlainRegion region{id, top, left, top + 8 + CrtRand() % 40, left + 8 + CrtRand() % 40, i % 5 != 0};
        Tooltip_AddRegion(region.id, region.top, region.left, region.bottom, region.right);
        Tooltip_SetRegionEnabled(region.id, region.enabled);
        plain.push_back(region);
    }
    std::vector<Point> points;
    for (int i = 0; i < kFramesPerRound; ++i)
        points.push_back({CrtRand() % 1024, CrtRand() % 768});

    uint64_t allocations = 0;
    long long frames = 0;
    auto ours = [&] {
        const uint64_t before = AllocationCount();
        for (const Point& p : points) {
            Tooltip_HitTest(p.x, p.y);
            Tooltip_Draw(nullptr);
        }
        allocations += AllocationCount() - before;
        frames += kFramesPerRound;
        return 0;
    };
    int found = 0;
    auto peer = [&] {
        for (const Point& p : points) {
            int best = -1;
            for (const PlainRegion& r : plain)
                if (r.enabled && p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom &&
                    (best < 0 || r.id < best))
                    best = r.id;
            found += best;
            benchmark::DoNotOptimize(found);
        }
        return 0;
    };
    RunPairedRounds(state, ours, peer);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    Tooltip_Destroy();
}
BENCHMARK(BM_TooltipHitTest)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
