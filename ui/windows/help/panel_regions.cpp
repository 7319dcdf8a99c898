/*
 * Gives the help windows their shared click regions and stores the id of a clicked one in the
 * panel's selection.
 */
#include "ui/windows/help/panel_regions.h"

#include "ui/framework/core/hot_region_panel.h"

namespace {

constexpr int kCornerSize = 10;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 16;

}  // namespace

void AddCornerRegions(HotRegionPanel& panel) {
    // Edges name the last pixel inside, so 0 to 9 makes ten pixels.
    panel.AddRegion(0, kCornerSize - 1, 0, kCornerSize - 1, kCellIdMoveHandle, kCellTypeButton, 0);
    panel.AddRegion(panel.width - kCornerSize, panel.width - 1, 0, kCornerSize - 1, kCellIdClose, kCellTypeButton, 0);
}

void AddButtonRegion(HotRegionPanel& panel, int region, int x, int y) {
    // A button at x 69 ends at 69 + 58 - 1 = 126.
    panel.AddRegion(x, x + kButtonWidth - 1, y, y + kButtonHeight - 1, region, kCellTypeButton, 0);
}

void RecordRegionClick(GridPanel& panel, const HotRegion& region) {
    panel.selection.index = region.cellId;
    panel.selection.value = 0;
}
