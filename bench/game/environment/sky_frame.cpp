// The sky's per-frame work: one sky's update when nothing changes (the time
// of day stands still) and with a full recolour every frame (the time runs
// and the fade weight changes), timed over a fixed number of frames with the
// median, 99th percentile and worst frame and the allocations of a steady
// frame; and rain and snow at the largest counts a sky file allows, in
// paired rounds beside a plain loop that moves and colours the same
// particles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/start/ni_engine_start.h"
#include "game/environment/sky/sky_manager.h"
#include "game/environment/weather/precipitation.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

namespace {

constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;

std::string SkyText() {
    std::string text =
        "[main]\ncloud_top_speed=6\ncloud_bot_speed=10\ncloud_top_tile=2\ncloud_bot_tile=3\n"
        "star_texture=a.tga\nstar_texture01=b.tga\nmax_stars=600\nstar_distance=900\nstar_scale=6\n"
        "sun_texture=s.tga\nsun_scale=40\nsunflare_scale=100\nsunglow_scale=120\nsun_distance=800\n"
        "moon_texture=m.tga\nmoon_scale=30\nmoonglow_scale=80\nmoon_distance=780\n";
    const char* phases[] = {"dawn", "day", "dusk", "night"};
    for (const char* section : {"canopy_color_clear", "cloud_color_clear", "canopy_color_stormy", "cloud_color_stormy"}) {
        text += std::string("[") + section + "]\n";
        for (const char* p : phases) {
            text += std::string(p) + "_zenith=40,80,200,255\n" + p + "_nadir=10,10,10,255\n";
            for (int k = 1; k <= 4; ++k) {
                text += std::string(p) + "_east" + std::to_string(k) + "=200,150," + std::to_string(50 * k) + ",255\n";
                text += std::string(p) + "_west" + std::to_string(k) + "=60,90," + std::to_string(40 * k) + ",255\n";
            }
        }
        if (std::string(section) == "cloud_color_clear") text += "[lights_and_fog_clear]\nday_distance_fog=200,200,255\n";
    }
    return text + "[lights_and_fog_stormy]\n[rain]\nmax_drops=1500\n[snow]\nmax_flakes=1800\n";
}

// kFrames sky updates per iteration; the time of day runs at `rate` game
// seconds per frame and the fade weight swings when `fading`.
void SkyFrames(benchmark::State& state, float rate, bool fading) {
    NiStartEngine();
    const std::string text = SkyText();
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    IniReader reader(stream);
    SkyManager sky(&reader, true);
    sky.SetFadeWeight(1.0f);
    float clock = 1.0f;
    float timeOfDay = 12.0f * 3600.0f;
    // Warm up: the first updates apply the colours and settle the weather.
    for (int i = 0; i < 10; ++i) sky.Update(clock += kFrameSeconds, timeOfDay, 0.0f);
    int frame = 0;
    TimeFrames(state, kFrames, [&](int) {
        timeOfDay = std::fmod(timeOfDay + rate, 86400.0f);
        if (fading) sky.SetFadeWeight(0.5f + 0.5f * std::sin(static_cast<float>(frame++) * 0.05f));
        sky.Update(clock += kFrameSeconds, timeOfDay, 0.0f);
    });
}

void SkyUpdateUnchanged(benchmark::State& state) { SkyFrames(state, 0.0f, false); }
void SkyUpdateFullRecolour(benchmark::State& state) { SkyFrames(state, 120.0f, true); }

// The same fall, wrap and colouring as the effects, on plain arrays.
struct PlainFall {
    std::vector<NiVec3> positions;
    std::vector<NiRGBA> colours;
    float velocity;
    float floor = -100.0f;
    float ceiling = 400.0f;

    PlainFall(int count, float v) : positions(static_cast<std::size_t>(count)), colours(positions.size()), velocity(v) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            positions[i] = {static_cast<float>(i % 97), static_cast<float>(i % 89), static_cast<float>(i % 500) - 100.0f};
    }
    void Step(float dt, int stride) {
        for (std::size_t i = 0; i < positions.size(); i += static_cast<std::size_t>(stride)) {
            for (int k = 0; k < stride; ++k) positions[i + static_cast<std::size_t>(k)].z -= dt * velocity;
            for (int k = 0; k < stride; ++k) colours[i + static_cast<std::size_t>(k)] = {1.0f, 1.0f, 1.0f, 0.7f};
            if (positions[i].z < floor) {
                const float z = ceiling - (floor - positions[i].z);
                for (int k = 0; k < stride; ++k) positions[i + static_cast<std::size_t>(k)].z = z + 20.0f * static_cast<float>(k);
            }
        }
        benchmark::DoNotOptimize(positions.data());
    }
};

template <typename Effect>
void PrecipitationFrames(benchmark::State& state, const std::string& text, int plainCount, int stride) {
    NiStartEngine();
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    IniReader reader(stream);
    Effect effect(&reader);
    effect.SetDensity(1.0f);
    PlainFall plain(plainCount, 300.0f);
    float clock = 1.0f;
    effect.Update(clock);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    RunPairedRounds(
        state,
        [&] {
            const std::uint64_t before = AllocationCount();
            effect.Update(clock += kFrameSeconds);
            allocations += AllocationCount() - before;
            ++frames;
        },
        [&] { plain.Step(kFrameSeconds, stride); });
    state.counters["particles"] = plainCount / stride;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}

void RainAtMostDrops(benchmark::State& state) {
    PrecipitationFrames<RainEffect>(state,
                                    "[main]\n[rain]\nmax_drops=32767\ndrop_length=20\nvelocity=300\nceiling=400\n"
                                    "floor=-100\ninner_radius=20\nouter_radius=500\nbot_color=255,255,255,180\n",
                                    2 * kMaxRainDrops, 2);
}

void SnowAtMostFlakes(benchmark::State& state) {
    PrecipitationFrames<SnowEffect>(state,
                                    "[main]\n[snow]\nmax_flakes=65535\nvelocity=300\nceiling=400\nfloor=-100\n"
                                    "inner_radius=20\nouter_radius=500\nflake_color=255,255,255,180\n"
                                    "drift_chance=50\ndrift_amount=2\ndrift_period=3\n",
                                    65535, 1);
}

}  // namespace

BENCHMARK(SkyUpdateUnchanged)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(SkyUpdateFullRecolour)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(RainAtMostDrops)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(SnowAtMostFlakes)->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
