// The chat window's share of a frame at 1024 x 768 on the headless OpenGL
// device (Mesa llvmpipe) with both of its buffers full (2,500 lines each):
// the window's controls updated and drawn, with a new chat and system line
// every tenth frame, beside the same frames with the window hidden; timed over a fixed number of frames and reported as
// median, p99 and worst, with the allocations of a steady frame (goal 0).
// cpu_median_ms is the median frame by the main thread's CPU time, which a
// busy machine stretches far less than the wall clock; run on one core (or
// with LP_NUM_THREADS=0) the rasteriser works on the main thread and counts.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "bench/support/headless_demo.h"
#include "bench/support/paired_rounds.h"
#include "game/render/setup/render_setup.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/chat/chat_window.h"
#include "ui/windows/window_registry.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrames = 600;
constexpr int kWarmFrames = 30;
constexpr int kNewLineEvery = 10;

void ChatWindowFrameFullBuffers(benchmark::State& state) {
    if (!StartHeadlessDemo(state, "ui/uimain.xml", "chat_window_frame", kWidth, kHeight)) return;
    RegisterGameWindows();
    InterfaceCreateParams params;
    params.camera = Rendering().activeCamera;
    InterfaceManager manager(params);
    for (UILayer* layer : manager.GetZOrder()) layer->SetVisible(false);
    auto* window = dynamic_cast<ChatWindow*>(manager.GetTemplateWindow(kWindowChat));
    if (window == nullptr) {
        state.SkipWithError("no chat window");
        return;
    }
    // Argument 0 leaves the chat window hidden: the frame without it, for
    // its share.
    manager.ShowWindow(kWindowChat, state.range(0) != 0);
    ChatLineBuffer* chat = manager.GetDataStore()->FindChatBuffer("chat");
    ChatLineBuffer* system = manager.GetDataStore()->FindChatBuffer("system");
    // Texts made once, so that the frame's own allocations are counted.
    std::string texts[16];
    for (int i = 0; i < 16; ++i)
        texts[i] = "[Guild] Rowan: line " + std::to_string(i) + " of the evening's talk about the river crossing";
    for (int i = 0; i < ChatLineBuffer::kCapacity; ++i) {
        chat->AddLine(texts[i % 16].c_str(), 90.0f, 1 + i % 12);
        system->AddLine(texts[(i + 5) % 16].c_str(), 90.0f, 16 + i % 8);
    }
    // By frame number: the last run of the frames stays, as TimeFrames keeps.
    std::vector<double> cpuTimes(kFrames);
    auto frame = [&](int number) {
        const auto start = ThreadCpuClock::now();
        if (number % kNewLineEvery == 0) {
            chat->AddLine(texts[number % 16].c_str(), 90.0f, 1);
            system->AddLine(texts[(number + 3) % 16].c_str(), 90.0f, 17);
        }
        manager.Update(1.0f / 60.0f);
        manager.Draw();
        glFinish();
        cpuTimes[number] = std::chrono::duration<double, std::milli>(ThreadCpuClock::now() - start).count();
    };
    for (int i = 0; i < kWarmFrames; ++i) frame(i);
    TimeFrames(state, kFrames, frame);
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["cpu_median_ms"] = cpuTimes[cpuTimes.size() / 2];
}
BENCHMARK(ChatWindowFrameFullBuffers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
