#include "game/world/zones/zone_paths.h"

#include <cstdarg>
#include <cstdio>

#include "game/world/zones/zone_set.h"
#include "platform/file/file_system.h"
#include "util/text/bounded_text.h"

namespace {

const char* RegionFolderPrefix() {
    const RegionFlags& flags = Zones().regionFlags;
    if (flags.phousing != 0) {
        return "zirodova/zones/";
    }
    if (flags.marchfall != 0) {
        return "marchfall/zones/";
    }
    if (flags.tutorial != 0) {
        return "tutorial/zones/";
    }
    return "zones/";
}

}  // namespace

std::string FormatZonePath(const ZoneSlot& slot, int zone) {
    char folder[kZoneNameSize];
    if (zone != 0) {
        std::snprintf(folder, sizeof(folder), "zone%03d", zone);
    } else {
        std::snprintf(folder, sizeof(folder), "%s", slot.folderName);
    }
    return std::string(RegionFolderPrefix()) + folder + "/";
}

std::string AppendZonePath(const ZoneSlot& slot, const char* format, ...) {
    char name[1024];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(name, sizeof(name), format, args);
    va_end(args);
    return FormatZonePath(slot, 0) + name;
}

void SetSlotZonePath(ZoneSlot& slot) {
    std::string path = FormatZonePath(slot, 0);
    path.pop_back();
    std::snprintf(slot.zonePath, sizeof(slot.zonePath), "%s", path.c_str());
}

std::string ZoneArchivePath(const ZoneSlot& slot, const char* prefix) {
    return AppendZonePath(slot, "%s%03d.mpk", prefix, slot.DataZone());
}

bool ZoneFileExists(const std::string& path, bool looseFiles) {
    if (path.empty()) {
        return false;
    }
    if (looseFiles) {
        return PathExists(path.c_str());
    }
    std::string packed = path;
    const std::size_t dot = packed.find_last_of("./\\");
    if (dot != std::string::npos && packed[dot] == '.') {
        packed.resize(dot);
    }
    packed += ".npk";
    return PathExists(packed.c_str());
}
