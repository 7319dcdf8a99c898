/*
 * Tests each press against a hit rectangle that covers the whole control and reports hits to the
 * window as a click, right click or shift click. The left and right handlers return false for a
 * miss, and true for a hit even when there is no window to tell.
 */
#include "ui/framework/widgets/invisible_button.h"

#include "ui/framework/core/ui_window_base.h"

InvisibleButton::InvisibleButton(UIPoint kPosition, int iWidth, int iHeight, int iControlId, int iClickEvent,
                                 UIWindowBase* pkWindow, uint32_t uiAlignment)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow)
{
    SetClickEvent(iClickEvent);
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

bool InvisibleButton::OnLeftButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    if (GetWindow())
        GetWindow()->OnControlClicked(this);
    return true;
}

bool InvisibleButton::OnRightButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    if (GetWindow())
        GetWindow()->NotifyControlRightClick(this);
    return true;
}

void InvisibleButton::OnShiftLeftButtonDown(UIPoint kPoint)
{
    if (GetHitRect().Contains(kPoint) && GetWindow())
        GetWindow()->NotifyControlShiftClick(this);
}

// Keeps the pressable area equal to the new size; the rectangle is top, left, bottom, right.
void InvisibleButton::ApplySize(UISize kSize) { SetHitRect(UIRect{0, 0, kSize.height, kSize.width}); }
