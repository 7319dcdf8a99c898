// Every frame of two whole turns of the view in the demo zone at 1024 x 768
// on the headless OpenGL device (Mesa llvmpipe): the world's per-frame
// update with the camera, then the frame's render, finished. A fixed count of
// frames, reported as the median, 90th and 99th percentile and worst frame
// and the share of frames over 16 ms (the goal: 99th percentile under 16 ms,
// no frame over 25 ms), with the mean split into the world update, the
// renderer's own work on the main thread and the driver (what the device
// still needs until the frame is finished, mostly the rasteriser's threads).
// The slowest frames are listed on the error stream with their split.
// Beside it (empty_scene_ms): the same frame's render with an empty scene,
// the floor the device alone costs.
// DemoZoneWaterShare: the same turning frames in paired rounds with the
// zone's water (rivers, lakes, lava) drawn and hidden, the rounds' order
// alternating; the share the water adds is the median of the rounds' ratios
// of median frames (the goal: at most 30 %), by the wall clock and, since
// the wall clock counts the waits of a loaded machine, by the main thread's
// CPU time (cpu_ratio; with LP_NUM_THREADS=0 the rasteriser runs on it too)
// and the whole process's CPU time (process_ratio, the rasteriser's threads
// included).
//
// The world is entered as the client's zone load enters it, the first look
// around the player's place included (the loading screen's stand-in shows a
// cleared frame after each of its views); none of that is timed. Frame 0 is
// the first frame of the world session, the first one the player sees after
// the loading screen, and counts like every other. Beside the wall-clock
// figures: the worst frame of the main thread alone (world update and
// renderer by the thread's clock), which the other programs on a shared
// machine cannot stretch, and the share of frames over 25 ms.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/demo_zone.h"
#include "bench/support/frame_counters.h"
#include "bench/support/headless_demo.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "game/state/player/player_session.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_setup.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/session/zone_entry.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr int kDemoRegion = 1;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::int32_t kFrameInterval = 166;  // 0.1 ms: 60 frames a second
// The heading turns by this much of its 4096 steps a frame.
constexpr int kTurnStep = 8;
constexpr int kFramesPerTurn = 4096 / kTurnStep;
constexpr int kTurns = 2;
constexpr double kFrameBudgetMs = 16.0;
constexpr double kFrameLimitMs = 25.0;
constexpr int kSlowestListed = 12;

double ClockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ThreadMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
double ProcessMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

// The demo world entered with the player standing in the middle of the zone.
class DemoWorld {
public:
    explicit DemoWorld(benchmark::State& state) {
        if (!StartHeadlessDemo(state, "zones/zones.mpk", "world_view_frame", kWidth, kHeight) ||
            !EnterDemoZone(state, kDemoRegion, motion_, playerState_))
            return;
        WorldFrame().frameInterval = kFrameInterval;
        ready_ = true;
    }
    ~DemoWorld() { LeaveDemoZone(); }
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    bool Ready() const { return ready_; }
    // Turns the player a little each frame, so that the view changes.
    void Turn() { motion_.heading = (motion_.heading + kTurnStep) % 4096; }

private:
    PlayerMotion motion_;
    PlayerState playerState_;
    bool ready_ = false;
};

// The same frame's render with an empty scene: what the device alone costs.
double EmptySceneFrameMs() {
    constexpr int kFrames = 200;
    ObjectRef<NiNode> empty = new NiNode;
    SetCameraScene(empty);
    const double start = WallMs();
    for (int i = 0; i < kFrames; ++i) {
        RenderFrame(kFrameInterval);
        glFinish();
    }
    const double each = (WallMs() - start) / kFrames;
    SetCameraScene(Rendering().scene);
    return each;
}

// The benchmark runs several times; the world is entered once and left before
// the program ends.
std::unique_ptr<DemoWorld> g_entered;

// One frame's times in milliseconds: the whole frame by the wall clock, and
// its split.
struct FrameTimes {
    int frame = 0;
    double wall = 0.0;
    double update = 0.0;
    double renderer = 0.0;
    double driver = 0.0;
    double process = 0.0;
    std::uint64_t allocations = 0;
};

double Percentile(const std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

FrameTimes TimeFrame(DemoWorld& world, int frame) {
    FrameTimes times;
    times.frame = frame;
    world.Turn();
    const std::uint64_t allocationsBefore = AllocationCount();
    const double wallStart = WallMs();
    const double processStart = ProcessMs();
    const double start = ThreadMs();
    WldWorldFrameUpdate();
    const double updated = ThreadMs();
    const double wallBefore = WallMs();
    Rendering().renderer->ResetFrameStats();
    RenderFrame(kFrameInterval);
    const double rendered = ThreadMs();
    const double wallRendered = WallMs();
    glFinish();
    const double finished = WallMs();
    times.process = ProcessMs() - processStart;
    times.allocations = AllocationCount() - allocationsBefore;
    times.wall = finished - wallStart;
    times.update = updated - start;
    times.renderer = rendered - updated;
    times.driver = (wallRendered - wallBefore) - (rendered - updated) + (finished - wallRendered);
    return times;
}

void DemoZoneTwoTurns(benchmark::State& state) {
    if (g_entered == nullptr) {
        g_entered = std::make_unique<DemoWorld>(state);
    }
    DemoWorld& world = *g_entered;
    if (!world.Ready()) {
        state.SkipWithError("the demo world is not entered");
        return;
    }
    std::vector<FrameTimes> frames;
    frames.reserve(kTurns * kFramesPerTurn);
    for (auto _ : state) {
        frames.clear();
        for (int frame = 0; frame < kTurns * kFramesPerTurn; ++frame) frames.push_back(TimeFrame(world, frame));
    }
    std::vector<double> walls;
    double mainThreadWorst = 0.0;
    double update = 0.0;
    double renderer = 0.0;
    double driver = 0.0;
    std::uint64_t allocations = 0;
    for (const FrameTimes& times : frames) {
        walls.push_back(times.wall);
        mainThreadWorst = std::max(mainThreadWorst, times.update + times.renderer);
        update += times.update;
        renderer += times.renderer;
        driver += times.driver;
        allocations += times.allocations;
    }
    std::sort(walls.begin(), walls.end());
    const auto count = static_cast<double>(frames.size());
    state.counters["frames"] = count;
    state.counters["median_ms"] = Percentile(walls, 0.5);
    state.counters["p90_ms"] = Percentile(walls, 0.9);
    state.counters["p99_ms"] = Percentile(walls, 0.99);
    state.counters["worst_ms"] = walls.back();
    const auto overShare = [&walls, count](double limit) {
        return 100.0 * static_cast<double>(walls.end() - std::upper_bound(walls.begin(), walls.end(), limit)) / count;
    };
    state.counters["over_16ms_pct"] = overShare(kFrameBudgetMs);
    state.counters["over_25ms_pct"] = overShare(kFrameLimitMs);
    state.counters["main_thread_worst_ms"] = mainThreadWorst;
    state.counters["update_ms"] = update / count;
    state.counters["renderer_ms"] = renderer / count;
    state.counters["driver_ms"] = driver / count;
    state.counters["allocations"] = static_cast<double>(allocations) / count;
    state.counters["empty_scene_ms"] = EmptySceneFrameMs();
    std::vector<FrameTimes> slowest = frames;
    std::sort(slowest.begin(), slowest.end(), [](const FrameTimes& a, const FrameTimes& b) { return a.wall > b.wall; });
    slowest.resize(std::min<std::size_t>(slowest.size(), kSlowestListed));
    std::fprintf(stderr, "slowest frames (ms): frame wall update renderer driver allocations\n");
    for (const FrameTimes& times : slowest)
        std::fprintf(stderr, "  %4d %6.2f %6.2f %6.2f %6.2f %llu\n", times.frame, times.wall, times.update,
                     times.renderer, times.driver, static_cast<unsigned long long>(times.allocations));
}

// Every zone slot's river and lava roots hidden or shown.
void SetWaterShown(bool shown) {
    for (int slot = 0; slot < kZoneNodes; ++slot) {
        for (NiNode* root : {GetRiverNode(slot), GetLavaNode(slot)}) {
            if (root != nullptr) root->SetAppCulled(!shown);
        }
    }
}

// The median frame of a round by the wall clock, the main thread's CPU time
// and the process's CPU time.
struct RoundMedians {
    double wall = 0.0;
    double thread = 0.0;
    double process = 0.0;
};

RoundMedians MedianFrame(DemoWorld& world, int frames) {
    std::vector<double> walls, threads, processes;
    for (int frame = 0; frame < frames; ++frame) {
        const FrameTimes times = TimeFrame(world, frame);
        walls.push_back(times.wall);
        threads.push_back(times.update + times.renderer);
        processes.push_back(times.process);
    }
    for (std::vector<double>* values : {&walls, &threads, &processes}) std::sort(values->begin(), values->end());
    return {Percentile(walls, 0.5), Percentile(threads, 0.5), Percentile(processes, 0.5)};
}

void DemoZoneWaterShare(benchmark::State& state) {
    constexpr int kRounds = 6;
    constexpr int kWarmFrames = 16;
    constexpr int kRoundFrames = kFramesPerTurn / 2;
    if (g_entered == nullptr) g_entered = std::make_unique<DemoWorld>(state);
    DemoWorld& world = *g_entered;
    if (!world.Ready()) {
        state.SkipWithError("the demo world is not entered");
        return;
    }
    std::vector<double> ratios, with, without, cpuRatios, cpuWith, cpuWithout, processRatios;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            RoundMedians median[2] = {};
            for (int i = 0; i < 2; ++i) {
                const bool shown = (round + i) % 2 == 0;
                SetWaterShown(shown);
                MedianFrame(world, kWarmFrames);
                median[shown ? 0 : 1] = MedianFrame(world, kRoundFrames);
            }
            with.push_back(median[0].wall);
            without.push_back(median[1].wall);
            ratios.push_back(median[0].wall / median[1].wall);
            cpuWith.push_back(median[0].thread);
            cpuWithout.push_back(median[1].thread);
            cpuRatios.push_back(median[0].thread / median[1].thread);
            processRatios.push_back(median[0].process / median[1].process);
        }
    }
    SetWaterShown(true);
    for (std::vector<double>* values : {&ratios, &with, &without, &cpuRatios, &cpuWith, &cpuWithout, &processRatios})
        std::sort(values->begin(), values->end());
    state.counters["with_water_ms"] = Percentile(with, 0.5);
    state.counters["without_water_ms"] = Percentile(without, 0.5);
    state.counters["ratio"] = Percentile(ratios, 0.5);
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_max"] = ratios.back();
    state.counters["with_water_cpu_ms"] = Percentile(cpuWith, 0.5);
    state.counters["without_water_cpu_ms"] = Percentile(cpuWithout, 0.5);
    state.counters["cpu_ratio"] = Percentile(cpuRatios, 0.5);
    state.counters["cpu_ratio_min"] = cpuRatios.front();
    state.counters["cpu_ratio_max"] = cpuRatios.back();
    state.counters["process_ratio"] = Percentile(processRatios, 0.5);
}

}  // namespace

BENCHMARK(DemoZoneWaterShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DemoZoneTwoTurns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_entered.reset();
    // The shader pass pools of the renderer are process-wide statics whose
    // destruction order at exit is not fixed; the world and renderer are
    // already released, so the program ends without running them.
    std::fflush(nullptr);
    std::_Exit(0);
}
