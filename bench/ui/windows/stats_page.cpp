#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_counters.h"
#include "bench/support/paired_rounds.h"
#include "ui/windows/character/stats_inventory_layout.h"
#include "ui/windows/character/stats_window.h"

namespace {

constexpr int kFrames = 600;
constexpr int kPagesPerRound = 200;

// The plain reference: the page's cells dropped and made again every frame,
// one allocation a cell, from the same layout.
struct PlainPage {
    std::vector<std::unique_ptr<HotRegion>> regions;

    void Rebuild(int iBackpackPage) {
        regions.clear();
        HotRegion akCells[kInventoryPageCells];
        LayInventoryPageCells(iBackpackPage, akCells);
        for (const HotRegion& kCell : akCells) regions.push_back(std::make_unique<HotRegion>(kCell));
    }
};

// The stats window's inventory page rebuilt as a shown frame does (the
// backpack page turning now and then), then a hit test on a backpack row.
void StatsPageFrames(benchmark::State& state) {
    StatsWindow kWindow(nullptr, nullptr);
    kWindow.SetPage(StatsWindow::kPageInventory);
    kWindow.BuildInventoryPage();
    int iHits = 0;
    TimeFrames(state, kFrames, [&](int iFrame) {
        kWindow.SetBackpackPage((iFrame / 60) % kBackpackPages);
        kWindow.BuildInventoryPage();
        iHits += kWindow.HitTestCell(20, 300) != nullptr ? 1 : 0;
    });
    benchmark::DoNotOptimize(iHits);
}
BENCHMARK(StatsPageFrames)->Unit(benchmark::kMillisecond);

// Ours and the plain reference side by side: each round rebuilds the page
// 200 times.
void StatsPageAgainstPlain(benchmark::State& state) {
    StatsWindow kWindow(nullptr, nullptr);
    kWindow.BuildInventoryPage();
    PlainPage kPlain;
    int iPage = 0;
    std::uint64_t uiOurs = 0, uiPeer = 0, uiRounds = 0;
    RunPairedRounds<ThreadCpuClock>(
        state,
        [&] {
            const std::uint64_t uiBefore = AllocationCount();
            for (int i = 0; i < kPagesPerRound; ++i) kWindow.BuildInventoryPage();
            uiOurs += AllocationCount() - uiBefore;
            benchmark::DoNotOptimize(kWindow.regions.data());
        },
        [&] {
            const std::uint64_t uiBefore = AllocationCount();
            for (int i = 0; i < kPagesPerRound; ++i) kPlain.Rebuild(iPage);
            uiPeer += AllocationCount() - uiBefore;
            benchmark::DoNotOptimize(kPlain.regions.data());
        },
        [&] {
            iPage = (iPage + 1) % kBackpackPages;
            ++uiRounds;
        });
    const double dPages = static_cast<double>(uiRounds) * kPagesPerRound;
    state.counters["allocations_per_page"] = dPages > 0 ? static_cast<double>(uiOurs) / dPages : 0.0;
    state.counters["peer_allocations_per_page"] = dPages > 0 ? static_cast<double>(uiPeer) / dPages : 0.0;
}
BENCHMARK(StatsPageAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
