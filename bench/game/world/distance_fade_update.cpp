// One frame of the distance fade register with N faded geometries spread
// over a square as the player walks across it, in paired rounds beside a
// plain loop that computes the same distances and alpha bytes into an array
// (thread CPU time): the time per frame, per geometry, the ratio, and the
// allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/start/ni_engine_start.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/scene/scene_helpers.h"

namespace {

void FadeUpdate(benchmark::State& state) {
    NiStartEngine();
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    ObjectRef<NiNode> root = new NiNode;
    DistanceFadeRegister fade;
    std::vector<NiVec3> places;
    for (int i = 0; i < count; ++i) {
        const NiVec3 vertices[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        const std::uint16_t triangle[3] = {0, 1, 2};
        NiTriShape* shape = CreateTriShape(3, vertices, nullptr, nullptr, nullptr, 1, triangle);
        shape->SetTranslation(200.0f * (i % side), 200.0f * (i / side), 0.0f);
        root->AddChild(shape);
        places.push_back(shape->m_localTranslate);
        fade.Register(shape, 2000.0f, 4000.0f);
    }
    root->RunUpdate(0.0f, false);
    std::vector<std::uint8_t> plain(places.size());
    // Each side walks the same path, a step a frame.
    const auto Step = [side](float& walk) {
        const NiVec3 viewer(walk, walk, 0.0f);
        walk = std::fmod(walk + 48.0f, 200.0f * side);
        return viewer;
    };
    float fadeWalk = 0.0f;
    float plainWalk = 0.0f;
    fade.Update(Step(fadeWalk));
    const std::uint64_t before = AllocationCount();
    fade.Update(Step(fadeWalk));
    const std::uint64_t allocations = AllocationCount() - before;
    fadeWalk = 0.0f;
    RunPairedRounds<ThreadCpuClock>(
        state, [&] { fade.Update(Step(fadeWalk)); },
        [&] {
            const NiVec3 viewer = Step(plainWalk);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const float dx = viewer.x - places[i].x;
                const float dy = viewer.y - places[i].y;
                const float t = std::clamp(1.0f - (std::sqrt(dx * dx + dy * dy) - 2000.0f) / 2000.0f, 0.0f, 1.0f);
                plain[i] = static_cast<std::uint8_t>(t * 255.0f);
            }
            benchmark::DoNotOptimize(plain.data());
        });
    state.counters["ns_per_geometry"] = 1e6 * state.counters["ours_ms"] / count;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations);
}

}  // namespace

BENCHMARK(FadeUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
