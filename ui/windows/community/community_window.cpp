/*
 * Wraps the controls of the community window in small operations: switching and enabling tabs,
 * greying, setting one label and reading check boxes. The constructor finds the tab control once
 * and keeps the pointer, while other controls are looked up by id on each call. A control the
 * layout lacks turns its operation into a no-op, or into -1 or false for the queries. The greying
 * methods all end in SetControlGreyed.
 */
#include "ui/windows/community/community_window.h"

#include <cstring>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/tabs_control.h"

namespace {

constexpr int kLists[] = {CommunityWindow::kGuildList, CommunityWindow::kAllianceList,
                          CommunityWindow::kFriendsList, CommunityWindow::kLookingForGuildList};

}  // namespace

void SetControlGreyed(UIControl* control, bool on) {
    if (control == nullptr) return;
    // Buttons carry the greyed state as a bit among their state bits; other controls have a
    // separate disabled setting.
    if (auto* button = dynamic_cast<ButtonBase*>(control))
        button->SetStateBits(ButtonBase::STATE_DISABLED, on);
    else
        control->SetDisabled(on);
    control->Refresh();
}

CommunityWindow::CommunityWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {
    m_tabs = dynamic_cast<TabsControl*>(FindControlById(kTabs));
    if (m_tabs != nullptr) m_tabs->SelectTab(0);
    for (int id : kLists)
        if (auto* list = dynamic_cast<ListBox*>(FindControlById(id))) list->ScrollTo(0);
    // Posted last, when the first tab is selected and the lists are at their top, and skipped
    // without a tab control.
    if (m_tabs != nullptr) PostUIEvent(GetWindowId(), kTabs, kOpenedEvent, 0, 0);
}

void CommunityWindow::SetCommunityTab(int tab) {
    if (m_tabs != nullptr) m_tabs->SelectTab(tab);
}

int CommunityWindow::GetCommunityTab() const { return m_tabs != nullptr ? m_tabs->GetSelectedTab() : -1; }

// The third parameter is unused. Tabs outside 0 to kMaxTabs - 1 are ignored.
void CommunityWindow::SetCommunityTabState(int tab, int enabled, int) {
    if (m_tabs != nullptr && tab >= 0 && tab < TabsControl::kMaxTabs) m_tabs->SetTabEnabled(tab, enabled != 0);
}

void CommunityWindow::GreyCommunityPair(bool on) {
    GreyControl(kPairFirst, on);
    GreyControl(kPairSecond, on);
}

void CommunityWindow::GreyCommunityControl1230(bool on) { GreyControl(kLabelledControl, on); }

void CommunityWindow::SetCommunityLabel1230(const char* text) {
    UIControl* control = FindControlById(kLabelledControl);
    Label* label = dynamic_cast<Label*>(control);
    // The layout may make this control a plain label or a button; for a button, the label inside
    // it is changed.
    if (label == nullptr)
        if (auto* button = dynamic_cast<Button*>(control)) label = button->GetLabel();
    if (label == nullptr) return;
    // A null text clears the label, and strlen needs a real string.
    const char* shown = text != nullptr ? text : "";
    label->SetText(static_cast<int>(std::strlen(shown)), shown);
}

bool CommunityWindow::IsChecked(int controlId) const {
    const auto* box = dynamic_cast<const CheckBox*>(FindControlById(controlId));
    return box != nullptr && box->IsChecked();
}

void CommunityWindow::GreyControl(int controlId, bool on) { SetControlGreyed(FindControlById(controlId), on); }
