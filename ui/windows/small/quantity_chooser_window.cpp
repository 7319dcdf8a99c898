#include "ui/windows/small/quantity_chooser_window.h"

#include <algorithm>

namespace {

constexpr int32_t kButtonKind = 3003;
constexpr int32_t kSelectionKind = 46;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kArrowWidth = 16;
constexpr int32_t kWideWidth = 64;
constexpr int32_t kCornerSize = 10;

}  // namespace

QuantityChooserWindow::QuantityChooserWindow(UIImageElement* pkSkin) : GridPanel(pkSkin, kSelectionKind) {
    AddRegion(35, 35 + kArrowWidth - 1, 30, 30 + kButtonHeight - 1, kRegionDown);
    AddRegion(83, 83 + kArrowWidth - 1, 30, 30 + kButtonHeight - 1, kRegionUp);
    AddRegion(35, 35 + kWideWidth - 1, 56, 56 + kButtonHeight - 1, kRegionOk);
    AddRegion(35, 35 + kWideWidth - 1, 74, 74 + kButtonHeight - 1, kRegionCancel);
    AddRegion(0, kCornerSize - 1, 0, kCornerSize - 1, kRegionMove);
    AddRegion(width - kCornerSize, width - 1, 0, kCornerSize - 1, kRegionClose);
}

void QuantityChooserWindow::AddRegion(int32_t iX0, int32_t iX1, int32_t iY0, int32_t iY1, int32_t iId) {
    auto spRegion = std::make_unique<HotRegion>();
    spRegion->x0 = iX0;
    spRegion->x1 = iX1;
    spRegion->y0 = iY0;
    spRegion->y1 = iY1;
    spRegion->cellType = kButtonKind;
    spRegion->cellId = iId;
    regions.push_back(std::move(spRegion));
}

void QuantityChooserWindow::Increase(int iStep) {
    m_iValue = std::min(m_iValue + iStep, m_iMaximum);
    redraw = true;
}

void QuantityChooserWindow::Decrease(int iStep) {
    m_iValue = std::max(m_iValue - iStep, m_iMinimum);
    redraw = true;
}

void QuantityChooserWindow::Reset() {
    m_kTitle.clear();
    m_iMinimum = 0;
    m_iMaximum = 0;
    m_iValue = 1;
    redraw = true;
}

void QuantityChooserWindow::SetTitle(const char* pcText) {
    m_kTitle = pcText != nullptr ? pcText : "";
    redraw = true;
}

void QuantityChooserWindow::SetRange(int iMinimum, int iMaximum, int iValue) {
    m_iMinimum = iMinimum;
    m_iMaximum = iMaximum;
    m_iValue = iValue;
    redraw = true;
}

QuantityChooserWindow::ClickResult QuantityChooserWindow::OnRegionClick(int iRegion, bool bShift) {
    const int iStep = bShift ? kShiftStep : kSmallStep;
    switch (iRegion) {
    case kRegionUp: Increase(iStep); return ClickResult::Changed;
    case kRegionDown: Decrease(iStep); return ClickResult::Changed;
    case kRegionOk: return ClickResult::Accepted;
    case kRegionCancel:
    case kRegionClose: return ClickResult::Cancelled;
    default: return ClickResult::None;
    }
}
