#include "ui/windows/chat/chat_output.h"

void AddChatLine(int, const char*, int, int) {
    // provisional: the full version adds the line to the chat window or the pre-world ring
}

void ClearChatBuffer() {
    // provisional: the full version empties the 100-line pre-world ring
}

ChatOutputCalls& RecordedChatOutputCalls() {
    static ChatOutputCalls calls;
    return calls;
}

void ShowServerChatMessage(int kind, const char* text) {
    // provisional: the full version adds the line to the chat window of its kind and to the chat log
    ChatOutputCalls& calls = RecordedChatOutputCalls();
    ++calls.serverLines;
    calls.lastKind = kind;
    std::snprintf(calls.lastText, sizeof calls.lastText, "%s", text != nullptr ? text : "");
}

std::FILE* ChatLogFile() {
    // provisional: the full version returns the chat log opened by the chat windows
    return nullptr;
}

bool IsChatLogOpen() {
    // provisional: the full version tests the chat log file and the logging option
    return false;
}

void CloseChatLog() {
    // provisional: the full version writes the closing line and closes the chat log
}

void OpenChatLog(const char*) {
    // provisional: the full version opens the named chat log and writes its opening line
}
