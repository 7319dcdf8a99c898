#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"

// A trade-window-sized panel (390 x 256: 4 x 2 columns and rows of cells up
// to 128) whose one coin value changes per frame: the panel's own redraw,
// which hands the renderer only the cells whose pixels changed, against a
// plain loop that copies and re-uploads every cell as a whole-panel refresh
// does.
namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 256;

ObjectRef<UIImageElement> Skin()
{
    ObjectRef<UIImageElement> spSkin = new UIImageElement(NiPixelLayout::LAYOUT_RGBA, kWidth, kHeight);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            spSkin->PixelAt(x, y)[0] = static_cast<uint8_t>(x ^ y);
    return spSkin;
}

// Writes the frame's number into a 26 x 12 box, as a coin text would be.
void ChangeCoinText(GridPanel& kPanel, uint32_t uiFrame)
{
    for (uint32_t y = 225; y < 237; ++y)
        for (uint32_t x = 226; x < 252; ++x)
            kPanel.picture->PixelAt(x, y)[1] = static_cast<uint8_t>(uiFrame + x);
    kPanel.redraw = true;
}

uint64_t UploadEveryCell(GridPanel& kPanel)
{
    uint64_t uiBytes = 0;
    for (uint32_t r = 0; r < kPanel.GetRows(); ++r)
        for (uint32_t c = 0; c < kPanel.GetColumns(); ++c) {
            GridCell& kCell = kPanel.CellAt(r, c);
            BlitPixelData(*kPanel.picture, *kCell.image, 0, 0, kCell.x, kCell.y, kPanel.width, kPanel.height, false);
            kCell.texture->MarkPixelsChanged();
            uiBytes += kCell.image->GetPixels()->GetSizeInBytes(0);
        }
    kPanel.redraw = false;
    return uiBytes;
}

void BM_GridPanelCoinChange(benchmark::State& state)
{
    GridPanel kOurs(Skin(), 0);
    GridPanel kPeer(Skin(), 0);
    uint32_t uiFrame = 0;
    uint64_t uiOursBytes = 0;
    uint64_t uiPeerBytes = 0;
    uint64_t uiFrames = 0;
    const uint64_t uiAllocationsBefore = AllocationCount();
    RunPairedRounds(
        state,
        [&] {
            ChangeCoinText(kOurs, uiFrame);
            const uint64_t uiBefore = kOurs.GetUploadedBytes();
            kOurs.Draw();
            uiOursBytes += kOurs.GetUploadedBytes() - uiBefore;
        },
        [&] {
            ChangeCoinText(kPeer, uiFrame);
            uiPeerBytes += UploadEveryCell(kPeer);
        },
        [&] {
            ++uiFrame;
            ++uiFrames;
        });
    if (uiFrames == 0)
        return;
    state.counters["ours_bytes_per_change"] = static_cast<double>(uiOursBytes) / static_cast<double>(uiFrames);
    state.counters["full_bytes_per_change"] = static_cast<double>(uiPeerBytes) / static_cast<double>(uiFrames);
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCount() - uiAllocationsBefore) / static_cast<double>(uiFrames);
}
BENCHMARK(BM_GridPanelCoinChange)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
