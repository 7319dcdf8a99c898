/*
 * Separates clicks on keyword links from other clicks. A link number of 0 or more is posted as the
 * keyword event and goes no further; a click on plain text is treated like one on any other
 * control and reaches the base window unless its id is silent.
 */
#include "ui/manager/windows/interact_window.h"

#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/text/text_area.h"

InteractWindow::InteractWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore), m_pkText(ControlCast::AsTextArea(FindControlById(kTextControl)))
{
}

void InteractWindow::OnControlClick(UIControl* pkControl)
{
    if (pkControl == m_pkText && m_pkText->GetClickedLink() >= 0) {
        PostUIEvent(GetWindowId(), kTextControl, kKeywordEvent, m_pkText->GetClickedLink(), 0);
        return;
    }
    const int iId = pkControl->GetControlId();
    if (iId >= kFirstSilentControl && iId <= kLastSilentControl)
        return;
    UIWindow::OnControlClick(pkControl);
}
