#pragma once

#include <cstdio>

#include "platform/system/local_time.h"

// The chat log: "chat.log" (or a name of the player's) in the documents
// folder, appended to while logging is on.

// Opens the log (name may be null), writes its banner and the lines still
// held in the pre-world ring, and switches logging on.
void OpenChatLog(const char* name);
// Writes the closing banner, closes the log and switches logging off.
void CloseChatLog();
// True while the file is open and logging is on.
bool IsChatLogOpen();
// The open log file, nullptr while closed.
std::FILE* ChatLogFile();
// "[hh:mm:ss] line\n" into the open log; nothing while it is closed.
void WriteChatLogLine(const char* line);
// The clock of the time stamps; tests hand in a fixed one.
using ChatLogClock = SystemTime (*)();
void SetChatLogClock(ChatLogClock clock);
