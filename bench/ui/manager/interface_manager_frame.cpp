// The in-game interface's share of a frame at 1024 x 768 on the headless
// OpenGL device (Mesa llvmpipe) with every window of the interface manager
// open: its per-frame update (layers, controls, data-store marks) and its
// draw, timed over a fixed number of frames and reported as median, p99 and
// worst, with the allocations of a steady frame and the mean time of the
// update, of handing the draws to the device (draw_ms) and of waiting for the
// rasteriser to finish (finish_ms), and the draws and triangles a frame
// hands over. The goal is under 2 ms.
// Beside it, paired: a burst of 1,000 data-store writes against a plain map
// update of the same keys.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "bench/support/headless_demo.h"
#include "bench/support/paired_rounds.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/render/setup/render_setup.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/data/interface_values.h"
#include "ui/windows/window_registry.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrames = 600;
constexpr int kWarmFrames = 30;
constexpr int kBurst = 1000;

// The manager over the demo installation with every window open.
class OpenInterface {
public:
    explicit OpenInterface(benchmark::State& state)
    {
        if (!StartHeadlessDemo(state, "ui/uimain.xml", "interface_manager_frame", kWidth, kHeight))
            return;
        RegisterGameWindows();
        InterfaceCreateParams params;
        params.camera = Rendering().activeCamera;
        manager = std::make_unique<InterfaceManager>(params);
        for (UILayer* layer : manager->GetZOrder())
            layer->SetVisible(true);
        for (int bar = 0; bar < kQuickbars; ++bar)
            manager->GetQuickbar(bar)->SetEnabled(1);
        ready = true;
    }

    std::unique_ptr<InterfaceManager> manager;
    bool ready = false;
};

std::unique_ptr<OpenInterface> g_open;

void InterfaceFrameAllWindowsOpen(benchmark::State& state)
{
    if (g_open == nullptr)
        g_open = std::make_unique<OpenInterface>(state);
    if (!g_open->ready) {
        state.SkipWithError("the interface is not open");
        return;
    }
    InterfaceManager& manager = *g_open->manager;
    ProgressValue* hits = manager.GetDataStore()->FindNumber("summary_player_hits");
    double updateMs = 0.0;
    double drawMs = 0.0;
    double finishMs = 0.0;
    auto frame = [&](int number) {
        hits->Set(static_cast<float>(number % 100));
        const double start = WallMs();
        manager.Update(1.0f / 60.0f);
        updateMs += WallMs() - start;
        const double drawStart = WallMs();
        manager.Draw();
        const double finishStart = WallMs();
        glFinish();
        drawMs += finishStart - drawStart;
        finishMs += WallMs() - finishStart;
    };
    for (int i = 0; i < kWarmFrames; ++i)
        frame(i);
    updateMs = 0.0;
    drawMs = 0.0;
    finishMs = 0.0;
    NiDX9Renderer& renderer = *Rendering().renderer;
    renderer.ResetFrameStats();
    TimeFrames(state, kFrames, frame);
    state.counters["layers"] = static_cast<double>(manager.GetZOrder().size());
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["update_ms"] = updateMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["finish_ms"] = finishMs / frames;
    state.counters["draws"] = renderer.GetFrameStats().m_uiDrawCalls / frames;
    state.counters["triangles"] = renderer.GetFrameStats().m_uiPrimitives / frames;
}
BENCHMARK(InterfaceFrameAllWindowsOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 1,000 writes to registered numbers, found by key as the writers do, beside
// a plain ordered map of the same keys and values.
void DataStoreWriteBurst(benchmark::State& state)
{
    InterfaceDataStore store;
    RegisterInterfaceValues(store);
    std::vector<std::string> keys;
    for (int group = 0; group < 8; ++group)
        for (int icon = 0; icon < 30; ++icon)
            keys.push_back("group_" + std::to_string(group) + "icon" + std::to_string(icon));
    while (keys.size() < kBurst)
        keys.push_back(keys[keys.size() % 240]);
    std::map<std::string, float, std::less<>> plain;
    for (const std::string& key : keys)
        plain[key] = -1.0f;
    float value = 0.0f;
    RunPairedRounds(
        state,
        [&] {
            for (const std::string& key : keys)
                store.FindNumber(key)->Set(value += 1.0f);
        },
        [&] {
            for (const std::string& key : keys)
                plain.find(key)->second = (value += 1.0f);
        });
    benchmark::DoNotOptimize(value);
}
BENCHMARK(DataStoreWriteBurst)->Iterations(400);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
