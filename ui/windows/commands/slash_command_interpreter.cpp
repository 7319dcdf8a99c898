#include "ui/windows/commands/slash_command_interpreter.h"

#include "ui/manager/core/manager_hooks.h"

void RunChatCommand(const char* line, bool) {
    // provisional: the full version runs local commands itself and sends the others as "&" text commands
    if (line != nullptr && GetManagerHooks().sendTypedLine != nullptr) GetManagerHooks().sendTypedLine(line, 0);
}
