#pragma once

#include "util/text/bounded_text.h"

// The lines the network and protocol code writes to the client's logs. The
// logs belong to the diagnostics floor above; it hands its writer in when it
// opens them. Until then the lines are dropped.

enum class LinkLogTarget { Debug, Critical, CriticalAndDebug };

// Writes one formatted line (at most 1023 characters) to the target logs.
using LinkLogWriter = void (*)(LinkLogTarget target, const char* line);

void SetLinkLogWriter(LinkLogWriter writer);

// Formats the line and hands it to the writer.
void LinkLog(LinkLogTarget target, const char* format, ...) UTIL_PRINTF_FORMAT(2, 3);
