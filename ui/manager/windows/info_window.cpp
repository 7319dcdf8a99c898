#include "ui/manager/windows/info_window.h"

#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/text/text_area.h"

InfoWindow::InfoWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore), m_pkText(ControlCast::AsTextArea(FindControlById(kTextControl)))
{
}

void InfoWindow::HandleMouseWheel(UIPoint kLocal, int iNotches)
{
    if (!m_pkText || !m_pkText->HitTest(kLocal))
        return;
    const int iTop = m_pkText->GetScrollTop() - iNotches;
    if (iTop >= 0)
        m_pkText->ScrollTo(iTop);
}
