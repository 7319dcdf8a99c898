#pragma once

// The slash-command interpreter's entry for a line from the chat entry.

// Runs the command line ("&" and the command); when addToHistory is set
// the line enters the command history.
void RunChatCommand(const char* line, bool addToHistory);
