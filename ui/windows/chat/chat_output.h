#pragma once

#include <cstdio>

// The chat output and the chat log of the game windows.

// Adds a line to the chat output.
void AddChatLine(int kind, const char* text, int value, int flag);
// Empties the pre-world chat ring.
void ClearChatBuffer();
// Shows a server chat line of the given kind in the chat window and the chat
// log.
void ShowServerChatMessage(int kind, const char* text);
// The open chat log file (nullptr while closed).
std::FILE* ChatLogFile();
// True while the chat log file is open and logging is on.
bool IsChatLogOpen();
// Writes its closing line and closes the chat log.
void CloseChatLog();

// What the stand-in chat output received, for its callers' tests.
struct ChatOutputCalls {
    int serverLines = 0;
    int lastKind = -1;
    char lastText[1024] = {};
};
ChatOutputCalls& RecordedChatOutputCalls();

// Opens the chat log of that name ("chat.log" for null) in the documents
// folder.
void OpenChatLog(const char* name);
