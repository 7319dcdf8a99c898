// The per-frame tree step with 5,000 kit instances of one tree spread over a
// square, seen from the camera's resting pose, without and with shader mode
// (a third of the instances a frame), beside a plain loop that only computes
// each instance's level-of-detail value from a viewpoint walking across the
// square: the time per frame, the ratio and the allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/start/ni_engine_start.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_model.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "game/environment/trees/trees_zone.h"
#include "tests/game/world/zone_install.h"

namespace {

constexpr int kInstances = 4999;  // every slot
constexpr float kSpacing = 300.0f;

void TreesUpdate(benchmark::State& state)
{
    NiStartEngine();
    ZoneInstall kInstall;
    TreeModel kModel;
    kInstall.Archive("Zones/Trees/oak.npk", {{"oak.nif", WriteTreeModel(kModel)}});
    kInstall.Archive("Zones/Trees/treemap.mpk", {{"treemap.csv", ZoneInstall::Text("h\noak.nif,oak.spt,,,0,100,1,2,3\n")}});
    TreesZoneEnter(false);
    TreeModes().bShaderMode = state.range(0) != 0;
    const int iOak = FindTreeByName("oak.nif");
    LoadTreeType(iOak);
    const int iSide = int(std::ceil(std::sqrt(double(kInstances))));
    std::vector<NiVec3> kPlaces;
    int iMade = 0;
    for (int i = 0; i < kInstances; ++i) {
        const NiVec3 kAt(kSpacing * float(i % iSide), kSpacing * float(i / iSide), 0.0f);
        iMade += CreateTreeInstance(nullptr, "t", iOak, 1.0f, kAt.x, kAt.y, 0.0f, i, true) != 0 ? 1 : 0;
        kPlaces.push_back(NiVec3(kAt.x, kAt.y, 0.0f));
    }
    std::vector<float> kPlain(kPlaces.size());
    float fWalk = 0.0f;
    UpdateTrees(0.016f);
    std::uint64_t uiAllocations = 0;
    std::int64_t iFrames = 0;
    RunPairedRounds(
        state,
        [&] {
            const std::uint64_t uiBefore = AllocationCount();
            UpdateTrees(0.016f);
            uiAllocations += AllocationCount() - uiBefore;
            ++iFrames;
        },
        [&] {
            fWalk = std::fmod(fWalk + 40.0f, kSpacing * float(iSide));
            for (size_t i = 0; i < kPlaces.size(); ++i) {
                const float fDx = fWalk - kPlaces[i].x;
                const float fDy = fWalk - kPlaces[i].y;
                kPlain[i] = std::clamp(1.0f - (std::sqrt(fDx * fDx + fDy * fDy) - 2500.0f) / 5500.0f, 0.0f, 1.0f);
            }
            benchmark::DoNotOptimize(kPlain.data());
        });
    state.counters["instances"] = double(iMade);
    state.counters["allocs_per_frame"] = double(uiAllocations) / double(std::max<std::int64_t>(iFrames, 1));
    TreesZoneExit();
}

}  // namespace

BENCHMARK(TreesUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
