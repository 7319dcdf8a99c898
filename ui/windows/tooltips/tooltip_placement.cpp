/*
 * Computes popup positions beside a window and pins the popup there. The window rules start on a
 * preferred side and move to the opposite one when the popup's current size leaves no room, so the
 * text must be laid out before they are called.
 */
#include "ui/windows/tooltips/tooltip_placement.h"

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/windows/tooltips/tooltip_popup.h"

namespace {

int ScreenHeight()
{
    InterfaceHost* pkHost = GetInterfaceHost();
    return pkHost ? pkHost->GetScreenHeight() : 768;
}

}  // namespace

TooltipPlace PlaceTooltipBesideRect(int mode, int windowX, int windowY, int windowWidth, int windowHeight,
                                    int offsetX, int offsetY)
{
    TooltipPlace kPlace;
    if (mode == 0 || mode == 1) {
        kPlace.x = windowX + offsetX;
        kPlace.y = windowY + windowHeight;
        if (kPlace.y + Tooltip_GetHeight() >= ScreenHeight())
            kPlace.y = windowY - Tooltip_GetHeight();
    } else {
        kPlace.y = windowY + offsetY;
        // A popup 120 wide beside a window at 100 with width 200 gives -20, so it goes right, at
        // 300.
        kPlace.x = windowX - Tooltip_GetWidth();
        if (kPlace.x < 0)
            kPlace.x = windowX + windowWidth;
    }
    return kPlace;
}

TooltipPlace PlaceTooltipBesideControl(const UIControl* control, int mode)
{
    if (!control)
        return {};
    const UIPoint kPosition = control->GetPosition();
    const UIWindowBase* pkWindow = control->GetWindow();
    // Without a window the control's own position is used as the screen position.
    if (!pkWindow)
        return {kPosition.x, kPosition.y + control->GetSize().height};
    const UIPoint kWindow = pkWindow->GetScreenPosition();
    return PlaceTooltipBesideRect(mode, kWindow.x, kWindow.y, pkWindow->GetWidth(), pkWindow->GetHeight(),
                                  kPosition.x, kPosition.y);
}

TooltipPlace PlaceTooltipBesideWindow(const UIWindowBase* window)
{
    const UIPoint kWindow = window ? window->GetScreenPosition() : UIPoint{0, 0};
    const int iWidth = window ? window->GetWidth() : 0;
    // The popup overlaps the window by 4, and may leave the screen by up to 5: width 200 at window
    // x 191 gives -5 and stays.
    TooltipPlace kPlace{kWindow.x + 4 - Tooltip_GetWidth(), kWindow.y};
    if (kWindow.x + 9 - Tooltip_GetWidth() < 0)
        kPlace.x = kWindow.x + iWidth;
    return kPlace;
}

void PinTooltip(const TooltipPlace& place) { Tooltip_SetFixedPosition(place.x, place.y); }
