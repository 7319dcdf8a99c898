#pragma once

#include "ui/framework/core/hot_region_panel.h"
#include "ui/framework/widgets/lists/list_cell.h"

// The base of the code-built windows that place free-standing cells (images
// and texts) over their panel: the cells move, fade and draw with it, and
// four hooks let each window add its work at those moments.
class CellPanel : public HotRegionPanel {
public:
    static constexpr size_t kCellReserve = 10;

    CellPanel(UIImageElement* pkSource, int32_t iSelectionKind);
    ~CellPanel() override;

    // Redraws the picture and the cells when the redraw mark is set; runs the
    // per-frame hooks in every case.
    void Draw() override;
    // Moves the cells with the panel, then the panel, then draws.
    void SetOrigin(int32_t iX, int32_t iY) override;
    void SetAlphaPercent(int32_t iPercent) override;
    void DrawOverlay(UIOverlay* pkOverlay) override;

    virtual void OnSetOrigin(int32_t, int32_t) {}
    virtual void OnSetAlpha(int32_t) {}
    // Windows refresh their texts and values here.
    virtual void OnRedraw() {}
    // Windows do their per-frame work here.
    virtual void OnUpdate() {}

    // The panel owns the cells appended.
    CellPointerArray& GetCells() { return m_kCells; }

private:
    CellPointerArray m_kCells{kCellReserve};
};
