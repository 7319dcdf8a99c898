#include "ui/windows/chat/chat_entry_control.h"

void ClearChatEntryText() {
    // provisional: the full version empties the text of the chat window's entry control
}
