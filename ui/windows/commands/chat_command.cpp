/*
 * Splits a command line into words, tries the rows of the command table in order and sends the
 * line to the service when no row takes it. The offline quit words are handled before the table
 * and are not recorded. Whether a line enters the history depends on the caller's flag and, for a
 * row, on its outcome.
 */
#include "ui/windows/commands/chat_command.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "ui/windows/chat/command_history.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/commands/command_table.h"
#include "ui/windows/commands/command_words.h"
#include "util/string_table.h"

namespace {

constexpr std::size_t kHistoryLineSize = 300;
constexpr int kOnline = 2;

bool IsOfflineQuit(const char* word) {
    const CommandHooks& hooks = GetCommandHooks();
    const int mode = hooks.connectionMode != nullptr ? hooks.connectionMode() : 0;
    return mode != kOnline && (strcasecmp(word, "&quit") == 0 || strcasecmp(word, "&q") == 0);
}

// A prefix length takes precedence over a text id. Without one the whole word must equal the name,
// in any case, and a text id makes that the localized name.
bool Matches(const CommandRow& row, const char* word) {
    if (row.prefix != 0) return MatchCommandPrefix(row.prefix, word, row.name);
    const char* name = row.textId != 0 ? GetGameText(row.name, row.textId) : row.name;
    return strcasecmp(word, name) == 0;
}

}  // namespace

void SendServerCommand(const char* line) {
    const CommandHooks& hooks = GetCommandHooks();
    if (hooks.sendTextCommand != nullptr && line != nullptr) {
        hooks.sendTextCommand(line, static_cast<int>(std::strlen(line)) + 1);
    }
}

void AddCommandLineToHistory(const char* line) {
    char copy[kHistoryLineSize];
    std::snprintf(copy, sizeof copy, "%s", line != nullptr ? line : "");
    // An empty copy is left alone, since the slash would overwrite its terminator.
    if (copy[0] != '\0') copy[0] = '/';
    AddCommandHistory(copy);
}

void RunChatCommand(const char* line, bool history) {
    CommandWord words[kCommandWords];
    const int count = SplitCommandWords(line, words, kCommandWords);
    if (count == 0) return;
    if (IsOfflineQuit(words[0].text)) {
        if (GetCommandHooks().quit != nullptr) GetCommandHooks().quit(false);
        return;
    }
    const CommandCall call{line, words, count};
    for (const CommandRow& row : CommandRows()) {
        if (!Matches(row, words[0].text)) continue;
        const CommandOutcome outcome = row.run(call);
        // A handler may decline after its name matched; the search then goes on and the line can
        // still reach the service.
        if (outcome == CommandOutcome::kNotMine) continue;
        if (history && outcome == CommandOutcome::kRecord) AddCommandLineToHistory(line);
        return;
    }
    SendServerCommand(line);
    if (history) AddCommandLineToHistory(line);
}
