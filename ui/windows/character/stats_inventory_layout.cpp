/*
 * Places the cells and tooltip regions of the inventory page and maps doll positions to inventory
 * slots. Fixed cells come from tables, while backpack rows are computed, so another backpack page
 * changes the slot numbers in those rows but no coordinates. Tooltip regions and doll positions
 * run in the same order: the table's 19 slots first, then the eight backpack rows.
 */
#include "ui/windows/character/stats_inventory_layout.h"

namespace {

struct Box {
    int value;
    int x0, x1, y0, y1;
};

constexpr Box kControls[] = {
    {1036, 0, 9, 0, 9},       {1015, 13, 37, 0, 9},     {1016, 42, 66, 0, 9},     {1017, 71, 95, 0, 9},
    {1018, 100, 124, 0, 9},   {1019, 129, 153, 0, 9},   {1020, 158, 182, 0, 9},   {1009, 182, 190, 0, 10},
    {1022, 57, 135, 68, 230}, {1010, 172, 187, 277, 303}, {1011, 172, 187, 304, 330}, {1012, 172, 187, 331, 357},
    {1013, 172, 187, 356, 382}, {1014, 172, 187, 385, 411},
};
constexpr Box kItemSlots[] = {
    {0, 14, 45, 235, 266},   {1, 58, 89, 235, 266},   {2, 102, 133, 235, 266}, {3, 146, 177, 235, 266},
    {10, 154, 185, 36, 67},  {11, 154, 185, 75, 106}, {12, 154, 185, 195, 226}, {13, 6, 21, 116, 131},
    {14, 6, 37, 36, 67},     {15, 136, 167, 36, 67},  {16, 6, 37, 195, 226},   {17, 6, 37, 75, 106},
    {18, 40, 71, 36, 67},    {21, 170, 185, 116, 131}, {22, 6, 21, 169, 184},  {23, 170, 185, 169, 184},
    {24, 6, 21, 143, 158},   {25, 170, 185, 143, 158}, {26, 70, 85, 36, 51},
};
constexpr int kBackpackRowY = 278;
constexpr int kBackpackRowStep = 17;
constexpr int kMoneyY0 = 424, kMoneyY1 = 444;

constexpr int kFixedCells = sizeof kControls / sizeof kControls[0];
constexpr int kItemCells = sizeof kItemSlots / sizeof kItemSlots[0];
// LayInventoryPageCells walks the caller's array without a bounds check, so a table entry added
// without raising kInventoryPageCells has to fail here: 14 + 19 + 2 * 8 + 5 = 54.
static_assert(kInventoryPageCells == kFixedCells + kItemCells + 2 * kBackpackRowsShown + kMoneyCells);

void Put(HotRegion& cell, int kind, const Box& box) {
    // Clearing first keeps fields not set below from surviving when the same cells are laid again
    // for another page.
    cell = HotRegion{};
    cell.x0 = box.x0;
    cell.x1 = box.x1;
    cell.y0 = box.y0;
    cell.y1 = box.y1;
    cell.cellType = kind;
    cell.cellId = box.value;
}

struct Square {
    int left, top, size;
};
// The order follows the first 19 positions of DollSlot: entry 4 at (154, 36) is the square of slot
// 10.
constexpr Square kTooltipSquareTable[] = {
    {14, 235, 31}, {58, 235, 31}, {102, 235, 31}, {146, 235, 31}, {154, 36, 31}, {154, 75, 31}, {154, 195, 31},
    {6, 116, 15},  {6, 36, 31},   {136, 36, 15},  {6, 195, 31},   {6, 75, 31},   {40, 36, 15},  {170, 116, 15},
    {6, 169, 15},  {170, 169, 15}, {6, 143, 15},  {170, 143, 15}, {69, 36, 15},
};
constexpr int kTooltipSquares = sizeof kTooltipSquareTable / sizeof kTooltipSquareTable[0];
constexpr int kBackpackTooltipWidth = 150, kBackpackTooltipHeight = 16;
static_assert(kTooltipSquares + kBackpackRowsShown == kStatsTooltipRegions);

}  // namespace

void LayInventoryPageCells(int backpackPage, HotRegion* cells) {
    int at = 0;
    for (const Box& box : kControls) Put(cells[at++], kCellControl, box);
    for (const Box& box : kItemSlots) Put(cells[at++], kCellItemSlot, box);
    const int first = FirstBackpackSlotShown(backpackPage);
    for (int row = 0; row < kBackpackRowsShown; ++row) {
        const int y0 = kBackpackRowY + kBackpackRowStep * row;
        // Both cells of a row carry the same slot number and differ by kind. Row 7 starts at 278 +
        // 17 * 7 = 397 and ends at 413, above the money cells at 424.
        Put(cells[at++], kCellItemSlot, {first + row, 12, 28, y0, y0 + 16});
        Put(cells[at++], kCellText, {first + row, 29, 149, y0, y0 + 16});
    }
    for (int money = 0; money < kMoneyCells; ++money) {
        Put(cells[at++], kCellText, {kMoneyFirstCell + money, 3 + 40 * money, 39 + 40 * money, kMoneyY0, kMoneyY1});
    }
}

TooltipSquare StatsTooltipRegion(int index) {
    const int id = kStatsTooltipFirst + index;
    if (index < kTooltipSquares) {
        const Square& square = kTooltipSquareTable[index];
        return {id, square.left, square.top, square.left + square.size, square.top + square.size};
    }
    // Index 19 is row 0: id 10073, x 12 to 162, y 278 to 294.
    const int row = index - kTooltipSquares;
    const int top = kBackpackRowY + kBackpackRowStep * row;
    return {id, 12, top, 12 + kBackpackTooltipWidth, top + kBackpackTooltipHeight};
}

// Slots 4..9, 19 and 20 have no position, hence the two shifts: position 4 gives slot 10 and 13
// gives 21. Position 21 on backpack page 1 gives 48 + 2 = 50.
int DollSlot(int position, int backpackPage) {
    if (position >= 0 && position <= 3) return position;
    if (position >= 4 && position <= 12) return position + 6;
    if (position >= 13 && position <= 18) return position + 8;
    if (position >= 19 && position < kDollPositions) return FirstBackpackSlotShown(backpackPage) + position - 19;
    return -1;
}
