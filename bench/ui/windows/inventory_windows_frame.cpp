// The inventory windows' share of a frame at 1024 x 768 on the headless
// OpenGL device (Mesa llvmpipe): the character panel on its inventory page
// with a full backpack page, the three quick bars with every slot of their
// shown page filled, and the tooltip of a quick bar slot under the pointer
// (the pointer reported every frame, as the world frame does), beside the
// same frames with those windows hidden; timed over a fixed number of
// frames and reported as median, p99 and worst, with the allocations of a
// steady frame.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "bench/support/headless_demo.h"
#include "game/render/setup/render_setup.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/window_registry.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrames = 600;
constexpr int kWarmFrames = 30;
constexpr int kBarY[kQuickbars] = {720, 680, 640};
constexpr int kBarX = 520;
constexpr int kFirstSlotX = kBarX + 40 + 17;

// 70 backpack records with names and item ids.
std::array<std::uint8_t, StatsWindow::kBackpackRecords * kItemRecordSize> Backpack() {
    std::array<std::uint8_t, StatsWindow::kBackpackRecords * kItemRecordSize> records{};
    for (int i = 0; i < StatsWindow::kBackpackRecords; ++i) {
        std::uint8_t* record = records.data() + i * kItemRecordSize;
        std::snprintf(reinterpret_cast<char*>(record), kItemNameSize, "Bread %d", i);
        const std::int32_t id = 100 + i;
        std::memcpy(record + kItemId, &id, sizeof id);
    }
    return records;
}

void InventoryWindowsFrame(benchmark::State& state) {
    if (!StartHeadlessDemo(state, "ui/uimain.xml", "inventory_windows_frame", kWidth, kHeight)) return;
    RegisterGameWindows();
    InterfaceCreateParams params;
    params.camera = Rendering().activeCamera;
    InterfaceManager manager(params);
    for (UILayer* layer : manager.GetZOrder()) layer->SetVisible(false);
    auto* panel = dynamic_cast<StatsWindow*>(manager.GetWindowByIndex(kWindowStats));
    if (panel == nullptr || manager.GetQuickbar(0) == nullptr) {
        state.SkipWithError("no character panel or quick bar");
        return;
    }
    const bool shown = state.range(0) != 0;
    const auto backpack = Backpack();
    panel->SetBackpackRecords(backpack.data());
    manager.SetSelectMode(shown ? StatsWindow::kPageInventory : StatsWindow::kPageNone);
    panel->SetPage(shown ? StatsWindow::kPageInventory : StatsWindow::kPageNone);
    for (int bar = 0; bar < kQuickbars; ++bar) {
        ManagedQuickbar& quickbar = *manager.GetQuickbar(bar);
        for (int slot = 0; slot < ManagedQuickbar::kSlotsPerPage; ++slot)
            manager.SetQuickbarSlot(slot, bar, InterfaceManager::kDragKindItem, 40 + slot, false, nullptr, 0);
        quickbar.SetEnabled(shown ? 1 : 0);
        if (UILayer* layer = manager.GetLayer(kQuickbarIndices[bar])) {
            layer->SetPosition(kBarX, kBarY[bar]);
            layer->SetVisible(shown);
        }
    }
    auto frame = [&](int number) {
        manager.OnMouseMove(kFirstSlotX + 34 * (number / 120 % 10), kBarY[0] + 18, 0);
        manager.Update(1.0f / 60.0f);
        manager.Draw();
        glFinish();
    };
    for (int i = 0; i < kWarmFrames; ++i) frame(i);
    TimeFrames(state, kFrames, frame);
}
// Argument 0 leaves the windows hidden: the frame without them, for their
// share.
BENCHMARK(InventoryWindowsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
