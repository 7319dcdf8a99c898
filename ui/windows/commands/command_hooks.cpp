/*
 * Holds the one set of hooks that the commands share, null until the client hands its own over.
 */
#include "ui/windows/commands/command_hooks.h"

#include <cstdarg>
#include <cstdio>

namespace {

CommandHooks gHooks;

}  // namespace

// Replaces the whole set, so a hook left null in the argument is null afterwards even if it was
// set before.
void SetCommandHooks(const CommandHooks& hooks) { gHooks = hooks; }

const CommandHooks& GetCommandHooks() { return gHooks; }

int CommandLanguageCode() { return gHooks.languageCode != nullptr ? gHooks.languageCode() : 0; }

void CommandSystemMessage(const char* format, ...) {
    if (gHooks.systemLine == nullptr) return;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    gHooks.systemLine(line);
}
