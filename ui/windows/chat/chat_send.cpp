#include "ui/windows/chat/chat_send.h"

void SendChatEntry() {
    // provisional: the full version sends the typed line with the chat target and leaves chat entry mode
}

void AddCommandHistory(const char*) {
    // provisional: the full version keeps the line in the chat entry's history ring
}
