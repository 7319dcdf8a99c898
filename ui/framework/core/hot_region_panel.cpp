/*
 * Keeps the clickable rectangles of a code-built window in m_kRegions and turns presses on them
 * into hook calls. Each press handler looks the point up through HitTest and does nothing when the
 * type found is 0. A plain click on the move handle or close button acts on the layer, while other
 * hits go to the OnRegion hooks.
 */
#include "ui/framework/core/hot_region_panel.h"

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_layer.h"

HotRegionPanel::HotRegionPanel(UIImageElement* pkSource, int32_t iSelectionKind) : GridPanel(pkSource, iSelectionKind)
{
}

HotRegionPanel::~HotRegionPanel() { m_kRegions.clear(); }

void HotRegionPanel::AddRegion(int32_t iX0, int32_t iX1, int32_t iY0, int32_t iY1, int32_t iId, int32_t iType,
                               int32_t iExtra)
{
    m_kRegions.push_back(HotRegion{iX0, iX1, iY0, iY1, iType, iId, 0, iExtra});
}

void HotRegionPanel::ClearRegions() { m_kRegions.clear(); }

HotRegion HotRegionPanel::HitTest(int32_t iX, int32_t iY) const
{
    // Regions are stored relative to the origin: x0 10 and x1 20 with originX 100 take screen
    // columns 110 to 120. Where regions overlap, the one added first wins.
    for (const HotRegion& r : m_kRegions)
        if (r.x0 + originX <= iX && iX <= r.x1 + originX && r.y0 + originY <= iY && iY <= r.y1 + originY)
            return r;
    return HotRegion{};
}

HotRegion* HotRegionPanel::HitTestCell(int32_t iX, int32_t iY)
{
    // The pointer returned refers to m_kLastHit, so the next call overwrites what it points to,
    // even on a miss.
    m_kLastHit = HitTest(iX, iY);
    return m_kLastHit.cellType != 0 ? &m_kLastHit : nullptr;
}

bool HotRegionPanel::OnClick(int32_t iX, int32_t iY, UILayer& kLayer, InterfaceHost* pkHost)
{
    // A copy, so a hook may clear or add regions while it still reads its argument.
    const HotRegion r = HitTest(iX, iY);
    if (r.cellType == 0)
        return false;
    if (r.cellType == kCellTypeButton && r.cellId == kCellIdMoveHandle) {
        int32_t iLayerX = 0;
        int32_t iLayerY = 0;
        kLayer.GetPosition(iLayerX, iLayerY);
        if (pkHost) {
            // With the layer at (200, 100), a press at (210, 105) stores the offset (10, 5).
            pkHost->SetGrabOffset(iX - iLayerX, iY - iLayerY);
            pkHost->SetCursor(UI_CURSOR_FOUR_WAY);
        }
        kLayer.SetMoving(true);
        return true;
    }
    if (r.cellType == kCellTypeButton && r.cellId == kCellIdClose) {
        kLayer.SetVisible(false);
        OnClose();
        return true;
    }
    OnRegionClick(r, iX, iY, kLayer, pkHost);
    return true;
}

void HotRegionPanel::OnShiftClick(int32_t iX, int32_t iY, UILayer& kLayer, InterfaceHost* pkHost)
{
    const HotRegion r = HitTest(iX, iY);
    if (r.cellType != 0)
        OnRegionShiftClick(r, iX, iY, kLayer, pkHost);
}

void HotRegionPanel::OnShiftRightClick(int32_t iX, int32_t iY, UILayer& kLayer, InterfaceHost* pkHost)
{
    const HotRegion r = HitTest(iX, iY);
    if (r.cellType != 0)
        OnRegionShiftRightClick(r, iX, iY, kLayer, pkHost);
}
