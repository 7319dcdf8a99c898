/*
 * Forwards the chat calls to the chat window through the functions in gCalls. These start out null
 * and are set by SetChatPaneCalls; until then, or without the window, paging and tab choice do
 * nothing and the queries give 0.
 */
#include "ui/manager/calls/ifm_chat_panes.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"

namespace {

constexpr int kChatPane = 0;
constexpr int kSystemPane = 1;
constexpr int kChatTabs = 5;

ChatPaneCalls gCalls;

UIWindowBase* ChatWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? manager->GetTemplateWindow(kWindowChat) : nullptr;
}

void PagePane(int pane, bool forward) {
    UIWindowBase* chat = ChatWindow();
    if (chat != nullptr && gCalls.pagePane != nullptr) gCalls.pagePane(*chat, pane, forward);
}

}  // namespace

void SetChatPaneCalls(const ChatPaneCalls& kCalls) { gCalls = kCalls; }

void IFM_ChatPageUp() { PagePane(kChatPane, false); }

void IFM_ChatPageDown() { PagePane(kChatPane, true); }

void IFM_ChatPane2PageUp() { PagePane(kSystemPane, false); }

void IFM_ChatPane2PageDown() { PagePane(kSystemPane, true); }

void IFM_SelectChatTab(int tab) {
    UIWindowBase* chat = ChatWindow();
    // Both functions are needed, because the current tab is read before a new one is chosen.
    if (chat == nullptr || tab < 0 || tab >= kChatTabs || gCalls.selectTab == nullptr || gCalls.currentTab == nullptr)
        return;
    // Choosing the current tab again would run the window's tab change for nothing.
    if (gCalls.currentTab(*chat) != tab) gCalls.selectTab(*chat, tab);
}

int IFM_GetChatTabFlag() {
    const UIWindowBase* chat = ChatWindow();
    return chat != nullptr && gCalls.currentTabValue != nullptr ? gCalls.currentTabValue(*chat) : 0;
}

int IFM_GetChatFiltersOff(std::uint8_t (&off)[kChatFilterFlags]) {
    const UIWindowBase* chat = ChatWindow();
    if (chat == nullptr || gCalls.filterFlags == nullptr) return 0;
    // The flags arrive in a zeroed local array, so one the window leaves unwritten counts as clear
    // and gives 1.
    int flags[kChatFilterFlags] = {};
    gCalls.filterFlags(*chat, flags);
    for (int i = 0; i < kChatFilterFlags; ++i) off[i] = flags[i] == 0 ? 1 : 0;
    return 1;
}
