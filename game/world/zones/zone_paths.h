#pragma once

#include <string>

#include "util/text/bounded_text.h"

struct ZoneSlot;

// The folder of a zone's files inside the installation, by the region kind:
// "zirodova/zones/%s/", "marchfall/zones/%s/", "tutorial/zones/%s/" or
// "zones/%s/", with "zone%03d" of the zone when it is non-zero, else the
// slot's folder name.
std::string FormatZonePath(const ZoneSlot& slot, int zone);
// The slot's folder followed by a formatted name (at most 1023 characters),
// e.g. "csv%03d.mpk" with the slot's data zone.
std::string AppendZonePath(const ZoneSlot& slot, const char* format, ...) UTIL_PRINTF_FORMAT(2, 3);
// The slot's zone path field: the folder without the trailing slash.
void SetSlotZonePath(ZoneSlot& slot);
// "zone%03d.mpk"-style names of the slot's data zone: "csv%03d.mpk" and the like.
std::string ZoneArchivePath(const ZoneSlot& slot, const char* prefix);
// False for an empty path; with loose files off the name with its extension
// replaced by "npk" is tested, else the name itself.
bool ZoneFileExists(const std::string& path, bool looseFiles);
