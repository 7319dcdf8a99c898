#pragma once

// Sending what was typed on the chat entry line.

// When Enter was pressed on the chat entry line, sends the line with the
// current chat target, clears it and leaves chat entry mode.
void SendChatEntry();

// Adds a sent line to the chat entry's command history.
void AddCommandHistory(const char* line);

// What the stand-in chat entry received, for its callers' tests.
struct ChatSendCalls {
    int historyLines = 0;
    char lastHistory[300] = {};
};
ChatSendCalls& RecordedChatSendCalls();
