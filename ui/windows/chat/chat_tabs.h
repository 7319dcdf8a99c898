#pragma once

// The chat window's tabs and panes as the chat configuration window reads
// and changes them. Tab -1 is the configuration tab.

inline constexpr int kChatFilterKinds = 16;

class ChatTabs {
public:
    virtual ~ChatTabs() = default;
    // Kinds 0-15 of a tab.
    virtual void GetTabFilters(int tab, int (&flags)[kChatFilterKinds]) = 0;
    virtual void SetTabFilters(int tab, const int (&flags)[kChatFilterKinds]) = 0;
    // The configuration tab's output channel.
    virtual int GetConfigTabOutputChannel() = 0;
    virtual void SetTabOutputChannel(int tab, int channel) = 0;
    // Kinds 16-31 of the system pane.
    virtual void GetSystemFilters(int (&flags)[kChatFilterKinds]) = 0;
    virtual void SetSystemFilters(const int (&flags)[kChatFilterKinds]) = 0;
    // Both panes take their colours again.
    virtual void MarkPanesChanged() = 0;
};

// The tabs of the interface's chat window (which do nothing while the
// interface has none), or the ones handed to SetChatTabs.
ChatTabs& CurrentChatTabs();
// Hands over other tabs; null goes back to the interface's chat window.
void SetChatTabs(ChatTabs* tabs);
