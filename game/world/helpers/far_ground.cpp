/*
 * Loads a zone's fog and far-ground settings from sector.dat, held in one of two archives, into a
 * single shared record. LoadFarground picks the archive, finds the entry and copies the values
 * section by section, while GetZoneDataNumber supplies the number in the archive's file name.
 * CurrentFarGround hands every caller the same record, so a load also changes what holders of an
 * earlier reference see.
 */
#include "game/world/helpers/far_ground.h"

#include <string>

#include "game/world/log_hooks.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_paths.h"
#include "game/world/zones/zone_set.h"
#include "util/archive/archive_file.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"

FarGround& CurrentFarGround() {
    static FarGround farGround;
    return farGround;
}

int GetZoneDataNumber(int slot) {
    const ZoneSlot* record = GetZoneSlot(slot);
    return record != nullptr ? record->DataZone() : 0;
}

bool LoadFarground() {
    const ZoneSlot& slot = CurrentZoneSet().slots[0];
    ArchiveFile archive;
    // The csv archive comes first and the dat archive is tried only when it cannot be opened. A
    // csv archive that opens but has no sector.dat ends the load without a look at the dat one.
    std::string path = AppendZonePath(slot, "csv%03d.mpk", GetZoneDataNumber(0));
    if (!archive.Open(path.c_str(), true)) {
        WorldDebugLog("*** Could not open \"%s\"\n", path.c_str());
        path = AppendZonePath(slot, "dat%03d.mpk", GetZoneDataNumber(0));
        if (!archive.Open(path.c_str(), true)) {
            WorldDebugLog("*** Could not open \"%s\"\n", path.c_str());
            return false;
        }
    }
    ArchiveEntryStream sector("sector.dat", &archive);
    if (!sector.HasData()) {
        WorldDebugLog("*** Could not open \"sector.dat\"(%s)\n", path.c_str());
        return false;
    }
    IniReader reader(sector);
    reader.FindSection("fog");
    int amount = 0;
    // "amount" is the gate for the whole record: without it nothing below runs, and the result is
    // still true.
    if (!reader.GetInt("amount", &amount, 0)) {
        return true;
    }
    FarGround& farGround = CurrentFarGround();
    farGround.fogAmount = amount;
    reader.GetInt("clip", &farGround.fogClip, 640);
    reader.FindSection("rotate");
    reader.GetInt("rotate", &farGround.rotation, 0);
    reader.FindSection("farground");
    reader.GetString("farground", farGround.name, sizeof(farGround.name), "");
    return true;
}
