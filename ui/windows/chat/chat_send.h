#pragma once

// Sending what was typed on the chat entry line.

// When Enter was pressed on the chat entry line, sends the line with the
// current chat target, clears it and leaves chat entry mode.
void SendChatEntry();

// Sends a generated slash line ("/gc info 1") as if typed, with the chat
// line kind (2 for lines the interface makes).
void SendChatLine(const char* text, int kind);
// Opens chat entry with "send <name> " ready for the player to complete;
// an empty name prints "Invalid NameList Name!".
void StartTellToName(const char* name);
