/*
 * Lets chat configuration code reach the chat window through the ChatTabs interface.
 * CurrentChatTabs returns the object handed to SetChatTabs, or else a shared adapter that forwards
 * to the ChatWindow held by the current InterfaceManager. The adapter looks the window up again on
 * each call and stores no pointer, so it may be used before the window exists.
 */
#include "ui/windows/chat/chat_tabs.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/chat/chat_window.h"

namespace {

// The tabs of the chat window the interface built.
class InterfaceChatTabs : public ChatTabs {
public:
    void GetTabFilters(int tab, int (&flags)[kChatFilterKinds]) override {
        const ChatWindow* window = Window();
        // Without a window the kinds read as 1, the value ChatWindow's constructor fills in first.
        for (int i = 0; i < kChatFilterKinds; ++i)
            flags[i] = window ? window->GetTabFilters(tab)[static_cast<std::size_t>(i)] : 1;
    }
    void SetTabFilters(int tab, const int (&flags)[kChatFilterKinds]) override {
        if (ChatWindow* window = Window()) window->SetTabFilters(tab, ToKinds(flags));
    }
    int GetConfigTabOutputChannel() override {
        const ChatWindow* window = Window();
        return window ? window->GetConfigTabOutputChannel() : 0;
    }
    void SetTabOutputChannel(int tab, int channel) override {
        if (ChatWindow* window = Window()) window->SetTabOutputChannel(tab, channel);
    }
    void GetSystemFilters(int (&flags)[kChatFilterKinds]) override {
        const ChatWindow* window = Window();
        for (int i = 0; i < kChatFilterKinds; ++i)
            flags[i] = window ? window->GetSystemFilters()[static_cast<std::size_t>(i)] : 1;
    }
    void SetSystemFilters(const int (&flags)[kChatFilterKinds]) override {
        if (ChatWindow* window = Window()) window->SetSystemFilters(ToKinds(flags));
    }
    void MarkPanesChanged() override {
        if (ChatWindow* window = Window()) window->MarkPanesChanged();
    }

private:
    // Null before the manager exists or while the window in that slot is of another type; callers
    // check for it.
    static ChatWindow* Window() {
        InterfaceManager* manager = InterfaceManager::Current();
        return manager ? dynamic_cast<ChatWindow*>(manager->GetTemplateWindow(kWindowChat)) : nullptr;
    }
    static ChatWindow::KindFlags ToKinds(const int (&flags)[kChatFilterKinds]) {
        ChatWindow::KindFlags kinds{};
        for (int i = 0; i < kChatFilterKinds; ++i) kinds[static_cast<std::size_t>(i)] = flags[i];
        return kinds;
    }
};

// Not owned: whoever hands tabs over must keep them alive until SetChatTabs is called with null or
// another object.
ChatTabs* g_handedTabs = nullptr;

}  // namespace

ChatTabs& CurrentChatTabs() {
    static InterfaceChatTabs interfaceTabs;
    return g_handedTabs ? *g_handedTabs : interfaceTabs;
}

void SetChatTabs(ChatTabs* tabs) { g_handedTabs = tabs; }
