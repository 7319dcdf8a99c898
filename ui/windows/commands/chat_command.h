#pragma once

// The slash-command interpreter: a typed command line ("&" followed by the
// command word and its arguments) runs the client's own command or goes to
// the service as text.

// Runs the line; with history set, an interpreted line is also recorded in
// the chat entry's command history.
void RunChatCommand(const char* line, bool history);
// Sends the line to the service as a text command.
void SendServerCommand(const char* line);
// Records the line (its "&" made "/") in the command history.
void AddCommandLineToHistory(const char* line);
