// One frame of the distance fade register with N faded geometries spread
// over a square as the player walks across it, beside a plain loop that
// computes the same distances and alpha bytes into an array: the time per
// frame, per geometry, the ratio, and the allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/support/allocation_counter.h"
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
    double fadeSeconds = 0.0;
    double plainSeconds = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    float walk = 0.0f;
    for (auto _ : state) {
        const NiVec3 viewer(walk, walk, 0.0f);
        walk = std::fmod(walk + 48.0f, 200.0f * side);
        const std::uint64_t before = AllocationCount();
        auto start = std::chrono::steady_clock::now();
        fade.Update(viewer);
        fadeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += AllocationCount() - before;
        start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < places.size(); ++i) {
            const float dx = viewer.x - places[i].x;
            const float dy = viewer.y - places[i].y;
            const float t = std::clamp(1.0f - (std::sqrt(dx * dx + dy * dy) - 2000.0f) / 2000.0f, 0.0f, 1.0f);
            plain[i] = static_cast<std::uint8_t>(t * 255.0f);
        }
        benchmark::DoNotOptimize(plain.data());
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["frame_us"] = 1e6 * fadeSeconds / static_cast<double>(frames);
    state.counters["ns_per_geometry"] = 1e9 * fadeSeconds / static_cast<double>(frames) / count;
    state.counters["ratio_to_plain"] = fadeSeconds / plainSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(FadeUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
