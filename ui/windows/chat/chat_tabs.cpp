#include "ui/windows/chat/chat_tabs.h"

#include "util/string_table.h"

ChatTabCalls& RecordedChatTabCalls() {
    static ChatTabCalls calls;
    return calls;
}

void GetTabFilters(int, int (&flags)[kChatFilterKinds]) {
    // provisional: the full version reads the flags of the chat window's tab
    for (int i = 0; i < kChatFilterKinds; ++i) flags[i] = RecordedChatTabCalls().tabFilters[i];
}

void SetTabFilters(int, const int (&flags)[kChatFilterKinds]) {
    // provisional: the full version sets the tab's kinds and refilters the chat pane when it is the current tab
    for (int i = 0; i < kChatFilterKinds; ++i) RecordedChatTabCalls().tabFilters[i] = flags[i];
}

int GetConfigTabOutputChannel() {
    // provisional: the full version reads the configuration tab's output channel
    return RecordedChatTabCalls().configOutputChannel;
}

void SetTabOutputChannel(int tab, int channel) {
    // provisional: the full version relabels the tab, stores the channel and updates the chat target
    RecordedChatTabCalls().lastOutputTab = tab;
    RecordedChatTabCalls().configOutputChannel = channel;
}

void GetSystemFilters(int (&flags)[kChatFilterKinds]) {
    // provisional: the full version reads kinds 16-31 of the system pane
    for (int i = 0; i < kChatFilterKinds; ++i) flags[i] = RecordedChatTabCalls().systemFilters[i];
}

void SetSystemFilters(const int (&flags)[kChatFilterKinds]) {
    // provisional: the full version refilters the system pane and posts its interface event
    for (int i = 0; i < kChatFilterKinds; ++i) RecordedChatTabCalls().systemFilters[i] = flags[i];
}

const char* GetChatTabName(int channel) {
    // provisional: the full version is the chat window's own name table
    static const char* const kNames[] = {"Main", "Send", "Group", "Guild", "Broad", "Emote",
                                         "Help", "Chat", "Advice", "Officer", "Alliance", "BGroup"};
    static const std::uint16_t kIds[] = {1261, 1262, 1263, 1264, 1265, 1266, 1267, 1268, 1269, 1270, 1271, 1538};
    if (channel < 0 || channel >= static_cast<int>(sizeof kIds / sizeof kIds[0])) return "";
    return GetGameText(kNames[channel], kIds[channel]);
}

void MarkChatPanesChanged() {
    // provisional: the full version has both chat panes take their colours again
    ++RecordedChatTabCalls().paneRefreshes;
}
