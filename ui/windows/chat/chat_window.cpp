/*
 * Runs the chat window: a system pane above, a chat pane below, a splitter between them, and tabs
 * that each hold a kind filter and an output channel. Selecting a tab filters the chat pane and
 * writes its channel into the session as the chat target, which SendChatLine later reads. Layout
 * computes the split and the positions; dragging and height changes both go through it.
 * Right-clicks choose what the configuration window edits, and a dragged item dropped here can
 * become a delve event. Controls missing from the template stay null and are skipped.
 */
#include "ui/windows/chat/chat_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/state/player/player_session.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/layout/layout_lines.h"
#include "ui/windows/chat/chat_config_window.h"
#include "ui/windows/chat/chat_layout.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "util/string_table.h"

namespace {

constexpr int kDefaultLineHeight = 16;
constexpr int kPaneLines = 5;
constexpr int kPaneMaximumMinimum = 100;
constexpr int kEntryMargin = 2;
constexpr int kArrowCursor = 1;
constexpr int kDragCursor = 3;
constexpr int kItemDragKind = 9;
constexpr int kDelveEvent = 142;
constexpr float kMsPerSecond = 1000.0f;

// Checks the control type before the static cast; a missing or different control gives null, which
// the users of the panes test for.
ChatControl* AsChatControl(UIControl* pkControl) {
    return pkControl && pkControl->GetControlType() == CONTROL_TYPE_CHAT_CONTROL ? static_cast<ChatControl*>(pkControl)
                                                                                 : nullptr;
}

std::array<bool, ChatWindow::kKinds> AsFilter(const std::array<int, ChatWindow::kKinds>& kFlags) {
    std::array<bool, ChatWindow::kKinds> kFilter{};
    for (size_t i = 0; i < kFilter.size(); ++i) kFilter[i] = kFlags[i] != 0;
    return kFilter;
}

int LabelLineHeight(const Label* pkLabel) {
    UIFont* pkFont = pkLabel ? pkLabel->GetFont() : nullptr;
    return pkFont ? pkFont->GetHeight() : kDefaultLineHeight;
}

// The interface's chat configuration window, or none.
ChatConfigWindow* ConfigWindow() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<ChatConfigWindow*>(pkManager->GetTemplateWindow(kWindowChatConfig)) : nullptr;
}

}  // namespace

// iChannel indexes the table, from 0 for "Main" to 11 for "BGroup"; a number outside it gives an
// empty string.
const char* ChatWindow::GetChatTabName(int iChannel) {
    static const struct {
        const char* text;
        std::uint16_t id;
    } kNames[] = {{"Main", 1261},   {"Send", 1262},  {"Group", 1263},   {"Guild", 1264},
                  {"Broad", 1265},  {"Emote", 1266}, {"Help", 1267},    {"Chat", 1268},
                  {"Advice", 1269}, {"Officer", 1270}, {"Alliance", 1271}, {"BGroup", 1538}};
    if (iChannel < 0 || iChannel >= static_cast<int>(std::size(kNames))) return "";
    return GetGameText(kNames[iChannel].text, kNames[iChannel].id);
}

ChatWindow::ChatWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkData)
    : UIWindow(kDef, kStore) {
    // All kinds start shown; the layout line then replaces the first kinds of each tab, as many as
    // KindFlags holds.
    for (auto& kFilters : m_aaiTabFilters) kFilters.fill(1);
    m_aiSystemFilters.fill(1);
    for (int iTab = 0; iTab < kTabs; ++iTab) {
        KindFlags kFlags{};
        ReadChatChannelLine(kLayoutChatKeys[iTab + 1][1], kFlags, m_aiTabChannels[static_cast<size_t>(iTab)]);
        std::copy(kFlags.begin(), kFlags.end(), m_aaiTabFilters[static_cast<size_t>(iTab)].begin());
    }

    m_pkSystemPane = AsChatControl(FindControlById(kSystemPane));
    m_pkChatPane = AsChatControl(FindControlById(kChatPane));
    m_pkEntryLabel = ControlCast::AsLabel(FindControlById(kEntryLabel));
    m_pkEntryTail = ControlCast::AsLabel(FindControlById(kEntryTail));
    m_pkEntryBackground = ControlCast::AsFullResizeImage(FindControlById(kEntryBackground));
    m_pkSplitter = ControlCast::AsInvisibleButton(FindControlById(kSplitter));
    m_pkSystemButton = ControlCast::AsInvisibleButton(FindControlById(kSystemButton));
    for (int iTab = 0; iTab < kTabs; ++iTab)
        m_apkTabs[static_cast<size_t>(iTab)] = ControlCast::AsCheckBox(FindControlById(kFirstTab + iTab));

    if (pkData != nullptr) {
        char acKey[32];
        for (int iKind = 0; iKind < kKinds; ++iKind) {
            std::snprintf(acKey, sizeof acKey, "chat%d_color", iKind);
            if (m_pkChatPane) m_pkChatPane->SetTypeColor(iKind, pkData->FindColor(acKey));
            std::snprintf(acKey, sizeof acKey, "system%d_color", iKind);
            if (m_pkSystemPane) m_pkSystemPane->SetTypeColor(iKind, pkData->FindColor(acKey));
        }
    }
    for (Label* pkLabel : {m_pkEntryLabel, m_pkEntryTail})
        if (pkLabel) pkLabel->SetSize(UISize{pkLabel->GetWidth(), LabelLineHeight(pkLabel)});
    for (int iTab = 0; iTab < kTabs; ++iTab)
        if (CheckBox* pkTab = m_apkTabs[static_cast<size_t>(iTab)])
            pkTab->SetLabelText(GetChatTabName(m_aiTabChannels[static_cast<size_t>(iTab)]));
    ApplySystemFilter();
    // Comes after the controls are found and the channels read: SelectTab filters the chat pane,
    // sets the check marks and publishes the channel.
    SelectTab(0);
    Layout(GetHeight() / 2);
    MarkPanesChanged();
}

// -1 stands for the tab last right-clicked, which is not necessarily the tab on display.
int ChatWindow::ResolveTab(int iTab) const { return iTab == -1 ? m_iConfigTab : iTab; }

void ChatWindow::ApplyChatFilter() {
    if (m_pkChatPane) m_pkChatPane->SetFilter(AsFilter(m_aaiTabFilters[static_cast<size_t>(m_iCurrentTab)]));
}

void ChatWindow::ApplySystemFilter() {
    if (m_pkSystemPane) m_pkSystemPane->SetFilter(AsFilter(m_aiSystemFilters));
}

void ChatWindow::CheckOnly(int iTab) {
    for (int i = 0; i < kTabs; ++i)
        if (CheckBox* pkTab = m_apkTabs[static_cast<size_t>(i)]) pkTab->SetChecked(i == iTab);
}

void ChatWindow::UpdateChatTarget() const {
    // Targets are channels plus one: a tab on channel 3, "Guild", gives target 4, and
    // TargetCommand maps that to "&gu".
    if (PlayerControlRecord* pkControl = Session().records.control)
        pkControl->chatTarget = m_aiTabChannels[static_cast<size_t>(m_iCurrentTab)] + 1;
}

void ChatWindow::SelectTab(int iTab) {
    if (iTab < 0 || iTab >= kTabs) return;
    m_iCurrentTab = iTab;
    ApplyChatFilter();
    CheckOnly(iTab);
    UpdateChatTarget();
}

void ChatWindow::SetTabFilters(int iTab, const KindFlags& kFlags) {
    iTab = ResolveTab(iTab);
    if (iTab < 0 || iTab >= kTabs) return;
    std::copy(kFlags.begin(), kFlags.end(), m_aaiTabFilters[static_cast<size_t>(iTab)].begin());
    // A tab that is not on display takes effect when SelectTab picks it; the current one must be
    // refiltered now.
    if (iTab == m_iCurrentTab) ApplyChatFilter();
}

ChatWindow::KindFlags ChatWindow::GetTabFilters(int iTab) const {
    KindFlags kFlags{};
    iTab = ResolveTab(iTab);
    if (iTab >= 0 && iTab < kTabs)
        std::copy_n(m_aaiTabFilters[static_cast<size_t>(iTab)].begin(), kConfigKinds, kFlags.begin());
    return kFlags;
}

void ChatWindow::SetTabOutputChannel(int iTab, int iChannel) {
    iTab = iTab == -1 ? m_iCurrentTab : iTab;
    if (iTab < 0 || iTab >= kTabs) return;
    if (CheckBox* pkTab = m_apkTabs[static_cast<size_t>(iTab)]) pkTab->SetLabelText(GetChatTabName(iChannel));
    m_aiTabChannels[static_cast<size_t>(iTab)] = iChannel;
    if (iTab == m_iCurrentTab) UpdateChatTarget();
}

// -1 means the current tab here, whereas the filter methods take it as the configuration tab. A
// tab out of range answers 1.
int ChatWindow::GetTabOutputChannel(int iTab) const {
    iTab = iTab == -1 ? m_iCurrentTab : iTab;
    return iTab >= 0 && iTab < kTabs ? m_aiTabChannels[static_cast<size_t>(iTab)] : 1;
}

int ChatWindow::GetConfigTabOutputChannel() const {
    const int iTab = m_iConfigTab >= 0 && m_iConfigTab < kTabs ? m_iConfigTab : 0;
    return m_aiTabChannels[static_cast<size_t>(iTab)];
}

void ChatWindow::SetSystemFilters(const KindFlags& kFlags) {
    // The flags cover the kinds from kFirstSystemKind on; the lower ones keep their values.
    std::copy(kFlags.begin(), kFlags.end(), m_aiSystemFilters.begin() + kFirstSystemKind);
    ApplySystemFilter();
    PostUIEvent(GetWindowId(), 0, kSystemFiltersEvent, 0, 0);
}

ChatWindow::KindFlags ChatWindow::GetSystemFilters() const {
    KindFlags kFlags{};
    std::copy_n(m_aiSystemFilters.begin() + kFirstSystemKind, kConfigKinds, kFlags.begin());
    return kFlags;
}

std::array<int, 32> ChatWindow::GetFilterSummary() const {
    std::array<int, 32> kSummary{};
    // A kind counts as on when at least one tab shows it; the system kinds follow in the second
    // half.
    for (int iKind = 0; iKind < kConfigKinds; ++iKind)
        for (const auto& kFilters : m_aaiTabFilters)
            if (kFilters[static_cast<size_t>(iKind)] != 0) kSummary[static_cast<size_t>(iKind)] = 1;
    std::copy_n(m_aiSystemFilters.begin() + kFirstSystemKind, kConfigKinds, kSummary.begin() + kConfigKinds);
    return kSummary;
}

void ChatWindow::SetChatScrolling(bool bOn) {
    // The member holds the opposite of the argument: scrolling on means the lock is off.
    m_bScrollLock = !bOn;
    if (m_pkChatPane != nullptr) m_pkChatPane->SetScrollLock(m_bScrollLock);
}

namespace {

void ScrollPane(ChatControl* pkPane, ChatWindow::Scroll eStep) {
    if (!pkPane) return;
    switch (eStep) {
        case ChatWindow::Scroll::LineUp: pkPane->ScrollUp(); break;
        case ChatWindow::Scroll::LineDown: pkPane->ScrollDown(); break;
        case ChatWindow::Scroll::PageUp: pkPane->PageUp(); break;
        case ChatWindow::Scroll::PageDown: pkPane->PageDown(); break;
    }
}

}  // namespace

void ChatWindow::ScrollChatPane(Scroll eStep) { ScrollPane(m_pkChatPane, eStep); }

void ChatWindow::ScrollSystemPane(Scroll eStep) { ScrollPane(m_pkSystemPane, eStep); }

void ChatWindow::AgeChatLines(float fSeconds) {
    for (ChatControl* pkPane : {m_pkSystemPane, m_pkChatPane})
        if (pkPane) pkPane->Fade(fSeconds);
}

void ChatWindow::MarkPanesChanged() {
    for (ChatControl* pkPane : {m_pkSystemPane, m_pkChatPane})
        if (pkPane) pkPane->Update();
}

// Five lines, but no more than 100: a font height of 16 gives 80, one of 24 would give 120 and is
// held to 100. A missing pane counts with 16.
int ChatWindow::PaneMinimum(const ChatControl* pkPane) const {
    const int iLine = pkPane && pkPane->GetFontHeight() > 0 ? pkPane->GetFontHeight() : kDefaultLineHeight;
    return std::min(kPaneLines * iLine, kPaneMaximumMinimum);
}

// Places the controls around a split clamped to the pane minimums and returns the height they
// need. With a height of 300, the system pane at y 0, font height 16, an entry background of 18
// and a splitter of 6, the entry starts at 280 and the split may run from 83 to 197. A split of
// 150 gives a system pane 147 high and a chat pane from 153 with height 127; the minimum height is
// 80 + 80 + 6 + 20 = 186.
int ChatWindow::Layout(int iSplit) {
    const int iSystemMinimum = PaneMinimum(m_pkSystemPane);
    const int iChatMinimum = PaneMinimum(m_pkChatPane);
    const int iEntryHeight =
        (m_pkEntryBackground ? m_pkEntryBackground->GetHeight() : LabelLineHeight(m_pkEntryLabel)) + kEntryMargin;
    const int iSplitterHeight = m_pkSplitter ? m_pkSplitter->GetHeight() : 0;
    const int iTop = m_pkSystemPane ? m_pkSystemPane->GetPosition().y : 0;
    const int iEntryTop = GetHeight() - iEntryHeight;
    // The splitter takes [split - above, split + below); the panes keep
    // their minimum on either side of it.
    const int iAbove = iSplitterHeight / 2;
    const int iBelow = iSplitterHeight - iAbove;
    // The lower bound is applied last, so in a window too low for both panes the system pane keeps
    // its minimum and the chat pane shrinks.
    m_iSplit = std::max(std::min(iSplit, iEntryTop - iChatMinimum - iBelow), iTop + iSystemMinimum + iAbove);

    if (m_pkSystemPane) {
        m_pkSystemPane->SetSize(UISize{m_pkSystemPane->GetWidth(), m_iSplit - iAbove - iTop});
        if (m_pkSystemButton)
            m_pkSystemButton->SetPosition(UIPoint{m_pkSystemPane->GetPosition().x + m_pkSystemPane->GetWidth() -
                                                      m_pkSystemButton->GetWidth(),
                                                  iTop});
    }
    if (m_pkSplitter) m_pkSplitter->SetPosition(UIPoint{m_pkSplitter->GetPosition().x, m_iSplit - iAbove});
    const int iChatTop = m_iSplit + iBelow;
    if (m_pkChatPane) {
        m_pkChatPane->SetPosition(UIPoint{m_pkChatPane->GetPosition().x, iChatTop});
        m_pkChatPane->SetSize(UISize{m_pkChatPane->GetWidth(), std::max(iEntryTop - iChatTop, 0)});
    }
    if (m_pkEntryBackground)
        m_pkEntryBackground->SetPosition(UIPoint{m_pkEntryBackground->GetPosition().x, iEntryTop + 1});
    if (m_pkEntryLabel) {
        m_pkEntryLabel->SetPosition(UIPoint{m_pkEntryLabel->GetPosition().x, iEntryTop + 1});
        if (m_pkEntryTail)
            m_pkEntryTail->SetPosition(UIPoint{m_pkEntryLabel->GetPosition().x + m_pkEntryLabel->GetLaidOutWidth(),
                                               iEntryTop + 1});
    }
    // Remembered so that Update lays out again only after the height has changed.
    m_iLaidOutHeight = GetHeight();
    const int iMinimumHeight = iSystemMinimum + iChatMinimum + iSplitterHeight + iEntryHeight;
    SetMinimumSize(UISize{GetMinimumSize().width, iMinimumHeight});
    return iMinimumHeight;
}

int ChatWindow::TabIndexOf(const UIControl* pkControl) const {
    // Rejecting null keeps a tab missing from the template, itself null, from matching.
    for (int iTab = 0; iTab < kTabs; ++iTab)
        if (pkControl != nullptr && m_apkTabs[static_cast<size_t>(iTab)] == pkControl) return iTab;
    return -1;
}

// Turns the mouse position into a change of the split: with the split at 150 and m_iDragY at 148,
// a move to 158 asks for 160. m_iDragY is kept up to date without a drag as well, because
// OnControlClick gets no position and the first drag step needs one to start from.
void ChatWindow::HandleMouseMove(UIPoint kLocal) {
    if (m_bDragging) Layout(m_iSplit + kLocal.y - m_iDragY);
    m_iDragY = kLocal.y;
}

bool ChatWindow::HandleRightButtonDown(UIPoint kLocal) {
    // OnControlRightClick has no return value and reports through this flag, so it is cleared
    // before the base class handles the click.
    m_bHandled = false;
    UIWindow::HandleRightButtonDown(kLocal);
    return m_bHandled;
}

void ChatWindow::HandleButtonUp(UIPoint kLocal) {
    if (m_bDragging) {
        m_bDragging = false;
        Layout(m_iSplit + kLocal.y - m_iDragY);
        if (InterfaceHost* pkHost = GetInterfaceHost()) pkHost->SetCursor(kArrowCursor);
    }
}

void ChatWindow::HandleMouseWheel(UIPoint kLocal, int iDelta) {
    // The wheel goes to the pane under the mouse, with the split as border; without a system pane
    // it goes to the chat pane.
    ChatControl* pkPane = m_pkSystemPane && kLocal.y < m_iSplit ? m_pkSystemPane : m_pkChatPane;
    ScrollPane(pkPane, iDelta > 0 ? Scroll::LineUp : Scroll::LineDown);
}

// Growing from 300 to 320 moves a split of 150 to 170, so the system pane takes the extra height
// as long as the clamp in Layout allows.
void ChatWindow::Update() {
    // A size change moves the split by the change of height.
    if (GetHeight() != m_iLaidOutHeight) Layout(m_iSplit + GetHeight() - m_iLaidOutHeight);
    if (const InterfaceHost* pkHost = GetInterfaceHost()) AgeChatLines(pkHost->GetFrameDeltaMs() / kMsPerSecond);
}

void ChatWindow::OnControlClick(UIControl* pkControl) {
    if (pkControl != nullptr && pkControl == m_pkSplitter) {
        m_bDragging = true;
        if (InterfaceHost* pkHost = GetInterfaceHost()) pkHost->SetCursor(kDragCursor);
        return;
    }
    // A dragged item takes priority; if DropForDelve reports false, the click goes on to the tabs
    // and the base class.
    if (pkControl != nullptr && (pkControl == m_pkSystemButton || pkControl == m_pkChatPane) &&
        DropForDelve(*pkControl))
        return;
    const int iTab = TabIndexOf(pkControl);
    if (iTab >= 0) {
        CheckOnly(iTab);
        SelectTab(iTab);
        MarkPanesChanged();
        return;
    }
    UIWindow::OnControlClick(pkControl);
}

// Maps a tab's output channel to the channel number sent with a delve event; 2, "Group", becomes
// 12. A result of 0 means that delving is refused, as for 9, "Officer".
int ChatWindow::DelveChannelFor(int iOutputChannel) {
    switch (iOutputChannel) {
        case 2: return 12;
        case 3: return 13;
        case 7: return 15;
        case 11: return 18;
        case 1:
        case 5:
        case 6:
        case 8:
        case 12: return 2;
        default: return 0;
    }
}

// The result tells whether the click is used up, not whether an item was sent. A refused channel
// or an item without a mapped slot also returns true, and the drag is then left as it is; it is
// cancelled once the event has been posted.
bool ChatWindow::DropForDelve(const UIControl& kTarget) {
    int iKind = -1;
    const int iIndex = IFM_GetDraggedObject(&iKind);
    if (iKind != kItemDragKind || iIndex < 0) return false;
    const int iChannel = DelveChannelFor(GetTabOutputChannel(-1));
    if (iChannel == 0) {
        IFM_PrintSystemLine(GetGameText("You may not delve to this channel.", 1734), 0);
        return true;
    }
    const int iSlot = MapUiSlotToItemSlot(iIndex);
    if (iSlot < 0) return true;
    PostUIEvent(GetWindowId(), kTarget.GetControlId(), kDelveEvent, iChannel, iSlot);
    IFM_CancelDrag();
    return true;
}

void ChatWindow::OnControlRightClick(UIControl* pkControl) {
    const int iTab = TabIndexOf(pkControl);
    if (iTab >= 0) {
        // Set before the fill, because tab -1 then resolves to this tab when filters are read.
        m_iConfigTab = iTab;
        if (ChatConfigWindow* pkConfig = ConfigWindow()) pkConfig->FillChatChannelConfig();
    } else if (pkControl != nullptr && pkControl == m_pkSystemButton) {
        if (ChatConfigWindow* pkConfig = ConfigWindow()) pkConfig->FillSystemChannelConfig();
    } else {
        return;
    }
    // Toggled after the fill, so the window does not open with the settings of another tab.
    if (InterfaceHost* pkHost = GetInterfaceHost()) pkHost->ToggleWindow(kWindowChatConfig);
    m_bHandled = true;
}

void ChatWindow::ApplyVisible(bool bVisible) {
    UIWindow::ApplyVisible(bVisible);
    MarkPanesChanged();
}
