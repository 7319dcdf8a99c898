/*
 * Handles clicks in the list of search results. The message control posts the selected row, a
 * click on the list copies that row's hidden detail column from the data store to the label, and
 * clicks outside the silent range go on to the base window. The list and the label may be absent
 * from the template, so both are tested before use.
 */
#include "ui/manager/windows/group_results_window.h"

#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "util/text_table/list_model.h"

GroupResultsWindow::GroupResultsWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues)
    : UIWindow(kDef, kStore),
      m_pkResults(ControlCast::AsListBox(FindControlById(kResultsControl))),
      m_pkDetail(ControlCast::AsLabel(FindControlById(kDetailControl))),
      m_pkValues(pkValues)
{
}

void GroupResultsWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (iId == kMessageControl) {
        if (m_pkResults)
            PostUIEvent(GetWindowId(), kMessageControl, UI_EVENT_MESSAGE_GROUP_RESULT, 0,
                        m_pkResults->GetSelectedRow());
        return;
    }
    if (pkControl == m_pkResults && m_pkDetail) {
        ListModel* pkList = m_pkValues ? m_pkValues->FindList(kResultsList) : nullptr;
        ListCellData kCell;
        // The label keeps its earlier text when the list or the cell isn't found; a cell without
        // text clears it.
        if (pkList && pkList->GetCell(kCell, m_pkResults->GetSelectedRow(), kDetailColumn))
            m_pkDetail->SetText(-1, kCell.text ? kCell.text : "");
        return;
    }
    if (iId >= kFirstSilentControl && iId <= kLastSilentControl)
        return;
    UIWindow::OnControlClick(pkControl);
}
