#pragma once

// The chat window's tabs and panes as the chat configuration window reads
// and changes them. Tab -1 is the configuration tab.

inline constexpr int kChatFilterKinds = 16;

// Kinds 0-15 of a tab.
void GetTabFilters(int tab, int (&flags)[kChatFilterKinds]);
void SetTabFilters(int tab, const int (&flags)[kChatFilterKinds]);
// The configuration tab's output channel.
int GetConfigTabOutputChannel();
void SetTabOutputChannel(int tab, int channel);
// Kinds 16-31 of the system pane.
void GetSystemFilters(int (&flags)[kChatFilterKinds]);
void SetSystemFilters(const int (&flags)[kChatFilterKinds]);
// The tab label of an output channel; "" for a channel without one.
const char* GetChatTabName(int channel);
// Both panes take their colours again.
void MarkChatPanesChanged();

// What the stand-in chat window received, for its callers' tests.
struct ChatTabCalls {
    int tabFilters[kChatFilterKinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int systemFilters[kChatFilterKinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int configOutputChannel = 0;
    int lastOutputTab = 0;
    int paneRefreshes = 0;
};
ChatTabCalls& RecordedChatTabCalls();
