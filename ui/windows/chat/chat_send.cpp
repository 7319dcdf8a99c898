#include "ui/windows/chat/chat_send.h"

#include <string>

#include "game/play/input/chat_entry.h"
#include "game/state/notices/system_line.h"
#include "ui/manager/core/manager_hooks.h"
#include "util/string_table.h"

void SendChatEntry() {
    // provisional: the full version sends the typed line with the chat target and leaves chat entry mode
}

void SendChatLine(const char* text, int kind) {
    // provisional: the full version runs the line through the slash-command interpreter, which keeps local commands and sends the rest as "&" text commands
    if (text == nullptr || text[0] != '/' || GetManagerHooks().sendTypedLine == nullptr) return;
    const std::string command = "&" + std::string(text + 1);
    GetManagerHooks().sendTypedLine(command.c_str(), kind);
}

void StartTellToName(const char* name) {
    // provisional: the full version also sets the chat line kind to a command
    if (name == nullptr || name[0] == '\0') {
        ShowSystemLine("%s", GetGameText("Invalid NameList Name!", 2297));
        return;
    }
    const std::string text = "send " + std::string(name) + " ";
    SetChatEntryMode(1);
    SetChatInputText(text.c_str());
}
