#pragma once

// Runs a typed line through the slash-command interpreter; with `history`
// the line is kept in the entry history.
void RunChatCommand(const char* line, bool history);
