/*
 * Runs the small windows for group, performance, friends, pet, concentration, keep upgrade, title
 * and training. Much of what they show is kept in the interface's data store under text keys,
 * which the helpers at the top read and write; a missing manager, store or key is tolerated. Click
 * handlers deal with their own controls, often by posting an event, and pass the rest to the base
 * window. Rules that need no window come from small_window_rules.
 */
#include "ui/windows/small/small_windows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/framework/core/control_lookup.h"
#include "ui/windows/small/small_window_rules.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kMemberRowEventFirst = 122;
constexpr int kArrowCursor = 1;
constexpr int kStanceFirst = 1000, kStances = 3;
constexpr int kMovementFirst = 1003, kMovements = 4;
constexpr int kStanceEvent = 166, kMovementEvent = 165;
constexpr int kTitleEvent = 388;
constexpr std::uint16_t kPetLabelColor = 0;

// Looked up on each use rather than kept, and null while there is no manager, so callers must test
// it.
InterfaceDataStore* Store() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->GetDataStore() : nullptr;
}

void SetNumber(const std::string& kKey, float fValue) {
    if (InterfaceDataStore* pkStore = Store())
        if (ProgressValue* pkValue = pkStore->FindNumber(kKey)) pkValue->Set(fValue);
}

// Sets "<key>0".."<key>n-1" to 1 for the chosen one and 0 for the others.
void ChooseOne(const char* pcKey, int iCount, int iChosen) {
    // With key "mini_pet_combat", count 3 and choice 1, the values 0, 1, 0 go to the keys ending
    // in 0, 1 and 2.
    for (int i = 0; i < iCount; ++i) SetNumber(pcKey + std::to_string(i), i == iChosen ? 1.0f : 0.0f);
}

void ResetSelection(const char* pcList) {
    // Row -1 means no selection.
    if (InterfaceDataStore* pkStore = Store())
        if (ListModel* pkList = pkStore->FindList(pcList)) pkList->SelectRow(-1);
}

}  // namespace

MiniGroupWindow::MiniGroupWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {
    for (int i = 0; i < kRows; ++i) {
        m_apkNames[i] = FindControlOfType<Label>(*this, 1000 + i, CONTROL_TYPE_LABEL);
        m_apkIcons[i] = FindControlById(3000 + i);
    }
}

void MiniGroupWindow::Update() {
    InterfaceDataStore* pkStore = Store();
    const ProgressValue* pkSize = pkStore != nullptr ? pkStore->FindNumber("group_number") : nullptr;
    // Without a stored group size the count is 0 and the status icons are hidden.
    const float fSize = pkSize != nullptr ? pkSize->value : 0.0f;
    for (int i = 0; i < kRows; ++i)
        if (m_apkIcons[i] != nullptr) m_apkIcons[i]->SetVisible(MiniGroupRowShown(i, fSize));
    UIWindow::Update();
}

void MiniGroupWindow::OnControlClick(UIControl* pkControl) {
    // Event 124 means row 2. A null control gives -1, which matches no row.
    const int iRow = pkControl != nullptr ? pkControl->GetClickEvent() - kMemberRowEventFirst : -1;
    if (iRow >= 0 && iRow < kRows) {
        if (m_apkNames[iRow] != nullptr) m_apkNames[iRow]->SetColor(NiRGBA{1.0f, 1.0f, 0.0f, 1.0f});
        // Remembered for HandleButtonUp, which finishes the click.
        m_iPendingRow = iRow;
    }
    UIWindow::OnControlClick(pkControl);
}

void MiniGroupWindow::HandleButtonUp(UIPoint) {
    if (m_iPendingRow < 0) return;
    char acKey[32];
    std::snprintf(acKey, sizeof acKey, "group_name%d", m_iPendingRow);
    if (InterfaceDataStore* pkStore = Store())
        if (DataStoreText* pkText = pkStore->FindText(acKey)) pkText->changed = true;
    // Cleared so that a later release without a new click on a name does nothing.
    m_iPendingRow = -1;
}

PerformanceWindow::PerformanceWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {
    for (int i = 0; i < kMeters; ++i) {
        m_apkLarge[i] = FindControlById(1000 + i);
        m_apkSmall[i] = FindControlById(2000 + i);
    }
    // Takes the small meters out of the window and keeps them in m_aspOutside.
    SetLarge(true);
}

// Swaps the large and small meters. The window owns the controls in use and m_aspOutside[i] owns
// the one set aside, while the raw pointer arrays remember both. Calling it again with the same
// size moves no meter, as the hidden one is already outside.
void PerformanceWindow::SetLarge(bool bLarge) {
    m_bLarge = bLarge;
    UIControl** apkShown = bLarge ? m_apkLarge : m_apkSmall;
    UIControl** apkHidden = bLarge ? m_apkSmall : m_apkLarge;
    for (int i = 0; i < kMeters; ++i) {
        if (apkHidden[i] != nullptr && ContainsControl(apkHidden[i])) {
            std::unique_ptr<UIControl> spTaken = RemoveControl(apkHidden[i]);
            // The shown meter must go back into the window before the next line stores the other
            // one in the same place; otherwise that assignment would destroy it.
            if (m_aspOutside[i].get() == apkShown[i]) AddControl(std::move(m_aspOutside[i]));
            m_aspOutside[i] = std::move(spTaken);
        } else if (apkShown[i] != nullptr && m_aspOutside[i].get() == apkShown[i]) {
            // Reached when the hidden meter is missing or not in the window while the shown one is
            // still set aside.
            AddControl(std::move(m_aspOutside[i]));
        }
    }
    SetSize(bLarge ? UISize{96, 32} : UISize{48, 16});
    SetPosition(GetScreenPosition());
}

MiniFriendsWindow::MiniFriendsWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore), m_pkText(FindControlOfType<TextArea>(*this, 1009, CONTROL_TYPE_TEXT_AREA)) {}

void MiniFriendsWindow::HandleMouseWheel(UIPoint, int iNotches) {
    if (m_pkText == nullptr) return;
    // Scrolling stops at the top: from 3, five notches give -2, raised to 0.
    m_pkText->ScrollTo(std::max(m_pkText->GetScrollTop() - iNotches, 0));
}

MiniPetWindow::MiniPetWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

void MiniPetWindow::OnControlClick(UIControl* pkControl) {
    const int iId = pkControl != nullptr ? pkControl->GetControlId() : 0;
    if (iId >= kStanceFirst && iId < kStanceFirst + kStances) {
        // The stored flags change at once, so the chosen stance shows without waiting for an
        // answer to the event.
        ChooseOne("mini_pet_combat", kStances, iId - kStanceFirst);
        // The event counts stances from 1: control 1001 sends 2.
        PostUIEvent(GetWindowId(), iId, kStanceEvent, 0, iId - kStanceFirst + 1);
        return;
    }
    if (iId >= kMovementFirst && iId < kMovementFirst + kMovements) {
        ChooseOne("mini_pet_movement", kMovements, iId - kMovementFirst);
        // Movements also count from 1: control 1005 is index 2 and sends 3.
        PostUIEvent(GetWindowId(), iId, kMovementEvent, 0, iId - kMovementFirst + 1);
        return;
    }
    UIWindow::OnControlClick(pkControl);
}

void MiniPetWindow::OnControlShiftClick(UIControl* pkControl) {
    const PetCommand* pkCommand = pkControl != nullptr ? FindPetCommand(pkControl->GetControlId()) : nullptr;
    InterfaceManager* pkManager = InterfaceManager::Current();
    // A control without a pet command, or no manager to drag with, leaves the click to the base
    // window. Past this line pkControl is known not to be null.
    if (pkCommand == nullptr || pkManager == nullptr) return UIWindow::OnControlShiftClick(pkControl);
    pkManager->SetCursor(kArrowCursor);
    // Stops the window from following the mouse while the command is dragged.
    SetMoving(false);
    const UIPoint kAt = GetScreenPosition() + pkControl->GetPosition();
    pkManager->BeginDrag(pkCommand->icon, kPetCommandDrag, pkCommand->command, 0, kAt.x, kAt.y);
    // Needs the drag icon that BeginDrag sets up, so it comes last.
    if (pkCommand->control == 1009 && pkManager->GetDragIcon() != nullptr)
        pkManager->GetDragIcon()->SetLabel(GetGameText("PET", 1701), kPetLabelColor);
}

ConcentrationWindow::ConcentrationWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore), m_pkList(FindControlOfType<ListBox>(*this, 2000, CONTROL_TYPE_LIST_BOX)) {}

void ConcentrationWindow::OnControlClick(UIControl* pkControl) {
    // The null test is needed because m_pkList may be null too, and two nulls would compare equal.
    if (pkControl == nullptr || pkControl != m_pkList) return UIWindow::OnControlClick(pkControl);
    const int iRow = m_pkList->GetSelectedRow();
    // The entry count is passed as 0 because left clicks ignore it. With no row selected the event
    // is 0 and nothing is posted.
    if (const int iEvent = ConcentrationClickEvent(false, iRow, 0); iEvent != 0)
        PostUIEvent(GetWindowId(), pkControl->GetControlId(), iEvent, iRow, 0);
}

void ConcentrationWindow::OnControlRightClick(UIControl* pkControl) {
    if (pkControl == nullptr || pkControl != m_pkList) return UIWindow::OnControlRightClick(pkControl);
    InterfaceDataStore* pkStore = Store();
    const ListModel* pkEntries = pkStore != nullptr ? pkStore->FindList("conc_list") : nullptr;
    const int iRow = m_pkList->GetSelectedRow();
    // A missing list counts as empty, so a right click then posts nothing.
    if (const int iEvent = ConcentrationClickEvent(true, iRow, pkEntries != nullptr ? pkEntries->RowCount() : 0);
        iEvent != 0)
        PostUIEvent(GetWindowId(), pkControl->GetControlId(), iEvent, iRow, 0);
}

KeepUpgradeWindow::KeepUpgradeWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore),
      m_pkChoice(FindControlOfType<ComboBox>(*this, 1000, CONTROL_TYPE_COMBO_BOX)),
      m_pkChoiceLabel(FindControlOfType<Label>(*this, 1001, CONTROL_TYPE_LABEL)) {
    if (m_pkChoice == nullptr) return;
    // Entries are added in the order of their numbers, so the combo box selection can be used
    // directly as the entry for KeepUpgradeTypeFlag.
    for (int i = 0; i < kKeepUpgradeChoices; ++i) m_pkChoice->AddEntry(KeepUpgradeEntryText(i));
    m_pkChoice->SetSelection(0);
}

// The bits of iButtons choose the controls: 1 shows 1002 and 1003, 2 shows the combo box in place
// of its label, 4 shows 1004 and 1005. A value of 5 thus shows those four and the label 1001.
void KeepUpgradeWindow::SetUpgradeInfo(int iButtons, int iType) {
    // A type with none of the known bits keeps the earlier choice and text.
    if (const int iEntry = KeepUpgradeEntryOfType(iType); iEntry >= 0) {
        m_iChoice = iEntry;
        if (m_pkChoice != nullptr) m_pkChoice->SetSelection(iEntry);
        if (m_pkChoiceLabel != nullptr) {
            const char* pcText = KeepUpgradeEntryText(iEntry);
            m_pkChoiceLabel->SetText(static_cast<int>(std::char_traits<char>::length(pcText)), pcText);
        }
    }
    ShowAndEnable(FindControlById(1002), (iButtons & 1) != 0);
    ShowAndEnable(FindControlById(1003), (iButtons & 1) != 0);
    m_bChoiceShown = (iButtons & 2) != 0;
    if (m_pkChoice != nullptr) m_pkChoice->SetVisible(m_bChoiceShown);
    if (m_pkChoiceLabel != nullptr) m_pkChoiceLabel->SetVisible(!m_bChoiceShown);
    ShowAndEnable(FindControlById(1004), (iButtons & 4) != 0);
    if (UIControl* pkLabel = FindControlById(1005)) pkLabel->SetVisible((iButtons & 4) != 0);
}

void KeepUpgradeWindow::GetUpgradeChoice(int& iType, int& iLevel) const {
    const int iEntry = m_pkChoice != nullptr ? m_pkChoice->GetSelection() : -1;
    // While the combo box is hidden its selection does not count, and the type is 1, as with no
    // choice.
    iType = m_bChoiceShown ? KeepUpgradeTypeFlag(iEntry) : KeepUpgradeTypeFlag(-1);
    InterfaceDataStore* pkStore = Store();
    const ProgressValue* pkTarget = pkStore != nullptr ? pkStore->FindNumber("keep_upgrade_target") : nullptr;
    // A stored target of 3 gives level 2; a missing one gives 0.
    iLevel = KeepUpgradeLevel(pkTarget != nullptr ? pkTarget->value : 0.0f);
}

TitleWindow::TitleWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

void TitleWindow::OnControlClick(UIControl* pkControl) {
    const int iId = pkControl != nullptr ? pkControl->GetControlId() : 0;
    // Control 1003 posts the title event and leaves the window open, while 1004 just hides it.
    if (iId == 1003) return PostUIEvent(GetWindowId(), iId, kTitleEvent, 0, 0);
    if (iId == 1004) return SetVisible(false);
    UIWindow::OnControlClick(pkControl);
}

TrainWindow::TrainWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore),
      m_pkRealm(FindControlOfType<ListBox>(*this, 1002, CONTROL_TYPE_LIST_BOX)),
      m_pkSkills(FindControlOfType<ListBox>(*this, 1003, CONTROL_TYPE_LIST_BOX)) {}

void TrainWindow::OnControlClick(UIControl* pkControl) {
    // A click in either list drops that list's selected row before the base window handles the
    // click. The null test keeps a missing list from matching a null control.
    if (pkControl != nullptr && pkControl == m_pkRealm) ResetSelection("train_realm");
    if (pkControl != nullptr && pkControl == m_pkSkills) ResetSelection("train_skills");
    UIWindow::OnControlClick(pkControl);
}

void TrainWindow::HandleMouseWheel(UIPoint, int iNotches) {
    // Both lists scroll together wherever the pointer is, and neither goes above row 0.
    for (ListBox* pkList : {m_pkRealm, m_pkSkills})
        if (pkList != nullptr) pkList->ScrollTo(std::max(pkList->GetTop() + iNotches, 0));
}

void TrainWindow::OnHide() {
    // The selections live in the data store and would outlast the hidden window, so they are
    // cleared here.
    ResetSelection("train_realm");
    ResetSelection("train_skills");
}
