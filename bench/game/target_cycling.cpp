// Cycling the player's enemy target among 250 to 2,000 candidates spread
// around the player, beside a plain scan of the same positions for the
// nearest one at least as far as the last (no table, no filter, no sight
// test). Reports the time ratio, the time of one cycle and how it grows with
// the number of candidates, and the allocations per cycle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"
#include "game/state/relations/object_relations.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kRange = 8000;

struct PlainCandidate {
    float x, y;
};

int PlainNearest(const std::vector<PlainCandidate>& candidates, int after) {
    const int floor = after >= 0 ? static_cast<int>(std::hypot(candidates[after].x, candidates[after].y)) : 0;
    int range = kRange;
    int found = -1;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        if (i == after) continue;
        const int distance = static_cast<int>(std::hypot(candidates[i].x, candidates[i].y));
        if (distance >= floor && distance <= range) {
            range = distance;
            found = i;
        }
    }
    return found;
}

void TargetCycling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    InitGameObjectTable();
    PlayerState player;
    PlayerMotion motion;
    Session().records.state = &player;
    Session().records.motion = &motion;
    Relations().ruleSet = [] { return static_cast<int>(kRuleSetRealms); };
    Relations().playerRealm = [] { return 1; };
    player.ownObjectId = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(player.ownObjectId);
    std::vector<PlainCandidate> plain;
    for (int i = 0; i < count; ++i) {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        if (id == 0) break;
        GameObject& object = GetGameObject(id);
        const float angle = static_cast<float>(i) * 2.399963f;  // golden-angle spiral
        const float radius = 40.0f * std::sqrt(static_cast<float>(i + 1));
        object.x = radius * std::cos(angle);
        object.y = radius * std::sin(angle);
        object.realm = 2;
        object.serverId = static_cast<std::uint32_t>(i + 1);
        MarkGameObjectInUse(id);
        plain.push_back({object.x, object.y});
    }

    std::uint64_t cycles = 0;
    std::uint64_t allocations = 0;
    int plainTarget = -1;
    RunPairedRounds(
        state,
        [&] {
            const std::uint64_t before = AllocationCount();
            CycleTarget(kRange, kTargetEnemy, "No enemy target in range.");
            allocations += AllocationCount() - before;
            ++cycles;
            benchmark::DoNotOptimize(Session().selection.currentTarget);
        },
        [&] {
            plainTarget = PlainNearest(plain, plainTarget);
            benchmark::DoNotOptimize(plainTarget);
        });
    state.counters["candidates"] = static_cast<double>(plain.size());
    state.counters["allocs_per_cycle"] = cycles > 0 ? static_cast<double>(allocations) / static_cast<double>(cycles) : 0.0;
    ResetPlayerSession();
    Relations() = RelationSources{};
    Session().records = PlayerRecords{};
    FreeGameObjectTable();
}

}  // namespace

BENCHMARK(TargetCycling)->Arg(250)->Arg(500)->Arg(1000)->Arg(1998)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
