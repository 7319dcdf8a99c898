#pragma once

// Sending what was typed on the chat entry line, and the lines the program
// itself sends in the form of typed commands.

// How SendChatLine treats a line.
enum class SendMode {
    Typed = 0,      // typed by the player: interpreted and recorded
    Macro = 1,      // a macro's text: routed like a typed line, not recorded
    Generated = 2,  // made by the program: sent as it is, not recorded
};

// Once a frame while the entry line has the focus or holds text: shows the
// line, and once Enter was pressed sends it, empties it and leaves chat
// entry.
void SendChatEntry();
// Routes one line: "*" to the debug command runner, "/" (or a command-kind
// entry) to the slash-command interpreter, "]" as a raw line, anything else
// as chat behind the command of the chat target.
void SendChatLine(const char* text, SendMode mode);
// Opens chat entry with "send <name> " typed in; an empty name is refused
// with a system line. Returns 1.
int StartTellToName(const char* name);
