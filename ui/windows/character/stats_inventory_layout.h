#pragma once

#include <cstdint>

#include "ui/framework/core/grid_panel.h"

// Where the stats window's inventory page puts its cells, tooltip regions
// and doll positions.

inline constexpr int kCellItemSlot = 3001;
inline constexpr int kCellText = 3002;
inline constexpr int kCellControl = 3003;

inline constexpr int kBackpackPages = 5;
inline constexpr int kBackpackRowsShown = 8;
inline constexpr int kBackpackFirstSlot = 40;
inline constexpr int kMoneyCells = 5;
inline constexpr int kMoneyFirstCell = 100;

// Fixed cells, item-slot cells, the backpack rows (an icon and a name cell
// each) and the money cells.
inline constexpr int kInventoryPageCells = 14 + 19 + 2 * kBackpackRowsShown + kMoneyCells;

// Writes the page's cells for the backpack page into cells[0 ..
// kInventoryPageCells).
void LayInventoryPageCells(int backpackPage, HotRegion* cells);

// The first backpack slot shown on a backpack page (0..4).
inline int FirstBackpackSlotShown(int backpackPage) { return kBackpackFirstSlot + kBackpackRowsShown * backpackPage; }

// Tooltip regions 10054..10080, relative to the panel.
inline constexpr int kStatsTooltipFirst = 10054;
inline constexpr int kStatsTooltipLast = 10080;
inline constexpr int kStatsTooltipRegions = kStatsTooltipLast - kStatsTooltipFirst + 1;
struct TooltipSquare {
    int id;
    int left;
    int top;
    int right;
    int bottom;
};
TooltipSquare StatsTooltipRegion(int index);

// The doll positions 0..26 and the inventory slot each shows.
inline constexpr int kDollPositions = 27;
int DollSlot(int position, int backpackPage);
