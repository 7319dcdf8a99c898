#include "game/world/zones/zone_tables.h"

#include <string>

#include "game/world/log_hooks.h"
#include "game/world/zones/zone_paths.h"
#include "game/world/zones/zone_set.h"

bool OpenZoneTables(const ZoneSlot& slot, ArchiveFile& archive, bool quietFirstFailure) {
    const std::string csvPath = ZoneArchivePath(slot, "csv");
    if (archive.Open(csvPath.c_str(), true)) {
        return true;
    }
    if (!quietFirstFailure) {
        WorldDebugLog("*** Could not open \"%s\"\n", csvPath.c_str());
    }
    const std::string datPath = ZoneArchivePath(slot, "dat");
    if (archive.Open(datPath.c_str(), true)) {
        return true;
    }
    WorldCriticalAndDebugLog("*** Could not open \"%s\"\n", datPath.c_str());
    return false;
}
