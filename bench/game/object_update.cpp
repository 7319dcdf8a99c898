// The per-frame object update with 100, 500 and 2,000 moving creatures on
// flat terrain, beside a plain loop that only integrates the same headings
// and speeds (no steps, no tests, no floor). Reports the time ratio, the
// frame time and the allocations per steady frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "game/state/player/player_records.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/play/update/object_update.h"

namespace {

constexpr std::int32_t kFrame = 160;  // 16 ms

struct PlainMover {
    float x, y, speed;
    int heading;
};

void ObjectUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    InitGameObjectTable();
    std::vector<PlainMover> plain;
    for (int i = 0; i < count; ++i) {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        if (id == 0) break;
        GameObject& object = GetGameObject(id);
        object.x = 100000.0f + static_cast<float>(i % 50) * 300.0f;
        object.y = 100000.0f + static_cast<float>(i / 50) * 300.0f;
        object.heading = static_cast<std::int16_t>((i * 97) % 4096);
        object.speed = 191.0f;
        object.targetHeading = static_cast<std::int16_t>((object.heading + 2048) % 4096);
        object.stepHeight = 128;
        object.serverId = static_cast<std::uint32_t>(i + 1);
        MarkGameObjectInUse(id);
        plain.push_back({object.x, object.y, object.speed, object.heading});
    }
    PlayerState player;
    UpdateGameObjects(player, kFrame);  // the first frame settles every creature on the floor

    std::uint64_t frames = 0;
    std::uint64_t allocations = 0;
    RunPairedRounds(
        state,
        [&] {
            const std::uint64_t before = AllocationCount();
            UpdateGameObjects(player, kFrame);
            allocations += AllocationCount() - before;
            ++frames;
        },
        [&] {
            for (PlainMover& mover : plain) {
                const float angle = static_cast<float>(mover.heading) * (2.0f * 3.14159265f / 4096.0f);
                const float distance = mover.speed * static_cast<float>(kFrame) * 0.0001f;
                mover.x -= distance * std::sin(angle);
                mover.y += distance * std::cos(angle);
            }
            benchmark::DoNotOptimize(plain.data());
        });
    state.counters["creatures"] = static_cast<double>(plain.size());
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    FreeGameObjectTable();
}

}  // namespace

BENCHMARK(ObjectUpdate)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
