#include "ui/windows/chat/chat_send.h"

#include <cstdio>

void SendChatEntry() {
    // provisional: the full version sends the typed line with the chat target and leaves chat entry mode
}

ChatSendCalls& RecordedChatSendCalls() {
    static ChatSendCalls calls;
    return calls;
}

void AddCommandHistory(const char* line) {
    // provisional: the full version keeps the line in the chat entry's history ring
    ChatSendCalls& calls = RecordedChatSendCalls();
    ++calls.historyLines;
    std::snprintf(calls.lastHistory, sizeof calls.lastHistory, "%s", line != nullptr ? line : "");
}
