// The water's per-frame work on the headless renderer: the river manager's
// frame (its update and the zone slot's update) with a lake, a river, a
// lava pool and a shallow shelf in the reflective mode, timed over a fixed
// number of frames with the median, 99th percentile and worst frame and the
// allocations of a steady frame, and in paired rounds beside a plain loop
// that scrolls the same bodies' vertices; and one step of the water
// simulation on a 256 x 256 target beside a plain loop that runs the same
// neighbour step on the CPU.
// The manager's frame runs with the bodies alone (argument 0) and as in the
// world (1): the slot's nodes under the zone's roots with fog and a light,
// an object standing in the lake with its wake, and lava effects coming and
// going by the viewer. A frame that spawns a lava effect copies its model and
// one that releases an effect takes the copy apart; the others are the
// steady frames (allocs_per_steady_frame).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/start/ni_engine_start.h"
#include "game/environment/water/river_manager.h"
#include "game/environment/water/water_controller.h"
#include "game/environment/water/water_shader.h"
#include "game/render/setup/render_setup.h"
#include "util/stream/memory_stream.h"

namespace {

constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSide = 256;
// The screen the headless device offers.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kZoneSlot = 0;

const char kRivers[] =
    "[river00]\ntype=lake\nheight=6560\nbankpoints=2\nleft00=0,0\nright00=0,256\nleft01=256,0\nright01=256,256\n"
    "[river01]\ntype=river\nheight=8300\nflow=120\nbankpoints=4\nleft00=108,139\nright00=108,133\n"
    "left01=128,138\nright01=128,131\nleft02=148,140\nright02=148,133\nleft03=166,139\nright03=166,133\n"
    "[river02]\ntype=lava\nheight=8900\nflow=25\nbankpoints=2\nleft00=133,120\nright00=138,120\n"
    "left01=133,125\nright01=138,125\n"
    "[river03]\ntype=lake\nheight=8300\nbankpoints=2\nleft00=128,129\nright00=128,131\nleft01=134,129\n"
    "right01=134,131\n";

// The engine, the headless renderer and the water shaders' programs, once
// for the program.
bool StartRenderer() {
    static const bool started = [] {
        NiStartEngine();
        if (InitRender(kScreenWidth, kScreenHeight, 0) == 0) return false;
        NiD3DProgramFactory::SetProgramDirectory(GAME_SOURCE_DIR "/tools/content/shaders");
        return true;
    }();
    return started;
}

std::uint32_t AdvancingTicks() {
    static std::uint32_t now = 1;
    return now += 100;
}

// The demo zone's four bodies in a reflective manager.
class Waters {
public:
    // Made after the renderer has started (StartRenderer).
    Waters() : manager_(StartRenderer() ? Rendering().renderer.Get() : nullptr) {
        manager_.SetShadersEnabled(true);
        ok_ = manager_.Initialize(kSide, kSide, Reflective) == kWaterOk;
        MemoryStream stream;
        stream.InitCopy(kRivers, static_cast<std::int32_t>(sizeof(kRivers) - 1));
        ok_ = ok_ && manager_.ReadRivers(kZoneSlot, stream, 0.0f, 0.0f) && manager_.BodyCount() == 4;
    }
    // False, with the benchmark's error set, when there is nothing to time.
    bool Ready(benchmark::State& state) const {
        if (!Rendering().renderer) state.SkipWithError("no headless renderer");
        else if (!ok_) state.SkipWithError("the water bodies were not built");
        return Rendering().renderer && ok_;
    }
    // The slot's river and lava nodes hang under the zone's water roots with
    // the world's fog and a light above them, as in the world; an object
    // stands in the lake, reporting its wake every frame.
    void EnterWorld() {
        world_ = new NiNode;
        world_->AddProperty(new NiFogProperty);
        world_->AddEffect(light_);
        for (NiNode* node : {manager_.RiverNode(kZoneSlot), manager_.LavaNode(kZoneSlot)}) {
            ObjectRef<NiNode> root = new NiNode;
            world_->AddChild(root);
            root->AddChild(node);
        }
        world_->RunUpdate(0.0f, true);
        world_->RefreshPropertyState();
        world_->RefreshEffectState();
        wader_ = true;
        ObjectRef<NiNode> effect = new NiNode;
        effect->AddChild(new NiNode);
        manager_.AddLavaEffectModel(effect);
        manager_.SetLavaEffectLifetime(3.967f);
        manager_.SetViewerPosition(135.0f * 256.0f, 122.0f * 256.0f);
    }

    void Frame() {
        clock_ += kFrameSeconds;
        if (wader_) manager_.SetObjectWake(kWaderId, kWaderPoint);
        manager_.Update(clock_);
        manager_.UpdateZone(clock_, kZoneSlot);
    }
    // A frame whose allocations are counted: a frame in which a lava effect
    // is spawned (its model copied) or released (the copy taken apart) is
    // not a steady one.
    void CountedFrame() {
        const std::size_t effects = manager_.LavaEffects().size();
        const std::uint64_t before = AllocationCount();
        Frame();
        const std::uint64_t made = AllocationCount() - before;
        // A spawned effect is appended with the frame's time.
        const bool spawned = !manager_.LavaEffects().empty() && manager_.LavaEffects().back().time == clock_;
        const bool released = manager_.LavaEffects().size() < effects;
        allocations_ += made;
        ++frames_;
        if (!spawned && !released) {
            steadyAllocations_ += made;
            ++steadyFrames_;
        }
    }
    void ReportAllocations(benchmark::State& state) const {
        const auto per = [](std::uint64_t count, std::int64_t frames) {
            return static_cast<double>(count) / static_cast<double>(std::max<std::int64_t>(frames, 1));
        };
        state.counters["allocs_per_frame"] = per(allocations_, frames_);
        state.counters["allocs_per_steady_frame"] = per(steadyAllocations_, steadyFrames_);
        state.counters["effect_frames"] = static_cast<double>(frames_ - steadyFrames_);
        state.counters["wakes"] = static_cast<double>(manager_.WakeCount());
        state.counters["lava_effects"] = static_cast<double>(manager_.LavaEffects().size());
    }
    // The bodies' vertex counts, for the plain loop.
    std::vector<std::size_t> VertexCounts() const {
        std::vector<std::size_t> counts;
        for (int i = 0; i < manager_.BodyCount(); ++i) {
            const NiGeometry* geometry = manager_.Body(i).geometry;
            counts.push_back(geometry != nullptr ? geometry->GetModelData()->GetVertexCount() : 0);
        }
        return counts;
    }

private:
    static constexpr int kWaderId = 5;
    // In the lake, 32 above its surface (up is -z).
    static constexpr NiVec3 kWaderPoint{20.0f * 256.0f, 20.0f * 256.0f, -6560.0f - 32.0f};

    RiverManager manager_;
    ObjectRef<NiNode> world_;
    ObjectRef<NiPointLight> light_ = new NiPointLight;
    bool wader_ = false;
    std::uint64_t allocations_ = 0, steadyAllocations_ = 0;
    std::int64_t frames_ = 0, steadyFrames_ = 0;
    float clock_ = 0.0f;
    bool ok_ = false;
};

void RiverManagerFrame(benchmark::State& state) {
    Waters waters;
    if (!waters.Ready(state)) return;
    if (state.range(0) != 0) waters.EnterWorld();
    // Past the first frames and, with a wader, past the wake's first life.
    for (int i = 0; i < 300; ++i) waters.Frame();
    TimeFrames(state, kFrames, [&](int) {
        waters.CountedFrame();
        glFinish();
    });
    waters.ReportAllocations(state);
}

// The texture scroll of every body's vertices by its flow, on plain arrays.
struct PlainScroll {
    std::vector<std::vector<float>> coordinates;
    explicit PlainScroll(const std::vector<std::size_t>& counts) {
        for (std::size_t count : counts) coordinates.emplace_back(2 * count, 0.0f);
    }
    void Step(float dt) {
        float flow = 25.0f;
        for (std::vector<float>& body : coordinates) {
            for (std::size_t i = 1; i < body.size(); i += 2) body[i] += dt * flow / 256.0f;
            flow += 50.0f;
        }
        benchmark::DoNotOptimize(coordinates.data());
    }
};

void RiverManagerBesidePlainLoop(benchmark::State& state) {
    Waters waters;
    if (!waters.Ready(state)) return;
    PlainScroll plain(waters.VertexCounts());
    if (state.range(0) != 0) waters.EnterWorld();
    for (int i = 0; i < 300; ++i) waters.Frame();
    RunPairedRounds<ThreadCpuClock>(state, [&] { waters.CountedFrame(); }, [&] { plain.Step(kFrameSeconds); });
    waters.ReportAllocations(state);
}

// The simulation's neighbour step on a CPU grid: each cell moves towards the
// mean of its four neighbours and keeps a damped share of its speed.
struct PlainSimulation {
    std::vector<float> height = std::vector<float>(kSide * kSide, 0.5f);
    std::vector<float> speed = std::vector<float>(kSide * kSide, 0.0f);
    void Step() {
        height[(kSide / 2) * kSide + kSide / 2] = 1.0f;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const auto at = [&](int u, int v) {
                    return height[static_cast<std::size_t>(((v + kSide) % kSide) * kSide + (u + kSide) % kSide)];
                };
                const std::size_t i = static_cast<std::size_t>(y * kSide + x);
                const float mean = 0.25f * (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1));
                speed[i] = 0.98f * (speed[i] + 0.5f * (mean - height[i]));
            }
        }
        for (std::size_t i = 0; i < height.size(); ++i) height[i] += speed[i];
        benchmark::DoNotOptimize(height.data());
    }
};

void WaterSimulationStepBesidePlainLoop(benchmark::State& state) {
    if (!StartRenderer()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    WaterController controller(Rendering().renderer);
    if (controller.Initialize(kSide, kSide) != kWaterOk || !controller.Shader()->IsInitialized()) {
        state.SkipWithError("the simulation does not start");
        return;
    }
    controller.SetTickSource(&AdvancingTicks);
    controller.Update();
    PlainSimulation plain;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    const std::uint32_t drawsBefore = controller.DrawCount();
    RunPairedRounds(
        state,
        [&] {
            const std::uint64_t before = AllocationCount();
            controller.Update();
            glFinish();
            allocations += AllocationCount() - before;
            ++frames;
        },
        [&] { plain.Step(); });
    state.counters["steps_drawn"] = static_cast<double>(controller.DrawCount() - drawsBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}

}  // namespace

// 0: the bodies alone; 1: in the world, with an object standing in the lake.
BENCHMARK(RiverManagerFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RiverManagerBesidePlainLoop)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(WaterSimulationStepBesidePlainLoop)->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
