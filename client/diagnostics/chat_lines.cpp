#include "client/diagnostics/chat_lines.h"

#include <cstdarg>
#include <cstdio>

#include "platform/system/local_time.h"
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
    std::FILE* file = ChatLogFile();
    if (file == nullptr) return;
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    FormatBoundedV(line, sizeof line, format, arguments);
    va_end(arguments);
    StripTrailingNewlines(line);
    SystemTime now = GetLocalTime();
    char stamp[16];
    FormatBounded(stamp, sizeof stamp, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    std::fprintf(file, "[%s] %s\n", stamp, line);
}
