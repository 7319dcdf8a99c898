#include "game/world/zones/zone_paths.h"

#include <cstdarg>
#include <cstdio>

#include "game/world/zones/zone_set.h"

std::string FormatZonePath(const ZoneSlot& slot, int zone) {
    // provisional: the full version chooses the region kind's folder (zirodova, marchfall, tutorial, or zones)
    char folder[64];
    std::snprintf(folder, sizeof folder, "zones/zone%03d/", zone != 0 ? zone : slot.zoneId);
    return folder;
}

std::string AppendZonePath(const ZoneSlot& slot, const char* format, ...) {
    char name[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(name, sizeof name, format, arguments);
    va_end(arguments);
    return FormatZonePath(slot, 0) + name;
}
