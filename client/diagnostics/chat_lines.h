#pragma once

#include "util/text/bounded_text.h"

// System lines into the chat output and time-stamped lines into the chat log.

// One formatted line (1023 characters at most, trailing line breaks removed)
// into the chat output as a system line.
void SystemMessage(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
// "[hh:mm:ss] text\n" into the open chat log; nothing while it is closed.
void ChatLogWrite(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
