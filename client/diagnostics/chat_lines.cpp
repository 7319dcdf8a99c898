/*
 * Formats printf-style arguments into a 1024-byte stack buffer, strips the trailing line breaks
 * and passes the line to the chat output or the chat log.
 */
#include "client/diagnostics/chat_lines.h"

#include <cstdarg>

#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_output.h"
#include "util/text/string_utils.h"

void SystemMessage(const char* format, ...) {
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    FormatBoundedV(line, sizeof line, format, arguments);
    va_end(arguments);
    StripTrailingNewlines(line);
    AddChatLine(-2, line, 254, 0);
}

void ChatLogWrite(const char* format, ...) {
    // Leaving here spares the formatting work while the log is closed.
    if (!IsChatLogOpen()) return;
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    FormatBoundedV(line, sizeof line, format, arguments);
    va_end(arguments);
    StripTrailingNewlines(line);
    WriteChatLogLine(line);
}
