/*
 * Runs the group window from two sides: clicks post events or open other windows through the host,
 * and Update brings the controls in line with the data store. Update reads the member count and
 * the layout mode, and calls ApplyLayout when the mode differs from the one held. The held mode
 * also decides which query event a click posts. Without a host or its data store, Update changes
 * nothing.
 */
#include "ui/windows/actions/group_window.h"

#include <algorithm>
#include <utility>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/manager/core/interface_manager.h"
#include "util/string_table.h"

namespace {

// A stored count or mode: the value plus 0.05, truncated.
int StoredWhole(const ProgressValue* pkValue) { return static_cast<int>(pkValue->value + 0.05f); }

}  // namespace

GroupWindow::GroupWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

void GroupWindow::Show(int iControl, bool bShown)
{
    if (UIControl* pkControl = FindControlById(iControl))
        pkControl->SetVisible(bShown);
}

void GroupWindow::OnControlClick(UIControl* pkControl)
{
    if (!pkControl)
        return;
    InterfaceHost* pkHost = GetInterfaceHost();
    const int iId = pkControl->GetControlId();
    switch (iId) {
    case kInvite:
        PostUIEvent(GetWindowId(), iId, kEventInvite, 0, 0);
        return;
    case kDisband:
        PostUIEvent(GetWindowId(), iId, kEventDisband, 0, 0);
        return;
    case kToggleStats:
        if (pkHost)
            pkHost->ToggleWindow(kStatsWindowIndex);
        return;
    case kQuery:
        // Only mode 0 posts the solo query; every other mode, including the initial -1, posts the
        // group query.
        PostUIEvent(GetWindowId(), iId, m_iMode == 0 ? kEventQuerySolo : kEventQueryGroup, 0, 0);
        return;
    case kGroupFinder:
        if (pkHost)
            pkHost->ShowWindow(kGroupFinderWindowIndex, true);
        return;
    case kToggleSecond:
        if (pkHost)
            pkHost->ToggleWindow(kSecondWindowIndex);
        return;
    default:
        UIWindow::OnControlClick(pkControl);
    }
}

void GroupWindow::ApplyLayout(int iMode)
{
    m_iMode = iMode;
    // Mode 0 shows invite and boxes 3000 and 3002; mode 1 shows disband and no boxes; modes -1 and
    // 2 show both buttons and all six boxes.
    const bool bAllBoxes = iMode == -1 || iMode == 2;
    Show(kInvite, iMode != 1);
    Show(kDisband, iMode != 0);
    for (int i = 0; i < kBoxes; ++i)
        Show(kFirstBox + i, bAllBoxes || (iMode == 0 && (i == 0 || i == 2)));
    // The other modes leave the label of box 3002 and the check of box 3000 as they were.
    if (iMode != 0 && iMode != 2)
        return;
    UIControl* pkLabelled = FindControlById(kLabelledBox);
    // The control type is tested first because static_cast itself checks nothing.
    if (pkLabelled && pkLabelled->GetControlType() == CONTROL_TYPE_CHECK_BOX)
        static_cast<CheckBox*>(pkLabelled)
            ->SetLabelText(iMode == 0 ? GetGameText("Looking For Group", 840) : GetGameText("Seeking All", 841));
    UIControl* pkFirst = FindControlById(kFirstBox);
    if (pkFirst && pkFirst->GetControlType() == CONTROL_TYPE_CHECK_BOX)
        static_cast<CheckBox*>(pkFirst)->SetChecked(true);
}

void GroupWindow::Update()
{
    InterfaceHost* pkHost = GetInterfaceHost();
    InterfaceDataStore* pkStore = pkHost ? pkHost->GetDataStore() : nullptr;
    if (!pkStore)
        return;
    if (const ProgressValue* pkCount = pkStore->FindNumber("group_number")) {
        // The clamp keeps the row ids within 2000-2007: a stored 9 counts as 8, and a negative
        // number as 0. A count of 3 shows 2000-2002 and hides the rest.
        m_iMembers = std::clamp(StoredWhole(pkCount), 0, kMembers);
        for (int i = 0; i < kMembers; ++i)
            Show(kFirstMember + i, i < m_iMembers);
    }
    // ApplyLayout checks the first box again, so it runs only when the mode changes; run on every
    // update, it would undo a box the player has cleared.
    if (const ProgressValue* pkMode = pkStore->FindNumber("group_mode"); pkMode && StoredWhole(pkMode) != m_iMode)
        ApplyLayout(StoredWhole(pkMode));
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    // The two toggle buttons take their pressed look from whether their window is shown, so it
    // stays right however that window was opened or closed. A missing control or one that is no
    // button gives null and is skipped.
    for (const auto& [iButton, iWindow] : {std::pair{kToggleStats, kStatsWindowIndex}, {kToggleSecond, kSecondWindowIndex}})
        if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(iButton)))
            pkButton->SetPressed(pkManager->IsWindowShown(iWindow));
}
