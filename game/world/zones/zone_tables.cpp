/*
 * Opens a zone slot's table archive on first request and remembers the outcome, failure included,
 * so later calls repeat the log lines but do not try the files again.
 */
#include "game/world/zones/zone_tables.h"

#include <cstddef>
#include <string>

#include "game/world/log_hooks.h"
#include "game/world/zones/zone_paths.h"

ArchiveFile* ZoneTableArchives::Of(int slotIndex, const ZoneSlot& slot, bool quietFirstFailure) {
    Held& held = held_[static_cast<std::size_t>(slotIndex)];
    if (held.source == Source::kUnopened) {
        if (held.archive.Open(ZoneArchivePath(slot, "csv").c_str(), true)) {
            held.source = Source::kCsv;
        } else if (held.archive.Open(ZoneArchivePath(slot, "dat").c_str(), true)) {
            held.source = Source::kDat;
        } else {
            held.source = Source::kNone;
        }
    }
    // A slot that fell back to its dat archive still reports the csv failure on each call that is
    // not quiet.
    if (held.source != Source::kCsv && !quietFirstFailure) {
        WorldDebugLog("*** Could not open \"%s\"\n", ZoneArchivePath(slot, "csv").c_str());
    }
    if (held.source == Source::kNone) {
        WorldCriticalAndDebugLog("*** Could not open \"%s\"\n", ZoneArchivePath(slot, "dat").c_str());
        return nullptr;
    }
    return &held.archive;
}
