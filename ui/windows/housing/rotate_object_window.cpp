/*
 * Lays out four turn buttons and a close button around the middle of the panel, and turns a click
 * on one into a house action or hides the layer. The constructor registers each button's area
 * under its event number, by which the click handler finds the button again. A click also marks
 * the button pressed and starts a timer; DrawAfter has to run once per draw to count it down and
 * clear the marks.
 */
#include "ui/windows/housing/rotate_object_window.h"

#include "ui/framework/core/ui_layer.h"
#include "ui/windows/housing/house_panel_actions.h"

namespace {

constexpr int32_t kButtonRow = 32;
constexpr int32_t kCloseRow = 56;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;

}  // namespace

RotateObjectWindow::RotateObjectWindow(UIImageElement* pkSkin) : HotRegionPanel(pkSkin, kRotatePanelCode)
{
    // Left and right mirror each other around the middle: at width 200 the small buttons span
    // 82-98 and 102-118, the wide ones 48-80 and 120-152.
    const int32_t iHalf = width / 2;
    const int32_t iSmallLeft = iHalf - 18;
    const int32_t iSmallRight = iHalf + 2;
    m_akButtons[0] = {iSmallLeft, kButtonRow, 16, 16, 10, kSmallLeft, false};
    m_akButtons[1] = {iSmallLeft - 34, kButtonRow, 32, 16, 10, kWideLeft, false};
    m_akButtons[2] = {iSmallRight, kButtonRow, 16, 16, 11, kSmallRight, false};
    m_akButtons[3] = {iSmallRight + 16 + 2, kButtonRow, 32, 16, 11, kWideRight, false};
    m_akButtons[4] = {iHalf - 29, kCloseRow, 58, 16, 19, kClose, false};
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
    for (const Button& b : m_akButtons)
        AddRegion(b.x, b.x + b.width, b.y, b.y + b.height, b.event, b.event, b.event);
}

int32_t RotateObjectWindow::ActionOfEvent(int32_t iEvent)
{
    switch (iEvent) {
    case kSmallLeft: return 15;
    case kSmallRight: return 14;
    case kWideLeft: return 17;
    case kWideRight: return 16;
    default: return 0;
    }
}

void RotateObjectWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer& kLayer, InterfaceHost*)
{
    Button* pkButton = nullptr;
    for (Button& b : m_akButtons)
        if (b.event == kRegion.cellId && kRegion.cellType == b.event)
            pkButton = &b;
    if (pkButton == nullptr)
        return;
    if (pkButton->event == kClose)
        kLayer.SetVisible(false);
    else
        PostHouseAction(*this, ActionOfEvent(pkButton->event));
    pkButton->pressed = true;
    m_iPressTimer = kPressFrames;
}

void RotateObjectWindow::DrawAfter()
{
    // The count stops at 1, not 0, so each draw from then on clears the marks until a click
    // reloads it.
    if (m_iPressTimer == 1) {
        for (Button& b : m_akButtons)
            b.pressed = false;
    } else if (m_iPressTimer > 1) {
        --m_iPressTimer;
    }
}
