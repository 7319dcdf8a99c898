/*
 * Edits key bindings in a staged table, while the Ctrl and Alt options write straight to the live
 * input state and are put back by Cancel. A click on an action row starts recording and asks the
 * input code for a key, which comes back through the free functions at the end and lands in
 * AssignKeyToRow. The list is redrawn from the staged table after an edit. Recording is noted in
 * three places, the window, the input state and the interface manager, so Close and AssignKeyToRow
 * reset them together.
 */
#include "ui/windows/options/key_config_window.h"

#include <algorithm>

#include "game/play/input/input_records.h"
#include "game/play/input/input_state.h"
#include "game/play/input/key_states.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/options/key_actions.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/string_table.h"

namespace {

constexpr const char* kListKey = "key_config";
// Clear stages this code with no flags; it is also the highest code AssignKeyToRow accepts.
constexpr int kClearedKey = kKeyNoKey;


// A row of -1 means that no row waits for a key. Without a manager the call does nothing.
void SetCaptureRow(int iRow)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->keyCaptureRow = iRow;
}

void SetCell(ListModel& kList, int iRow, int iColumn, const char* pcText)
{
    ListCellData kCell;
    kCell.row = iRow;
    kCell.column = iColumn;
    kCell.text = pcText;
    kList.SetCell(kCell);
}

}  // namespace

KeyConfigWindow::KeyConfigWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

// Looked up afresh on each call and null while the host, its data store or the list is absent, so
// callers must test the result.
ListModel* KeyConfigWindow::List() const
{
    InterfaceHost* pkHost = GetInterfaceHost();
    InterfaceDataStore* pkStore = pkHost ? pkHost->GetDataStore() : nullptr;
    return pkStore ? pkStore->FindList(kListKey) : nullptr;
}

// Drops only the list model's selection; m_iSelectedRow, which marks the row being recorded, is
// left alone.
void KeyConfigWindow::ClearListSelection()
{
    if (ListModel* pkList = List())
        pkList->SelectRow(-1);
}

// Positive turns move towards the top: from top row 5, two turns give 3, and from row 1, three
// turns give -2, which is raised to 0.
void KeyConfigWindow::HandleMouseWheel(UIPoint, int iTurns)
{
    auto* pkList = dynamic_cast<ListBox*>(FindControlById(kList));
    if (pkList)
        pkList->ScrollTo(std::max(0, pkList->GetTop() - iTurns));
}

// Open runs on each call with true, without asking whether the window is already showing, so
// staged edits are dropped then too.
void KeyConfigWindow::ApplyVisible(bool bVisible)
{
    if (bVisible)
        Open();
}

void KeyConfigWindow::Open()
{
    int iMmo = 0;
    IniGetInt(UserSettingsPath().c_str(), "keyboard", "usemmo", &iMmo, 0, false);
    m_bMmo = iMmo != 0;
    m_akStaged = Input().keyBindings;
    // Kept for Cancel, because the two check boxes change the live modifiers and not a staged
    // value.
    m_uiOpenedCtrl = Input().ctrlModifier;
    m_uiOpenedAlt = Input().altModifier;
    m_iSelectedRow = -1;
    m_bRecording = false;
    ShowOptions();
    RefreshList();
}

// The check boxes are set from the live modifiers, so this has to follow each change to them.
void KeyConfigWindow::ShowOptions()
{
    if (auto* pkCtrl = dynamic_cast<CheckBox*>(FindControlById(kCtrlOption)))
        pkCtrl->SetChecked(Input().ctrlModifier != 0);
    if (auto* pkAlt = dynamic_cast<CheckBox*>(FindControlById(kAltOption)))
        pkAlt->SetChecked(Input().altModifier != 0);
}

void KeyConfigWindow::RefreshList()
{
    ListModel* pkList = List();
    if (!pkList)
        return;
    const auto& aiRows = KeyConfigRowTable();
    for (int iRow = 0; iRow < kKeyConfigRows; ++iRow) {
        const int iAction = aiRows[static_cast<size_t>(iRow)];
        // The negative markers must be dealt with before iAction is used as an index into the
        // staged table.
        if (iAction == kKeyRowBlank)
            continue;
        if (iAction == kKeyRowHeader) {
            SetCell(*pkList, iRow, 0, GetCategoryName(iRow));
            continue;
        }
        SetCell(*pkList, iRow, 0, GetActionName(iAction));
        const KeyBinding& kStaged = m_akStaged[static_cast<size_t>(iAction)];
        // Tested first, so the row being recorded shows an empty key cell whether or not its
        // action has a binding.
        if (m_bRecording && iRow == m_iSelectedRow)
            SetCell(*pkList, iRow, 1, "");
        else if (kStaged.key == kKeyUnbound)
            SetCell(*pkList, iRow, 1, GetGameText("Unset", 92));
        else
            SetCell(*pkList, iRow, 1, KeyBindingText(kStaged.key, kStaged.mask).c_str());
    }
}

// Ends a pending capture before hiding, so a key pressed afterwards is not taken for a row. The
// staged table needs no reset because Open overwrites it.
void KeyConfigWindow::Close()
{
    m_bRecording = false;
    Input().keyCaptureRequested = 0;
    SetCaptureRow(-1);
    if (InterfaceHost* pkHost = GetInterfaceHost())
        pkHost->ShowWindow(kWindowKeyConfig, false);
    else
        SetVisible(false);
}

void KeyConfigWindow::LoadLayout(const char* pcSection)
{
    // The layout reader fills the live table; the live bindings stay as
    // they were until OK.
    const KeyBindingTable kLive = Input().keyBindings;
    LoadKeyLayout(pcSection);
    // Has to sit between the load and the restore; after the restore it would stage the old
    // bindings instead of the layout.
    m_akStaged = Input().keyBindings;
    Input().keyBindings = kLive;
    RefreshList();
}

void KeyConfigWindow::HandleButton(int iEvent)
{
    switch (iEvent) {
    case kOkEvent:
        // SaveKeyBindings is given no table, so the staged bindings must be live before it runs.
        Input().keyBindings = m_akStaged;
        IniSetInt(UserSettingsPath().c_str(), "keyboard", "usemmo", m_bMmo ? 1 : 0);
        SaveKeyBindings();
        Close();
        return;
    case kCancelEvent:
        // Only the modifiers need undoing, since staged bindings never reached the live table.
        Input().ctrlModifier = m_uiOpenedCtrl;
        Input().altModifier = m_uiOpenedAlt;
        Close();
        return;
    case kClearEvent:
        // A row is selected from ClickRow until a key is assigned, so Clear acts on the row being
        // recorded and otherwise just redraws.
        if (m_iSelectedRow >= 0) {
            const int iAction = KeyConfigRowTable()[static_cast<size_t>(m_iSelectedRow)];
            if (iAction >= 0)
                m_akStaged[static_cast<size_t>(iAction)] = KeyBinding{kClearedKey, 0};
        }
        RefreshList();
        return;
    case kFpsLayoutEvent:
    case kRpgLayoutEvent:
    case kMmoLayoutEvent: {
        // Event 387 gives m_bMmo true, Ctrl 1 and "mmodefault"; event 385 gives false, 0 and
        // "fpsdefault". The modifiers go live at once, while usemmo is written only by OK.
        m_bMmo = iEvent == kMmoLayoutEvent;
        Input().ctrlModifier = m_bMmo ? 1 : 0;
        Input().altModifier = 1;
        ShowOptions();
        LoadLayout(iEvent == kFpsLayoutEvent ? "fpsdefault" : iEvent == kRpgLayoutEvent ? "rpgdefault" : "mmodefault");
        return;
    }
    default: return;
    }
}

void KeyConfigWindow::ClickRow(int iRow)
{
    // A row outside the table becomes -1 and ends like a header or blank row: the list selection
    // is cleared and nothing is recorded.
    const int iAction = iRow >= 0 && iRow < kKeyConfigRows ? KeyConfigRowTable()[static_cast<size_t>(iRow)] : -1;
    ClearListSelection();
    if (iAction < 0)
        return;
    m_bRecording = true;
    Input().keyCaptureRequested = 1;
    SetCaptureRow(iRow);
    // Must be set before RefreshList, which uses it to empty the key cell of this row.
    m_iSelectedRow = iRow;
    RefreshList();
}

void KeyConfigWindow::ToggleCtrlOption()
{
    Input().ctrlModifier = Input().ctrlModifier ? 0 : 1;
    ShowOptions();
}

void KeyConfigWindow::ToggleAltOption()
{
    Input().altModifier = Input().altModifier ? 0 : 1;
    ShowOptions();
}

void KeyConfigWindow::OnControlClick(UIControl* pkControl)
{
    switch (pkControl->GetControlId()) {
    case kList: {
        auto* pkTable = dynamic_cast<ListBox*>(pkControl);
        ClickRow(pkTable ? pkTable->GetSelectedRow() : -1);
        return;
    }
    case kCtrlOption: ToggleCtrlOption(); return;
    case kAltOption: ToggleAltOption(); return;
    default: break;
    }
    const int iEvent = pkControl->GetClickEvent();
    // Relies on the button events being consecutive; an event outside kOkEvent to kMmoLayoutEvent
    // goes to the base class.
    if (iEvent >= kOkEvent && iEvent <= kMmoLayoutEvent) {
        HandleButton(iEvent);
        return;
    }
    UIWindow::OnControlClick(pkControl);
}

void KeyConfigWindow::AssignKeyToRow(int iRow, int iKey, int iFlags)
{
    if (iRow < 0 || iRow >= kKeyConfigRows || iKey < 0 || iKey > kKeyNoKey)
        return;
    const int iAction = KeyConfigRowTable()[static_cast<size_t>(iRow)];
    if (iAction < 0)
        return;
    const KeyBinding kNew{iKey, iFlags};
    // Keeps a key and flags pair on one action, going through all actions and not just the listed
    // ones. If action 5 holds key 30 with flags 1 and action 8 is given the same pair, action 5
    // falls back to a default KeyBinding; key 30 with flags 0 would stay.
    for (int a = 0; a < kActionCount; ++a) {
        KeyBinding& kStaged = m_akStaged[static_cast<size_t>(a)];
        if (a == iAction)
            kStaged = kNew;
        else if (kStaged.key == kNew.key && kStaged.mask == kNew.mask)
            kStaged = KeyBinding{};
    }
    // Recording ends before the redraw, or the row would still show an empty cell instead of its
    // new key.
    m_iSelectedRow = -1;
    m_bRecording = false;
    Input().keyCaptureRequested = 0;
    SetCaptureRow(-1);
    RefreshList();
    ClearListSelection();
}

namespace {

// Finds the window object without testing whether it is visible; null without a manager or if the
// window is of another class.
KeyConfigWindow* OpenKeyConfig()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<KeyConfigWindow*>(pkManager->GetTemplateWindow(kWindowKeyConfig)) : nullptr;
}

}  // namespace

// Takes the row from the caller and does not require recording, unlike KeyConfigCapturedKey, which
// uses the window's own row.
void KeyConfigAssignKey(int iRow, int iKey, int iFlags)
{
    if (KeyConfigWindow* pkWindow = OpenKeyConfig())
        pkWindow->AssignKeyToRow(iRow, iKey, iFlags);
}

void KeyConfigCapturedKey(int iKey, int iFlags)
{
    if (KeyConfigWindow* pkWindow = OpenKeyConfig(); pkWindow && pkWindow->IsRecording())
        pkWindow->AssignKeyToRow(pkWindow->GetSelectedRow(), iKey, iFlags);
}
