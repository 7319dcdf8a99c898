#pragma once

#include <array>

#include "game/world/zones/zone_set.h"
#include "util/archive/archive_file.h"
#include "util/csv/csv_reader.h"
#include "util/stream/archive_entry_stream.h"

// The table archives of a region load's zone slots: a slot's archive opens at
// its first use and stays open for every loader that follows, so that the
// tables of one zone are read from one open archive.
class ZoneTableArchives {
public:
    // The slot's csv archive "csv%03d.mpk", else its zone archive
    // "dat%03d.mpk" (both streamed, with the slot's data zone); null when
    // neither opens. Every call logs as an open of its own would: a failed
    // csv archive "*** Could not open" to the debug log unless quiet, and
    // when the zone archive fails too, to the critical and debug logs.
    ArchiveFile* Of(int slotIndex, const ZoneSlot& slot, bool quietFirstFailure);

private:
    enum class Source { kUnopened, kCsv, kDat, kNone };
    struct Held {
        Source source = Source::kUnopened;
        ArchiveFile archive;
    };
    std::array<Held, kZoneSlots> held_;
};

// Visits the rows of a table of the archive after its header lines, until
// the end or the first empty row.
template <typename Visit>
void ForEachZoneTableRow(ArchiveFile& archive, const char* name, int headerLines, Visit visit) {
    ArchiveEntryStream stream(name, &archive);
    CsvReader reader(stream, headerLines);
    while (reader.NextRow() && reader.RowLength() > 0) {
        visit(reader);
    }
}
