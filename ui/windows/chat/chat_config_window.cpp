/*
 * Runs one configuration window in two modes, chat channels and system channels. A fill method
 * loads the filter flags, colours and labels of its mode into the rows, and clicks then change
 * only the window's own copies and its controls. Apply writes the flags to the chat tabs and the
 * colours to the data store, and closes the window. The mode picks the colour keys and the rows
 * that can be selected, so each fill method sets it before either is used.
 */
#include "ui/windows/chat/chat_config_window.h"

#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/interface_host.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/windows/chat/chat_tabs.h"
#include "ui/windows/chat/chat_window.h"
#include "util/string_table.h"

namespace {

// A row's built-in text and its string id, which go to GetGameText together.
struct RowLabel {
    const char* text;
    std::uint16_t id;
};

// Chat rows 0, 14 and 15 have no label.
const RowLabel kChatRows[ChatConfigWindow::kRows] = {
    {"", 0},
    {"'Say' Messages", 718},
    {"'Send' Message", 719},
    {"'Group' Message", 720},
    {"'Guild' Messages", 721},
    {"'Broadcast' Messages", 722},
    {"'Emote' Messages", 723},
    {"'Help' Messages", 724},
    {"'Chat' Messages", 725},
    {"'Advice' Messages", 726},
    {"'Officer' Messages", 727},
    {"'Alliance' Messages", 728},
    {"'Battle Group' Messages", 1534},
    {"'Battle Group Leader' Messages", 1542},
    {"", 0},
    {"", 0},
};

// The index ties a label to its flag and its colour: "Loot" is row 10, so it shows flag 10 of the
// system filters and the colour system26_color. Moving an entry would put its label on another
// filter.
const RowLabel kSystemRows[ChatConfigWindow::kRows] = {
    {"\"Spell\" Messages", 702},
    {"\"You hit\" Message", 703},
    {"\"You are hit\" Message", 704},
    {"\"Skill\" Messages", 705},
    {"\"Merchant\" Messages", 706},
    {"\"Your death\" Messages", 707},
    {"\"Others' death\" Messages", 708},
    {"\"Others' combat\" Messages", 709},
    {"\"Resists Changed\" Messages", 1444},
    {"\"Spell expires\" Messages", 711},
    {"\"Loot\" Messages", 712},
    {"\"Spell resisted\" Messages", 713},
    {"\"Important\" Messages", 714},
    {"\"Damaged\" Messages", 715},
    {"\"Missed\" Messages", 716},
    {"\"Spell Pulse\" Messages", 921},
};

constexpr int kFirstChatRow = 1;
constexpr int kLastChatRow = 13;
constexpr int kHighlightInset = 2;
constexpr int kSystemKindBase = 16;

// Null when there is no interface host, so users of the store test the result.
InterfaceDataStore* DataStore() {
    InterfaceHost* pkHost = GetInterfaceHost();
    return pkHost ? pkHost->GetDataStore() : nullptr;
}

// The data-store colour of a row: "chat%d_color" of its kind in chat mode,
// "system%d_color" of kind 16 + row in system mode.
std::string RowColourKey(ChatConfigWindow::Mode eMode, int iRow) {
    return eMode == ChatConfigWindow::kChatChannels ? IndexedKey("chat%d_color", iRow)
                                                    : IndexedKey("system%d_color", kSystemKindBase + iRow);
}

DataStoreText* StoreText(const std::string& kKey) {
    InterfaceDataStore* pkStore = DataStore();
    return pkStore ? pkStore->FindText(kKey) : nullptr;
}

// Does nothing when the store or the key is missing. The changed flag goes up even if the text is
// the same as before.
void SetStoreText(const std::string& kKey, const char* pcText) {
    if (DataStoreText* pkText = StoreText(kKey)) {
        pkText->text = pcText;
        pkText->changed = true;
    }
}

// In C++ the remainder keeps the sign of iValue, so iCount is added and the remainder taken again
// to land in 0 to iCount - 1. Wrap(-1, 4) is (-1 + 4) % 4 = 3, and Wrap(4, 4) is 0. iCount must be
// above zero.
int Wrap(int iValue, int iCount) { return (iValue % iCount + iCount) % iCount; }

}  // namespace

// Finds the controls once by id and keeps a pointer only if the control has the expected type. A
// template may lack any of them: the pointer is then null, and the other methods test for that
// before use.
ChatConfigWindow::ChatConfigWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {
    for (int iRow = 0; iRow < kRows; ++iRow) {
        UIControl* pkControl = FindControlById(kFirstRowBox + iRow);
        m_apkRowBoxes[static_cast<size_t>(iRow)] = ControlCast::AsCheckBox(pkControl);
    }
    UIControl* pkHighlight = FindControlById(kRowHighlight);
    m_pkRowHighlight =
        pkHighlight && pkHighlight->GetControlType() == CONTROL_TYPE_FULL_RESIZE_IMAGE ? pkHighlight : nullptr;
    for (int i = 0; i < 2; ++i) {
        // The two output buttons must have ids in a row, the previous button first.
        UIControl* pkButton = FindControlById(kPreviousOutput + i);
        m_apkOutputButtons[i] = pkButton && pkButton->GetControlType() == CONTROL_TYPE_BUTTON ? pkButton : nullptr;
    }
}

void ChatConfigWindow::FillChatChannelConfig() {
    int aiFlags[kChatFilterKinds];
    CurrentChatTabs().GetTabFilters(-1, aiFlags);
    // Set before ReadRowColours, which chooses between the chat and system colour keys by it.
    m_eMode = kChatChannels;
    ReadRowColours();
    // Row 0 cannot be selected in chat mode, so the selection starts at row 1.
    SelectRow(kFirstChatRow);
    SetStoreText("chat_config_title", GetGameText("Chat Configuration:  Chat Channels", 1441));
    SetStoreText("chat_config_output_label", GetGameText("Default Output Channel:", 1442));
    // The chat tabs number output channels one lower than kOutputKinds does. The 1 added here is
    // taken off again in ShowOutputName and Apply.
    const int iKind = CurrentChatTabs().GetConfigTabOutputChannel() + 1;
    // Index 0 stays if no entry of kOutputKinds matches, so the later lookups have a valid index.
    m_iOutputIndex = 0;
    for (int i = 0; i < kOutputs; ++i) {
        if (kOutputKinds[static_cast<size_t>(i)] == iKind) m_iOutputIndex = i;
    }
    ShowOutputName();
    for (UIControl* pkButton : m_apkOutputButtons) {
        if (pkButton) pkButton->SetVisible(true);
    }
    for (int iRow = 0; iRow < kRows; ++iRow) {
        SetRowLabel(iRow, GetGameText(kChatRows[iRow].text, kChatRows[iRow].id));
        CheckBox* pkBox = m_apkRowBoxes[static_cast<size_t>(iRow)];
        if (!pkBox) continue;
        const bool bShown = RowSelectable(iRow);
        pkBox->SetVisible(bShown);
        // A hidden box keeps the check state and colour it had before.
        if (!bShown) continue;
        pkBox->SetChecked(aiFlags[iRow] != 0);
        pkBox->SetColor(m_aiRowColours[static_cast<size_t>(iRow)]);
    }
}

void ChatConfigWindow::FillSystemChannelConfig() {
    int aiFlags[kChatFilterKinds];
    CurrentChatTabs().GetSystemFilters(aiFlags);
    m_eMode = kSystemChannels;
    ReadRowColours();
    // Each row can be selected in this mode, so the selection starts at the first.
    SelectRow(0);
    SetStoreText("chat_config_title", GetGameText("Chat Configuration:  System Channels", 1443));
    SetStoreText("chat_config_output_label", "");
    SetStoreText("chat_config_current_output", "");
    // The output channel belongs to chat mode. Here its buttons are hidden, and OnControlClick
    // ignores them as well.
    for (UIControl* pkButton : m_apkOutputButtons) {
        if (pkButton) pkButton->SetVisible(false);
    }
    for (int iRow = 0; iRow < kRows; ++iRow) {
        SetRowLabel(iRow, GetGameText(kSystemRows[iRow].text, kSystemRows[iRow].id));
        if (CheckBox* pkBox = m_apkRowBoxes[static_cast<size_t>(iRow)]) {
            pkBox->SetVisible(true);
            pkBox->SetChecked(aiFlags[iRow] != 0);
            pkBox->SetColor(m_aiRowColours[static_cast<size_t>(iRow)]);
        }
    }
}

void ChatConfigWindow::OnControlClick(UIControl* pkControl) {
    const int iId = pkControl ? pkControl->GetControlId() : -1;
    if (iId >= kFirstRowArea && iId <= kLastRowArea) {
        // The area ids run in row order, so the id less kFirstRowArea is the row. A click on a row
        // that cannot be selected ends here and is not passed to the base class.
        if (RowSelectable(iId - kFirstRowArea)) SelectRow(iId - kFirstRowArea);
    } else if (iId == kPreviousColour || iId == kNextColour) {
        StepColour(iId == kNextColour ? 1 : -1);
    } else if ((iId == kPreviousOutput || iId == kNextOutput) && m_eMode == kChatChannels) {
        StepOutput(iId == kNextOutput ? 1 : -1);
    } else if (iId == kApply) {
        Apply();
    } else if (iId == kClose) {
        // Closing without Apply drops the edited colours and flags; the next fill loads the stored
        // ones again.
        Close();
    } else {
        UIWindow::OnControlClick(pkControl);
    }
}

// Marks the row labels as changed without touching their text. The argument is unused, so this
// happens both on showing and on hiding.
void ChatConfigWindow::ApplyVisible(bool) {
    for (int iRow = 0; iRow < kRows; ++iRow) {
        if (DataStoreText* pkText = StoreText(IndexedKey("chat_config_channel%d", iRow))) {
            pkText->changed = true;
        }
    }
}

// Loads the working copies that StepColour edits and Apply writes back. A colour that the store
// does not have, or a missing store, reads as palette index 0.
void ChatConfigWindow::ReadRowColours() {
    InterfaceDataStore* pkStore = DataStore();
    for (int iRow = 0; iRow < kRows; ++iRow) {
        const DataStoreColor* pkColour = pkStore ? pkStore->FindColor(RowColourKey(m_eMode, iRow)) : nullptr;
        m_aiRowColours[static_cast<size_t>(iRow)] = pkColour ? pkColour->paletteIndex : 0;
    }
}

bool ChatConfigWindow::RowSelectable(int iRow) const {
    if (m_eMode == kChatChannels) return iRow >= kFirstChatRow && iRow <= kLastChatRow;
    return iRow >= 0 && iRow < kRows;
}

// iRow indexes the boxes directly and must be from 0 to kRows - 1; callers pass a fixed row or one
// that passed RowSelectable. The highlight goes two pixels up and left of the box, so a box at
// (50, 80) puts it at (48, 78). Without a box the selection still moves, but the highlight stays.
void ChatConfigWindow::SelectRow(int iRow) {
    m_iSelectedRow = iRow;
    const CheckBox* pkBox = m_apkRowBoxes[static_cast<size_t>(iRow)];
    if (m_pkRowHighlight && pkBox) {
        const UIPoint kBox = pkBox->GetPosition();
        m_pkRowHighlight->SetPosition(UIPoint{kBox.x - kHighlightInset, kBox.y - kHighlightInset});
    }
}

void ChatConfigWindow::StepColour(int iStep) {
    CheckBox* pkBox = m_apkRowBoxes[static_cast<size_t>(m_iSelectedRow)];
    if (!pkBox || !pkBox->IsVisible()) return;
    // A reference, so the step is stored in m_aiRowColours, where Apply picks it up.
    int& iColour = m_aiRowColours[static_cast<size_t>(m_iSelectedRow)];
    // The palette is a ring: a step back from colour 0 gives kPaletteColours - 1.
    iColour = Wrap(iColour + iStep, kPaletteColours);
    pkBox->SetColor(iColour);
}

// Changes the index and the shown name only; the tab gets its new channel in Apply.
void ChatConfigWindow::StepOutput(int iStep) {
    m_iOutputIndex = Wrap(m_iOutputIndex + iStep, kOutputs);
    ShowOutputName();
}

void ChatConfigWindow::ShowOutputName() {
    SetStoreText("chat_config_current_output", ChatWindow::GetChatTabName(kOutputKinds[static_cast<size_t>(m_iOutputIndex)] - 1));
}

void ChatConfigWindow::Apply() {
    int aiStates[kChatFilterKinds];
    for (int iRow = 0; iRow < kRows; ++iRow) {
        const CheckBox* pkBox = m_apkRowBoxes[static_cast<size_t>(iRow)];
        // A row without a check box counts as on, so a template that lacks the box does not switch
        // that filter off.
        aiStates[iRow] = !pkBox || pkBox->IsChecked() ? 1 : 0;
    }
    if (m_eMode == kChatChannels) {
        // The first and last rows cannot be set by the user in chat mode, so their flags are
        // forced on, whatever their hidden boxes hold.
        aiStates[0] = 1;
        aiStates[kRows - 1] = 1;
    }
    if (InterfaceDataStore* pkStore = DataStore()) {
        for (int iRow = 0; iRow < kRows; ++iRow) {
            // Uses the same key function and mode as ReadRowColours, so each colour returns to the
            // entry it was read from.
            SetStoreColorIndex(*pkStore, RowColourKey(m_eMode, iRow).c_str(), m_aiRowColours[static_cast<size_t>(iRow)]);
        }
    }
    CurrentChatTabs().MarkPanesChanged();
    if (m_eMode == kChatChannels) {
        CurrentChatTabs().SetTabFilters(-1, aiStates);
        CurrentChatTabs().SetTabOutputChannel(-1, kOutputKinds[static_cast<size_t>(m_iOutputIndex)] - 1);
    } else {
        CurrentChatTabs().SetSystemFilters(aiStates);
    }
    Close();
}

// The host hides the window by its index; without a host the window hides itself.
void ChatConfigWindow::Close() {
    if (InterfaceHost* pkHost = GetInterfaceHost()) {
        pkHost->ShowWindow(kWindowChatConfig, false);
    } else {
        SetVisible(false);
    }
}

void ChatConfigWindow::SetRowLabel(int iRow, const char* pcText) {
    SetStoreText(IndexedKey("chat_config_channel%d", iRow), pcText);
}
