// The main thread's cost of each creature a frame, with 100, 500 and 2,000
// creatures in front of the player in the demo zone at 1024 x 768 on the
// headless OpenGL device (Mesa llvmpipe). The creatures arrive as the
// service's creature messages (code 218) through the dispatcher, the demo's
// three monster rows in turn, and get their figures through the figure build
// queue the object update serves (all at once, untimed, rather than one a
// frame); half of them walk in circles, steered by movement messages (code
// 161) every 30 frames as the demo service sends them. A frame is what the client's world loop runs for the
// world: the object update, the world frame update and the frame's render,
// timed by the main thread's CPU clock (the rasteriser's own threads stay
// out), the device's finish untimed.
// Paired rounds: each round runs frames with the creatures, then as many with
// them set aside (their objects out of use, their figures culled), the order
// alternating; larger crowds run fewer frames a side. us_per_creature is the
// median of the rounds' (with - without) / creatures, split into the update
// (messages, object update, world frame update) and the render
// (update_us_per_creature, render_us_per_creature); ratio the median of
// with / without; allocations_per_frame (and _without) the mean heap
// allocations of a frame of each side; draws_per_creature what the creatures
// add to the last frame's draw calls. The object table holds 2,000 slots and
// the figure table 999, so the largest crowd is what they take (creatures,
// figures); the creatures beyond the figure table go without, as in the
// client.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/demo_zone.h"
#include "bench/support/headless_demo.h"
#include "bench/support/paired_rounds.h"
#include "client/dispatch/server_dispatcher.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/play/setup/play_start.h"
#include "game/play/update/object_update.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/tables/figure_maps.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr int kDemoRegion = 1;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::int32_t kFrameInterval = 166;  // 0.1 ms: 60 frames a second
constexpr int kCreatureCreate = 218;
constexpr int kObjectMovement = 161;
// The demo's monster rows (tools/standin_service/demo_world.py).
constexpr int kDemoMonsters[] = {1, 2, 3};
constexpr int kFirstServerId = 1000;
// The crowd stands in rows in front of the player (who faces +y), from this
// far on, this far apart, so that 2,000 stay inside the figure distance.
constexpr int kNearest = 300;
constexpr int kSpacing = 70;
constexpr int kColumns = 50;
constexpr int kWalkSpeed = 40;
constexpr int kWalkRadius = 60;
constexpr int kMovementEvery = 30;  // frames: the service's 500 ms
constexpr int kSettleFrames = 30;
constexpr int kRounds = 8;
// Frames a side of a round: fewer for larger crowds, whose frames are long.
int RoundFrames(int creatures) { return std::max(8, 3000 / std::max(creatures, 1)); }

double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void PutBig16(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

void PutBig32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    PutBig16(bytes, at, value >> 16);
    PutBig16(bytes, at + 2, value & 0xFFFF);
}

void Dispatch(int code, std::vector<std::uint8_t> payload) {
    payload.resize(std::max<std::size_t>(payload.size(), 64));
    DispatchServerMessage(code, payload.data(), static_cast<int>(payload.size()), Session().records.state);
}

// Code 218 as the demo service sends it: a standing creature at a world
// point, named, without a guild.
std::vector<std::uint8_t> CreaturePayload(int serverId, int monster, std::uint32_t x, std::uint32_t y) {
    std::vector<std::uint8_t> payload(28);
    PutBig16(payload, 0, static_cast<unsigned>(serverId));
    PutBig32(payload, 8, x);
    PutBig32(payload, 12, y);
    PutBig16(payload, 18, static_cast<unsigned>(monster));
    const char name[] = "Grey Wolf";
    payload.push_back(sizeof name - 1);
    payload.insert(payload.end(), name, name + sizeof name - 1);
    payload.push_back(0);
    return payload;
}

// Code 161 as the demo service sends it, written into a frame buffer as the
// link's receive buffer holds it: speed, heading, the point within the zone
// and the server id.
void DispatchMovement(int serverId, int speed, int zoneX, int zoneY, int heading, int zone) {
    std::array<std::uint8_t, 64> payload{};
    const auto put16 = [&payload](std::size_t at, int value) {
        payload[at] = static_cast<std::uint8_t>(value >> 8);
        payload[at + 1] = static_cast<std::uint8_t>(value);
    };
    put16(0, speed);
    put16(2, heading);
    put16(4, zoneX);
    put16(8, zoneY);
    put16(16, serverId);
    payload[20] = 100;
    payload[22] = static_cast<std::uint8_t>(zone);
    DispatchServerMessage(kObjectMovement, payload.data(), 24, Session().records.state);
}

// A frame's main-thread milliseconds: the messages, object update and world
// frame update, then the render.
struct FrameSplit {
    double update = 0.0;
    double render = 0.0;
};

// The demo world entered as the client enters it, the player standing in the
// middle of the zone, the game data loaded as the client loads it.
class DemoWorld {
public:
    explicit DemoWorld(benchmark::State& state) {
        if (!StartHeadlessDemo(state, "zones/zones.mpk", "creature_frame", kWidth, kHeight) ||
            !LoadDemoFigureData(state))
            return;
        LoadFig3MapAndParts();
        LoadFig3Tables();
        InitGameObjectTable();
        Client().run.gameState = kStateWorld;
        if (!EnterDemoZone(state, kDemoRegion, motion_, player_)) return;
        const ZoneSlot* zone = GetZoneSlot(0);
        originX_ = zone->originX;
        originY_ = zone->originY;
        WorldFrame().frameInterval = kFrameInterval;
        ready_ = true;
    }
    ~DemoWorld() {
        FreeGameObjectTable();
        LeaveDemoZone();
    }
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    bool Ready() const { return ready_; }
    PlayerState& Player() { return player_; }

    // The creatures' home points: rows in front of the player.
    void Populate(int count) {
        homes_.clear();
        for (int i = 0; i < count; ++i) {
            const int column = i % kColumns;
            const int row = i / kColumns;
            const float x = motion_.x + static_cast<float>((column - kColumns / 2) * kSpacing);
            const float y = motion_.y + static_cast<float>(kNearest + row * kSpacing);
            Dispatch(kCreatureCreate, CreaturePayload(kFirstServerId + i, kDemoMonsters[i % 3],
                                                      static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
            const int id = FindNonPlayerObject(kFirstServerId + i);
            if (id <= 0) break;
            homes_.push_back({x, y, id});
        }
    }

    int Creatures() const { return static_cast<int>(homes_.size()); }

    // Every odd creature walks a circle about its home point, as the demo
    // service walks its creatures.
    void SteerWalkers(int tick) {
        for (int i = 1; i < Creatures(); i += 2) {
            const float angle = static_cast<float>(tick) / 8.0f + static_cast<float>(i) * 2.1f;
            const float x = homes_[static_cast<std::size_t>(i)].x + kWalkRadius * std::cos(angle);
            const float y = homes_[static_cast<std::size_t>(i)].y + kWalkRadius * std::sin(angle);
            const float turn = std::fmod(angle + 1.5707964f, 6.2831855f) / 6.2831855f;
            const int heading = static_cast<int>(turn * 4096.0f) & 0xFFF;
            DispatchMovement(kFirstServerId + i, kWalkSpeed, static_cast<int>(x - originX_), static_cast<int>(y - originY_),
                             heading, kDemoRegion);
        }
    }

    // One frame of the client's world loop; its main-thread milliseconds.
    FrameSplit Frame() {
        Rendering().renderer->ResetFrameStats();
        const double start = ThreadMs();
        if (frame_ % kMovementEvery == 0 && !aside_) SteerWalkers(frame_ / kMovementEvery);
        ++frame_;
        UpdateGameObjects(player_, kFrameInterval);
        WorldFrame().frameInterval = kFrameInterval;
        WldWorldFrameUpdate();
        const double updated = ThreadMs();
        RenderFrame(kFrameInterval);
        const FrameSplit spent{updated - start, ThreadMs() - updated};
        glFinish();
        return spent;
    }

    // Every creature's figure built as the object update builds the nearest
    // queued one a frame, all at once, then frames until they settle.
    void BuildFigures() {
        for (const Home& home : homes_) {
            QueueFigureBuild(home.id);
            BuildQueuedFigure();
        }
        for (int settle = 0; settle < kSettleFrames; ++settle) Frame();
    }

    int FiguresBuilt() const {
        int built = 0;
        for (const Home& home : homes_) built += GetGameObject(home.id).figureId != 0 ? 1 : 0;
        return built;
    }

    // Takes the creatures out of the world's frame or brings them back: their
    // objects out of use and their figures culled.
    void SetCreaturesAside(bool aside) {
        aside_ = aside;
        for (const Home& home : homes_) {
            if (aside)
                TakeGameObjectOutOfUse(home.id);
            else
                MarkGameObjectInUse(home.id);
            const GameObject& object = GetGameObject(home.id);
            if (object.figureId != 0) GetFigureRoot(object.figureId)->SetAppCulled(aside);
        }
    }

    void RemoveCreatures() {
        for (const Home& home : homes_) RemoveGameObject(home.id);
        homes_.clear();
    }

private:
    struct Home {
        float x, y;
        int id;
    };
    PlayerMotion motion_;
    PlayerState player_;
    std::vector<Home> homes_;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    int frame_ = 0;
    bool aside_ = false;
    bool ready_ = false;
};

std::unique_ptr<DemoWorld> g_world;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void CreatureFrame(benchmark::State& state) {
    if (g_world == nullptr) g_world = std::make_unique<DemoWorld>(state);
    DemoWorld& world = *g_world;
    if (!world.Ready()) {
        state.SkipWithError("the demo world is not entered");
        return;
    }
    world.Populate(static_cast<int>(state.range(0)));
    world.BuildFigures();
    const int creatures = world.Creatures();
    const int frames = RoundFrames(creatures);
    double draws[2] = {}, allocations[2] = {};
    auto rounds = [&](bool aside) {
        world.SetCreaturesAside(aside);
        FrameSplit spent;
        const std::uint64_t allocationsBefore = AllocationCount();
        for (int frame = 0; frame < frames; ++frame) {
            const FrameSplit split = world.Frame();
            spent.update += split.update / frames;
            spent.render += split.render / frames;
        }
        allocations[aside ? 1 : 0] += static_cast<double>(AllocationCount() - allocationsBefore);
        const NiDX9Renderer::FrameStats& stats = Rendering().renderer->GetFrameStats();
        draws[aside ? 1 : 0] = stats.m_uiDrawCalls;
        world.SetCreaturesAside(false);
        return spent;
    };
    // One untimed round of each side first: the driver builds its programs
    // for what the creatures' draws need at their first frames, which a
    // timed round would otherwise pay for in some runs and not in others.
    rounds(false);
    rounds(true);
    std::fill(std::begin(allocations), std::end(allocations), 0.0);
    std::vector<double> with, without, perCreature, updatePerCreature, renderPerCreature, ratios;
    bool withFirst = true;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            FrameSplit withSplit, withoutSplit;
            if (withFirst) {
                withSplit = rounds(false);
                withoutSplit = rounds(true);
            } else {
                withoutSplit = rounds(true);
                withSplit = rounds(false);
            }
            withFirst = !withFirst;
            const double withMs = withSplit.update + withSplit.render;
            const double withoutMs = withoutSplit.update + withoutSplit.render;
            updatePerCreature.push_back((withSplit.update - withoutSplit.update) * 1000.0 / creatures);
            renderPerCreature.push_back((withSplit.render - withoutSplit.render) * 1000.0 / creatures);
            with.push_back(withMs);
            without.push_back(withoutMs);
            perCreature.push_back((withMs - withoutMs) * 1000.0 / creatures);
            ratios.push_back(withMs / withoutMs);
        }
    }
    state.counters["creatures"] = creatures;
    state.counters["figures"] = world.FiguresBuilt();
    state.counters["us_per_creature"] = Median(perCreature);
    state.counters["update_us_per_creature"] = Median(updatePerCreature);
    state.counters["render_us_per_creature"] = Median(renderPerCreature);
    state.counters["with_ms"] = Median(with);
    state.counters["without_ms"] = Median(without);
    state.counters["ratio"] = Median(ratios);
    const double framesRun = static_cast<double>(with.size()) * frames;
    state.counters["allocations_per_frame"] = allocations[0] / framesRun;
    state.counters["allocations_per_frame_without"] = allocations[1] / framesRun;
    state.counters["draws_per_creature"] = (draws[0] - draws[1]) / creatures;
    world.RemoveCreatures();
}

}  // namespace

BENCHMARK(CreatureFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_world.reset();
    // As in the world-frame benchmark: the renderer's pass pools are
    // process-wide statics whose destruction order at exit is not fixed.
    std::fflush(nullptr);
    std::_Exit(0);
}
