/*
 * Keeps the sent lines in one list created on first use, with the newest in slot 0; adding a line
 * moves the others down by one and the oldest drops out.
 */
#include "ui/windows/chat/command_history.h"

#include <cstring>
#include <strings.h>

#include "util/text/bounded_text.h"

namespace {

CommandHistoryList& History() {
    static CommandHistoryList history;
    return history;
}

bool IsAppealOrReport(const char* line) {
    return std::strlen(line) >= 6 && line[0] == '/' &&
           (strncasecmp(line + 1, "appea", 5) == 0 || strncasecmp(line + 1, "repor", 5) == 0);
}

}  // namespace

const CommandHistoryList& CommandHistory() { return History(); }

int AddCommandHistory(const char* line) {
    if (line == nullptr || IsAppealOrReport(line)) return 0;
    CommandHistoryList& history = History();
    // Runs from the end so that each entry is moved before it is overwritten.
    for (std::size_t i = history.size() - 1; i > 0; --i) history[i] = history[i - 1];
    CopyBounded(history[0].text, sizeof history[0].text, line);
    return 0;
}
