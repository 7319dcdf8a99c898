/*
 * Turns a shift-click into a quick-bar drag when the control's click event is in the window's
 * button table; a null control or an unlisted event goes to the base window's handler.
 */
#include "ui/windows/actions/action_windows.h"

#include "ui/windows/actions/command_buttons.h"

void CommandWindow::OnControlShiftClick(UIControl* pkControl)
{
    QuickbarButtonDrag kDrag;
    if (pkControl && CommandButtonDrag(pkControl->GetClickEvent(), kDrag))
        StartQuickbarButtonDrag(kDrag);
    else
        UIWindow::OnControlShiftClick(pkControl);
}

void SelfCraftWindow::OnControlShiftClick(UIControl* pkControl)
{
    QuickbarButtonDrag kDrag;
    if (pkControl && SelfCraftButtonDrag(pkControl->GetClickEvent(), kDrag))
        StartQuickbarButtonDrag(kDrag);
    else
        UIWindow::OnControlShiftClick(pkControl);
}
