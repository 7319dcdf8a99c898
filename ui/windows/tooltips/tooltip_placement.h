#pragma once

class UIControl;
class UIWindowBase;

struct TooltipPlace {
    int x = -1;
    int y = -1;
};

// Where the popup stands beside a control: modes 0 and 1 under its window
// (above when it would reach the screen's bottom), modes 2 and 3 left of
// it (right when it would leave the screen). Without a control the popup
// follows the pointer (-1, -1).
TooltipPlace PlaceTooltipBesideControl(const UIControl* control, int mode);
// The same for a window rectangle and the control's offset inside it.
TooltipPlace PlaceTooltipBesideRect(int mode, int windowX, int windowY, int windowWidth, int windowHeight,
                                    int offsetX, int offsetY);
// Beside a window (ids of the list windows): left of it, or right of it when
// window x + 9 - popup width is negative; none reads as 0.
TooltipPlace PlaceTooltipBesideWindow(const UIWindowBase* window);
// Pins the popup there.
void PinTooltip(const TooltipPlace& place);
