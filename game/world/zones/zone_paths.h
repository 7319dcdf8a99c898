#pragma once

#include <string>

#include "util/text/bounded_text.h"

struct ZoneSlot;

// The folder of a zone's files inside the installation, "zones/zone%03d/"
// with the zone when it is non-zero, else the slot's own zone.
std::string FormatZonePath(const ZoneSlot& slot, int zone);
// The slot's folder followed by a formatted name (at most 1023 characters),
// e.g. "csv%03d.mpk" with the slot's data zone.
std::string AppendZonePath(const ZoneSlot& slot, const char* format, ...) UTIL_PRINTF_FORMAT(2, 3);
