#pragma once

class GridPanel;
class HotRegionPanel;
struct HotRegion;

// The regions every code-drawn help window has: the move handle in the
// top-left and the close button in the top-right 10-pixel square.
void AddCornerRegions(HotRegionPanel& panel);
// A 58 by 16 pixel button picture's region at (x, y).
void AddButtonRegion(HotRegionPanel& panel, int region, int x, int y);
// Records the clicked region's id as the window's selection, which the
// interface reports once a frame (the buttons answer a question).
void RecordRegionClick(GridPanel& panel, const HotRegion& region);
