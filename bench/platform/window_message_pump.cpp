#include <benchmark/benchmark.h>

#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"

namespace {

LRESULT CountingProc(HWND, UINT, WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); }

// A burst of socket-like notifications posted and pumped through a window
// procedure, as every wait loop of the client does.
void BM_PostPeekDispatch(benchmark::State& state) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = CountingProc;
    windowClass.lpszClassName = "PumpBench";
    RegisterClass(windowClass);
    HWND window = CreateWindowEx(0, "PumpBench", "bench", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr);
    const auto burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) PostMessage(window, WM_USER + 2, static_cast<WPARAM>(i), 1);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
    state.SetItemsProcessed(state.iterations() * burst);
    DestroyWindow(window);
    UnregisterClass("PumpBench");
}
BENCHMARK(BM_PostPeekDispatch)->Arg(1)->Arg(64);

}  // namespace
