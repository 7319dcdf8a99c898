// Frames while a frontier with every keep loads: the demo marchfall region
// of GAME_DEMO_INSTALL (tools/content --out <folder>) entered, the 21
// frontier keeps of the three realms (ids 50-56, 75-81, 100-106) registered
// around the player with 32 wall, tower and gate pieces each, then 150
// frames of the world frame's build turn of the keep list (one keep at the
// most every fifth frame, the nearest first, up to the 19 keep scenes the
// world holds). Reported: median, p99 and worst frame and the allocations of
// a frame, and apart the world entry's forced build of five keeps; the goal
// is no frame over 33 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "engine/start/ni_engine_start.h"
#include "game/state/player/player_session.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/session/zone_entry.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/region_zones.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"

namespace {

constexpr int kFrontierRegion = 4;
constexpr int kFrames = 150;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kCentre = 61.0f * 8192.0f;
constexpr int kKeepNumbers[] = {50, 51, 52, 53, 54, 55, 56, 75, 76, 77, 78, 79, 80, 81, 100, 101, 102, 103, 104, 105, 106};

void RegisterFrontier(KeepList& keeps) {
    int n = 0;
    for (int number : kKeepNumbers) {
        KeepRegistration keep;
        keep.keepId = number;
        keep.x = static_cast<std::int32_t>(kCentre) + (n % 7 - 3) * 1500;
        keep.y = static_cast<std::int32_t>(kCentre) + (n / 7 - 1) * 2500;
        keep.realm = 1 + n / 7;
        keep.level = 1 + n % 10;
        keeps.RegisterKeep(keep);
        for (int index = 0; index < kKeepComponents; ++index) {
            KeepComponentCreation piece;
            piece.keepId = number;
            piece.index = index;
            piece.objectId = 20000 + number * 32 + index;
            piece.pieceKind = index % 3;
            piece.offsetX = static_cast<std::int8_t>(index % 8 - 4);
            piece.offsetY = static_cast<std::int8_t>(index / 8 - 2);
            piece.sizeCode = 2;
            piece.health = 100;
            keeps.HandleKeepComponentCreate(piece);
        }
        ++n;
    }
}

void KeepListFrames(benchmark::State& state) {
    // The keep scenes are built without drawing them: no renderer is needed.
    const char* install = std::getenv("GAME_DEMO_INSTALL");
    if (install == nullptr || !std::filesystem::exists(std::filesystem::path(install) / "marchfall/marchfall.mpk")) {
        state.SkipWithError("GAME_DEMO_INSTALL does not name a demo installation with the frontier");
        return;
    }
    std::filesystem::current_path(install);
    NiStartEngine();
    if (!LoadRegionZones(kFrontierRegion) || !AreFrontierKeepsLoaded() || !WldLoadZone(kFrontierRegion)) {
        state.SkipWithError("the demo frontier does not load");
        return;
    }
    TerrainStreamReport report;
    WldUpdateTerrainZones(kCentre, kCentre, report);
    PlayerMotion motion;
    motion.x = kCentre;
    motion.y = kCentre;
    Session().records.motion = &motion;
    KeepList& keeps = FrontierKeepList();
    std::vector<double> times;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keeps.RemoveAllKeeps();
        RegisterFrontier(keeps);
        times.clear();
        state.ResumeTiming();
        const std::uint64_t before = AllocationCount();
        for (int frame = 0; frame < kFrames; ++frame) {
            const double start = WallMs();
            keeps.BuildPendingKeeps(kFrameSeconds, false);
            times.push_back(WallMs() - start);
        }
        allocations += AllocationCount() - before;
    }
    int built = 0;
    for (int slot = 1; slot < kKeepListSlots; ++slot) built += keeps.Entry(slot).scene != 0;
    // World entry builds up to five keeps at once.
    keeps.RemoveAllKeeps();
    RegisterFrontier(keeps);
    const double entryStart = WallMs();
    keeps.BuildPendingKeeps(0.1f, true);
    state.counters["entry_ms"] = WallMs() - entryStart;
    keeps.RemoveAllKeeps();
    Session().records.motion = nullptr;
    WldDestroyWorld();
    FreeFrontierKeeps();
    ReportFrameTimes(state, times, static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kFrames));
    state.counters["keeps_built"] = built;
}

}  // namespace

BENCHMARK(KeepListFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
