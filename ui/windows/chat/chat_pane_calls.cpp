/*
 * Fills a table of functions that turn the interface's flat calls into calls on ChatWindow, then
 * hands the finished table to SetChatPaneCalls. Each function gets a plain window and casts it, so
 * a window of another type leads to a fallback answer or to nothing being done.
 */
#include "ui/windows/chat/chat_pane_calls.h"

#include "ui/manager/calls/ifm_chat_panes.h"
#include "ui/windows/chat/chat_window.h"

namespace {

constexpr int kChatPane = 0;

}  // namespace

void ConnectChatPaneCalls() {
    ChatPaneCalls kCalls;
    kCalls.pagePane = [](UIWindowBase& kWindow, int iPane, bool bForward) {
        auto* pkChat = dynamic_cast<ChatWindow*>(&kWindow);
        if (pkChat == nullptr) return;
        const ChatWindow::Scroll eStep = bForward ? ChatWindow::Scroll::PageDown : ChatWindow::Scroll::PageUp;
        if (iPane == kChatPane)
            pkChat->ScrollChatPane(eStep);
        else
            pkChat->ScrollSystemPane(eStep);
    };
    kCalls.currentTab = [](const UIWindowBase& kWindow) {
        const auto* pkChat = dynamic_cast<const ChatWindow*>(&kWindow);
        return pkChat != nullptr ? pkChat->GetCurrentTab() : -1;
    };
    kCalls.selectTab = [](UIWindowBase& kWindow, int iTab) {
        if (auto* pkChat = dynamic_cast<ChatWindow*>(&kWindow)) pkChat->SelectTab(iTab);
    };
    kCalls.currentTabValue = [](const UIWindowBase& kWindow) {
        const auto* pkChat = dynamic_cast<const ChatWindow*>(&kWindow);
        // -1 asks for the current tab's channel; 1 is also what ChatWindow answers for a tab out
        // of range.
        return pkChat != nullptr ? pkChat->GetTabOutputChannel(-1) : 1;
    };
    kCalls.filterFlags = [](const UIWindowBase& kWindow, int (&aiFlags)[kChatFilterFlags]) {
        const auto* pkChat = dynamic_cast<const ChatWindow*>(&kWindow);
        // For another window type the caller's array keeps whatever it held before.
        if (pkChat == nullptr) return;
        const ChatWindow::KindFlags kFlags = pkChat->GetSystemFilters();
        for (int i = 0; i < kChatFilterFlags; ++i) aiFlags[i] = kFlags[static_cast<size_t>(i)];
    };
    SetChatPaneCalls(kCalls);
}
