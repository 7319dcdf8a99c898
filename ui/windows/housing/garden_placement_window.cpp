/*
 * Lets the player place a dragged item on the garden grid or remove one by clicking it. The point
 * states have to be set before the entries, because setting the states resets the whole grid. Each
 * Draw fetches the current drag and hands it to Track, which marks the cells under the item as
 * placeable or blocked; a click then decides by those marks. Placing and removing are posted as
 * house actions, with the details available from GetGardenPlacement and TakeClickedEntry. Rows and
 * columns count from the bottom-right corner of the picture.
 */
#include "ui/windows/housing/garden_placement_window.h"

#include "ui/framework/draw/blit.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/housing/house_message_hooks.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kGridLeft = 7;
constexpr int32_t kGridTop = 24;
constexpr int32_t kCellPixels = 20;
constexpr int32_t kGridPixels = GardenPlacementWindow::kGridSize * kCellPixels;
constexpr int32_t kLastCell = GardenPlacementWindow::kGridSize - 1;
// Mask for the base state of a cell; the placement marks lie above these bits.
constexpr int32_t kLowBits = 3;
constexpr double kRemovalSeconds = 3.0;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;
constexpr int32_t kPlaceAction = 4;
constexpr int32_t kRemoveAction = 13;
constexpr int32_t kTitleY = 4;
constexpr int32_t kHintsY = 390;
constexpr int32_t kPlaceHintX = 7;
constexpr int32_t kRotateHintX = 222;
constexpr int32_t kTextColour = 0;
// The grid is drawn from the bottom-right corner.
constexpr int32_t kLastCellX = kGridLeft + kLastCell * kCellPixels;
constexpr int32_t kLastCellY = kGridTop + kLastCell * kCellPixels;

// The cell picture of a state (image number from the first cell image), -1
// for none: a free point shows the skin.
int32_t CellImageOf(int32_t iState)
{
    // Marks are added to the base state, so marked cells appear here as sums. Blocked plus free
    // has no case because MarkPlacement gives a free cell the placeable mark.
    switch (iState) {
    case GardenPlacementWindow::kNoPoint: return 4;
    case GardenPlacementWindow::kCovered: return 2;
    case GardenPlacementWindow::kPlaceable + GardenPlacementWindow::kFreePoint: return 1;
    case GardenPlacementWindow::kBlocked + GardenPlacementWindow::kNoPoint: return 5;
    case GardenPlacementWindow::kBlocked + GardenPlacementWindow::kCovered: return 3;
    default: return -1;
    }
}

// A footprint turned by one quarter.
struct Footprint {
    int32_t length;
    int32_t width;
    int32_t offsetX;
    int32_t offsetY;

    // Works from a copy since each new value needs an old one. A 3 x 1 item with offset y 1
    // becomes 1 x 3 with offset x 3 - 1 - 1 = 1, so it still extends one cell to either side of
    // its anchor. Four turns restore the start.
    void Turn()
    {
        const Footprint old = *this;
        offsetY = old.offsetX;
        offsetX = old.length - old.offsetY - 1;
        length = old.width;
        width = old.length;
    }
};

// The footprint of an item's four values: 0 reads as 1, and a 2 x 2 item
// uses offset x 1.
Footprint FootprintOf(const int32_t (&aiValues)[4])
{
    Footprint f{aiValues[0] != 0 ? aiValues[0] : 1, aiValues[1] != 0 ? aiValues[1] : 1, aiValues[2], aiValues[3]};
    // With offset x 1 and offset y 0 the item covers the anchor's row and the one before it, and
    // the anchor's column and the one after it.
    if (f.length == 2 && f.width == 2)
        f.offsetX = 1;
    return f;
}

bool Inside(int32_t iRow, int32_t iColumn)
{
    return iRow >= 0 && iRow <= kLastCell && iColumn >= 0 && iColumn <= kLastCell;
}

// Calls visit(row, column) for each cell of the footprint anchored there.
template <class Visit>
void ForFootprint(const Footprint& f, int32_t iRow, int32_t iColumn, Visit&& visit)
{
    // The offsets shift the far edge and the sizes count back from there: length 3 with offset y 1
    // covers iRow - 1 to iRow + 1. Cells off the grid are skipped, so visitors can index without
    // checking.
    for (int32_t r = iRow + f.offsetY - f.length + 1; r <= iRow + f.offsetY; ++r)
        for (int32_t c = iColumn + f.offsetX - f.width + 1; c <= iColumn + f.offsetX; ++c)
            if (Inside(r, c))
                visit(r, c);
}

}  // namespace

GardenPlacementWindow::GardenPlacementWindow(UIImageElement* pkSkin, PixelFont* pkFont, Clock pfnClock)
    : HotRegionPanel(pkSkin, kGardenPanelCode), m_pkFont(pkFont), m_pfnClock(pfnClock)
{
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
    AddRegion(kGridLeft, kGridLeft + kGridPixels, kGridTop, kGridTop + kGridPixels, kGridRegionId, kGridRegionType, 0);
    redraw = true;
}

void GardenPlacementWindow::SetGardenPointStates(const int32_t (&aiStates)[kPoints])
{
    for (Cell& c : m_akGrid)
        c = Cell{};
    // Points run 16 to a row and start at row 1, column 1 of the grid: point 17 lands in row 2,
    // column 2.
    for (int32_t p = 0; p < kPoints; ++p)
        m_akGrid[(p / 16 + 1) * kGridSize + p % 16 + 1].state = aiStates[p];
    redraw = true;
    // Fresh data from the owner ends the wait after a removal, so the next click can remove again.
    m_bRemovalArmed = false;
}

void GardenPlacementWindow::SetGardenEntries(const Entry (&akEntries)[kEntries])
{
    for (int32_t i = 0; i < kEntries; ++i) {
        m_akEntries[i] = akEntries[i];
        const Entry& e = akEntries[i];
        // An entry whose point is out of range keeps its slot in m_akEntries but covers no cells.
        if (e.point < 0 || e.point >= kPoints)
            continue;
        const int32_t aiValues[4] = {e.length, e.width, e.offsetX, e.offsetY};
        Footprint f = FootprintOf(aiValues);
        // Orientation 3 means no turn, 0 one turn. This is the counterpart of GetGardenPlacement,
        // which reports (rotation + 3) % 4.
        for (int32_t t = 0; t < (e.orientation + 1) % 4; ++t)
            f.Turn();
        ForFootprint(f, e.point / 16 + 1, e.point % 16 + 1, [&](int32_t r, int32_t c) {
            // The cell remembers the entry's index, so a click on any covered cell finds the item.
            // Where entries overlap, the later one wins.
            m_akGrid[r * kGridSize + c] = Cell{kCovered, i};
        });
    }
    redraw = true;
    m_bRemovalArmed = false;
}

GardenPlacementWindow::Placement GardenPlacementWindow::GetGardenPlacement() const
{
    // Reverses the numbering of SetGardenPointStates: row 2, column 3 gives 1 * 16 + 2 = 18.
    return Placement{(m_iRotation + 3) % 4, m_iItemSlot, (m_iRow - 1) * 16 + (m_iColumn - 1)};
}

// Hands out the clicked point once; -1 means there has been no click since the last call.
int32_t GardenPlacementWindow::TakeClickedEntry()
{
    const int32_t iEntry = m_iClickedEntry;
    m_iClickedEntry = -1;
    return iEntry;
}

bool GardenPlacementWindow::TakeDragEnd()
{
    const bool bEnd = m_bDragEnd;
    m_bDragEnd = false;
    return bEnd;
}

void GardenPlacementWindow::GetFootprint(int32_t& iLength, int32_t& iWidth, int32_t& iOffsetX,
                                         int32_t& iOffsetY) const
{
    iLength = m_iLength;
    iWidth = m_iWidth;
    iOffsetX = m_iOffsetX;
    iOffsetY = m_iOffsetY;
}

void GardenPlacementWindow::CursorCell(int32_t iMouseX, int32_t iMouseY, int32_t& iColumn, int32_t& iRow) const
{
    // The grid is drawn from the bottom right, so the pixel cell is subtracted from the last one:
    // 45 pixels right of the grid's left edge is 45 / 20 = 2, column kLastCell - 2. Must match the
    // positions in DrawContent.
    iColumn = kLastCell - (iMouseX - originX - kGridLeft) / kCellPixels;
    iRow = kLastCell - (iMouseY - originY - kGridTop) / kCellPixels;
}

void GardenPlacementWindow::ClearMarks()
{
    for (Cell& c : m_akGrid)
        c.state &= kLowBits;
}

void GardenPlacementWindow::MarkPlacement()
{
    const Footprint f{m_iLength, m_iWidth, m_iOffsetX, m_iOffsetY};
    ForFootprint(f, m_iRow, m_iColumn, [&](int32_t r, int32_t c) {
        Cell& cell = m_akGrid[r * kGridSize + c];
        // Adds to the state, so ClearMarks has to run first or marks would pile up. Only a free
        // point becomes placeable; covered cells and cells without a point are blocked.
        cell.state += cell.state == kFreePoint ? kPlaceable : kBlocked;
    });
}

bool GardenPlacementWindow::AnyBlocked() const
{
    for (const Cell& c : m_akGrid)
        if ((c.state & kBlocked) != 0)
            return true;
    return false;
}

// Follows the drag from frame to frame. Placement begins when a garden item first reaches the grid
// and lasts until the drag ends, even if the cursor leaves the grid in between.
void GardenPlacementWindow::Track(bool bShown, const Drag& kDrag)
{
    if (!bShown) {
        // A drag that continues while the window is hidden gets its icon back to full opacity.
        if (kDrag.active && kDrag.iconAlpha != nullptr && *kDrag.iconAlpha < 1.0f)
            *kDrag.iconAlpha = 1.0f;
        return;
    }
    if (!kDrag.active) {
        if (m_bPlacing) {
            m_bPlacing = false;
            // The drag is over, so its marks must not stay behind on the grid.
            ClearMarks();
            redraw = true;
        }
        return;
    }
    int32_t iColumn = 0;
    int32_t iRow = 0;
    CursorCell(lastMouseX, lastMouseY, iColumn, iRow);
    // m_bRefresh forces new marks although the cursor is still in the same cell, as after a turn
    // or at the start of a placement.
    const bool bChanged = iColumn != m_iColumn || iRow != m_iRow || m_bRefresh;
    m_iColumn = iColumn;
    m_iRow = iRow;
    if (m_bPlacing) {
        if (bChanged) {
            m_bRefresh = false;
            ClearMarks();
            MarkPlacement();
            redraw = true;
        }
        // The icon is half transparent over the grid, which keeps the marked cells visible beneath
        // it.
        if (kDrag.iconAlpha != nullptr)
            *kDrag.iconAlpha = Inside(iRow, iColumn) ? 0.5f : 1.0f;
        return;
    }
    if (kDrag.itemType != kGardenItemType || !Inside(iRow, iColumn))
        return;
    if (kDrag.iconAlpha != nullptr)
        *kDrag.iconAlpha = 1.0f;
    m_iRotation = 0;
    m_bPlacing = true;
    // No marks are set in this call; the flag makes the next one set them.
    m_bRefresh = true;
    m_iItemSlot = kDrag.itemSlot;
    const Footprint f = FootprintOf(kDrag.values);
    m_iLength = f.length;
    m_iWidth = f.width;
    m_iOffsetX = f.offsetX;
    m_iOffsetY = f.offsetY;
}

void GardenPlacementWindow::OnRegionShiftRightClick(const HotRegion&, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    Footprint f{m_iLength, m_iWidth, m_iOffsetX, m_iOffsetY};
    f.Turn();
    m_iLength = f.length;
    m_iWidth = f.width;
    m_iOffsetX = f.offsetX;
    m_iOffsetY = f.offsetY;
    // Counts the turns for GetGardenPlacement. The marks follow on the next Track, because
    // m_bRefresh is set.
    m_iRotation = (m_iRotation + 1) % 4;
    m_bRefresh = true;
}

void GardenPlacementWindow::OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer&, InterfaceHost*)
{
    if (kRegion.cellId != kGridRegionId)
        return;
    if (m_bPlacing) {
        // The marks come from the last Track, so the check applies to the cell and rotation the
        // player sees.
        if (!AnyBlocked() && Inside(m_iRow, m_iColumn)) {
            PostHouseAction(*this, kPlaceAction);
            // Draw picks this flag up and ends the drag there.
            m_bDragEnd = true;
        } else {
            HouseMessages().systemLine(GetGameText("You may not place that here.", 1242));
        }
        return;
    }
    const double dNow = m_pfnClock();
    // After a removal, clicks are ignored until new garden data arrives or the time runs out. With
    // a removal at 10.0, a click at 12.0 does nothing, one at 13.5 merely lifts the lock, and the
    // click after that can remove again.
    if (m_bRemovalArmed) {
        if (dNow - m_dLastRemoval > kRemovalSeconds)
            m_bRemovalArmed = false;
        return;
    }
    int32_t iColumn = 0;
    int32_t iRow = 0;
    CursorCell(iX, iY, iColumn, iRow);
    if (!Inside(iRow, iColumn))
        return;
    const int32_t iEntry = CellAt(iRow, iColumn).entry;
    if (iEntry < 0)
        return;
    // Reports the anchor point of the entry, not the clicked cell, and is set before the action is
    // posted so that it is ready for whoever handles it.
    m_iClickedEntry = m_akEntries[iEntry].point;
    PostHouseAction(*this, kRemoveAction);
    m_bRemovalArmed = true;
    m_dLastRemoval = dNow;
}

void GardenPlacementWindow::Draw()
{
    const HouseWindowLinks& kLinks = CurrentHouseWindowLinks();
    Drag kDrag;
    if (kLinks.gardenDrag != nullptr)
        kLinks.gardenDrag(kDrag);
    const bool bShown = kLinks.isWindowShown != nullptr && kLinks.isWindowShown(kGardenWindowKind);
    // Runs before the redraw check, since it may change marks and set redraw.
    Track(bShown, kDrag);
    // TakeDragEnd stands first so that the flag is cleared even when no endDrag is linked.
    if (TakeDragEnd() && kLinks.endDrag != nullptr)
        kLinks.endDrag();
    if (redraw && source && picture)
        DrawContent();
    HotRegionPanel::Draw();
}

void GardenPlacementWindow::DrawContent()
{
    // The skin wipes the previous marks and texts, so everything after it is drawn anew.
    BlitWholeImage(*source, *picture, 0, 0);
    if (m_pkFont) {
        const char* pcTitle = GetGameText("House Garden Placement", 1239);
        PixelTextSize kSize;
        m_pkFont->MeasureNarrow(pcTitle, kSize);
        m_pkFont->DrawNarrow((width - kSize.width) / 2, kTitleY, kTextColour, pcTitle, picture);
        m_pkFont->DrawNarrow(kPlaceHintX, kHintsY, kTextColour, GetGameText("Left-click to place or remove", 1240),
                             picture);
        m_pkFont->DrawNarrow(kRotateHintX, kHintsY, kTextColour, GetGameText("SHIFT+Right-click to rotate", 1241),
                             picture);
    }
    for (int32_t r = 0; r < kGridSize; ++r) {
        for (int32_t c = 0; c < kGridSize; ++c) {
            const int32_t iImage = CellImageOf(CellAt(r, c).state);
            // States without a picture, and pictures that are not loaded, leave the skin visible.
            if (iImage < 0 || !m_kCellImages[static_cast<size_t>(iImage)])
                continue;
            // Column 0 sits at the right edge and each further column 20 pixels to the left; rows
            // go upwards likewise.
            BlitWholeImage(*m_kCellImages[static_cast<size_t>(iImage)], *picture, kLastCellX - kCellPixels * c,
                           kLastCellY - kCellPixels * r);
        }
    }
}

void GardenPlacementWindow::OnPointerMove(int32_t iX, int32_t iY)
{
    // Just stores the position; Track evaluates it on the next Draw.
    lastMouseX = iX;
    lastMouseY = iY;
}

