/*
 * Turns off model selection on the candidate list while the window is built; a definition without
 * that list is left as it is.
 */
#include "ui/windows/small/candidate_window.h"

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/widgets/lists/list_box.h"

CandidateWindow::CandidateWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {
    if (auto* pkList = FindControlOfType<ListBox>(*this, kCandidateList, CONTROL_TYPE_LIST_BOX))
        pkList->SetModelSelectionOff(true);
}
