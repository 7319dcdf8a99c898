/*
 * Keeps a set of free-standing cells in step with the panel under them when it is drawn, moved or
 * faded, calling the window's hooks on the way.
 */
#include "ui/framework/widgets/lists/cell_panel.h"

CellPanel::CellPanel(UIImageElement* pkSource, int32_t iSelectionKind) : HotRegionPanel(pkSource, iSelectionKind) {}

CellPanel::~CellPanel() = default;

void CellPanel::Draw()
{
    if (redraw) {
        // Runs before the picture is drawn, so values the window refreshes here are already in it.
        OnRedraw();
        m_kCells.DetachAll();
        GridPanel::Draw();
        redraw = false;
    }
    OnUpdate();
    m_kCells.AttachAll();
}

void CellPanel::SetOrigin(int32_t iX, int32_t iY)
{
    // The cells keep their place relative to the panel.
    m_kCells.MoveAll(iX - originX, iY - originY);
    // The shift above needs the old origin, so the base gets the new one only after it.
    OnSetOrigin(iX, iY);
    GridPanel::SetOrigin(iX, iY);
    Draw();
}

void CellPanel::SetAlphaPercent(int32_t iPercent)
{
    OnSetAlpha(iPercent);
    m_kCells.SetAlphaPercentAll(iPercent);
    GridPanel::SetAlphaPercent(iPercent);
}

void CellPanel::DrawOverlay(UIOverlay* pkOverlay) { m_kCells.DrawAll(pkOverlay); }
