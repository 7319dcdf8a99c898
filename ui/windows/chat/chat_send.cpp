#include "ui/windows/chat/chat_send.h"

void SendChatEntry() {
    // provisional: the full version sends the typed line with the chat target and leaves chat entry mode
}
