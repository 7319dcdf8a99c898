#include "ui/windows/commands/chat_commands.h"

#include <cstring>

#include "ui/windows/chat/chat_services.h"
#include "ui/windows/chat/command_history.h"
#include "util/text/bounded_text.h"

void RunChatCommand(const char* line, bool addToHistory) {
    // provisional: the full version runs local commands itself and sends the rest to the service as "&" commands
    if (line == nullptr) return;
    ChatLinks().sendTextCommand(line, static_cast<int>(std::strlen(line)) + 1);
    if (addToHistory) {
        char recorded[300];
        CopyBounded(recorded, sizeof recorded, line);
        if (recorded[0] == '&') recorded[0] = '/';
        AddCommandHistory(recorded);
    }
}
