#include "ui/windows/commands/chat_config_fill.h"

void FillChatChannelConfig() {
    // provisional: the full version shows the configuration tab's filters, colours and output channel in the chat configuration window
}

void FillSystemChannelConfig() {
    // provisional: the full version shows the system pane's filters and colours in the chat configuration window
}
