#pragma once

#include <array>

// The last ten lines sent from the chat entry, newest first, for recall by
// the key handler.
struct CommandHistoryEntry {
    static constexpr int kSize = 300;
    char text[kSize] = {};
};
using CommandHistoryList = std::array<CommandHistoryEntry, 10>;
const CommandHistoryList& CommandHistory();

// Records a sent line; appeal and report lines ("/appea...", "/repor...",
// any case) stay out. Returns 0.
int AddCommandHistory(const char* line);
