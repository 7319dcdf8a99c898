// A whole frame of the demo zone at 1024 x 768 on the headless OpenGL device
// (Mesa llvmpipe): the world's per-frame update with the camera, then the
// frame's render. Reported with each side's share: the world update, the
// renderer's own work on the main thread, and the driver (what the device
// still needs until the frame is finished, mostly the rasteriser's threads).
// The goal is 16 ms a frame. Beside it (empty_scene_ms): the same frame's
// render with an empty scene, the floor the device alone costs.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/support/allocation_counter.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/start/ni_engine_start.h"
#include "game/state/player/player_records.h"
#include "game/world/terrain/floor_heights.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_globals.h"
#include "game/render/setup/render_setup.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/session/zone_entry.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/update/world_frame.h"
#include "game/world/update/world_lod.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kDemoRegion = 1;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::int32_t kFrameInterval = 166;  // 0.1 ms: 60 frames a second

double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The demo world entered with the player standing in the middle of the zone.
class DemoWorld {
public:
    explicit DemoWorld(benchmark::State& state) {
        const char* install = std::getenv("GAME_DEMO_INSTALL");
        if (install == nullptr || !std::filesystem::exists(std::filesystem::path(install) / "zones/zones.mpk")) {
            state.SkipWithError("GAME_DEMO_INSTALL does not name a demo installation");
            return;
        }
        std::filesystem::current_path(install);
        const std::string user = (std::filesystem::temp_directory_path() / "world_view_frame").string();
        std::filesystem::create_directories(user);
        SetUserFolders(user.c_str(), user.c_str());
        NiStartEngine();
        if (InitRender(kWidth, kHeight, 0) == 0) {
            state.SkipWithError("no headless renderer");
            return;
        }
        Player().motion = &motion_;
        Player().state = &playerState_;
        if (!LoadRegionZones(kDemoRegion) || !WldLoadZone(kDemoRegion)) {
            state.SkipWithError("the demo zone does not load");
            return;
        }
        const ZoneSlot* zone = GetZoneSlot(0);
        motion_.x = zone->originX + 4 * 8192.0f;
        motion_.y = zone->originY + 4 * 8192.0f;
        motion_.z = GetTerrainHeight(motion_.x, motion_.y);
        WldUpdateWorldLOD(-1);
        WldUpdateWorldLOD(kForcedLodPass);
        WorldFrame().frameInterval = kFrameInterval;
        ready_ = true;
    }
    ~DemoWorld() {
        WldDestroyWorld();
        WldDestroyTerrainRoots();
        FreeZoneCells();
        Player().motion = nullptr;
        Player().state = nullptr;
        DestroySceneRoot();
        DestroyRenderer();
    }
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    bool Ready() const { return ready_; }
    // Turns the player a little each frame, so that the view changes.
    void Turn() { motion_.heading = (motion_.heading + 8) % 4096; }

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
    SetCameraScene(gspScene);
    return each;
}

// The benchmark runs several times; the world is entered once and left before
// the program ends.
std::unique_ptr<DemoWorld> g_entered;

void DemoZoneFrame(benchmark::State& state) {
    if (g_entered == nullptr) {
        g_entered = std::make_unique<DemoWorld>(state);
    }
    DemoWorld& world = *g_entered;
    if (!world.Ready()) {
        state.SkipWithError("the demo world is not entered");
        return;
    }
    double update = 0.0;
    double renderer = 0.0;
    double driver = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t objects = 0;
    for (auto _ : state) {
        world.Turn();
        const std::uint64_t allocationsBefore = AllocationCount();
        const double start = ThreadMs();
        WldWorldFrameUpdate();
        const double updated = ThreadMs();
        const double wallBefore = WallMs();
        gspRenderer->ResetFrameStats();
        RenderFrame(kFrameInterval);
        const double rendered = ThreadMs();
        const double wallRendered = WallMs();
        glFinish();
        const double finished = WallMs();
        allocations += AllocationCount() - allocationsBefore;
        objects += gspRenderer->GetFrameStats().m_uiObjectsDrawn;
        update += updated - start;
        renderer += rendered - updated;
        driver += (wallRendered - wallBefore) - (rendered - updated) + (finished - wallRendered);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["empty_scene_ms"] = EmptySceneFrameMs();
    state.counters["update_ms"] = update / frames;
    state.counters["renderer_ms"] = renderer / frames;
    state.counters["driver_ms"] = driver / frames;
    state.counters["objects_drawn"] = static_cast<double>(objects) / frames;
    state.counters["allocations"] = static_cast<double>(allocations) / frames;
}

}  // namespace

BENCHMARK(DemoZoneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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
