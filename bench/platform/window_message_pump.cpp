// The message pump beside a plain mutex-and-deque queue of the same messages,
// in paired rounds: posting one message and peeking it out, as every wait loop
// of the client does with socket notifications; and a burst pumped through a
// window procedure.
#include <benchmark/benchmark.h>

#include <deque>
#include <mutex>

#include "bench/support/paired_rounds.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"

namespace {

constexpr int kMessagesPerRound = 1000;

LRESULT CountingProc(HWND, UINT, WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); }

struct BenchWindow {
    HWND window = nullptr;
    BenchWindow() {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = CountingProc;
        windowClass.lpszClassName = "PumpBench";
        RegisterClass(windowClass);
        window = CreateWindowEx(0, "PumpBench", "bench", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr);
    }
    ~BenchWindow() {
        DestroyWindow(window);
        UnregisterClass("PumpBench");
    }
};

// The peer: the least a thread-safe queue of messages does.
class PlainQueue {
public:
    void Post(const MSG& msg) {
        std::lock_guard<std::mutex> guard(lock_);
        messages_.push_back(msg);
    }
    bool Peek(MSG* msg) {
        std::lock_guard<std::mutex> guard(lock_);
        if (messages_.empty()) return false;
        *msg = messages_.front();
        messages_.pop_front();
        return true;
    }

private:
    std::mutex lock_;
    std::deque<MSG> messages_;
};

void BM_PostPeekPaired(benchmark::State& state) {
    BenchWindow bench;
    PlainQueue plain;
    MSG msg;
    RunPairedRounds<ThreadCpuClock>(
        state,
        [&] {
            for (int i = 0; i < kMessagesPerRound; ++i) {
                PostMessage(bench.window, WM_USER + 2, static_cast<WPARAM>(i), 1);
                PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
                benchmark::DoNotOptimize(msg);
            }
        },
        [&] {
            for (int i = 0; i < kMessagesPerRound; ++i) {
                MSG posted{};
                posted.hwnd = bench.window;
                posted.message = WM_USER + 2;
                posted.wParam = static_cast<WPARAM>(i);
                posted.lParam = 1;
                plain.Post(posted);
                plain.Peek(&msg);
                benchmark::DoNotOptimize(msg);
            }
        });
    state.SetItemsProcessed(state.iterations() * kMessagesPerRound);
}
BENCHMARK(BM_PostPeekPaired);

// A burst of socket-like notifications posted and pumped through a window
// procedure.
void BM_PostPeekDispatch(benchmark::State& state) {
    BenchWindow bench;
    const auto burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) PostMessage(bench.window, WM_USER + 2, static_cast<WPARAM>(i), 1);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_PostPeekDispatch)->Arg(1)->Arg(64);

}  // namespace
