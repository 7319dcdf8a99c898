#pragma once

#include "util/archive/archive_file.h"
#include "util/csv/csv_reader.h"
#include "util/stream/archive_entry_stream.h"

struct ZoneSlot;

// Opens the zone's csv archive "csv%03d.mpk", else its zone archive
// "dat%03d.mpk" (both streamed, with the slot's data zone). A failed csv
// archive logs "*** Could not open" to the debug log unless quiet; when the
// zone archive fails too, the line goes to the critical and debug logs and
// the result is false.
bool OpenZoneTables(const ZoneSlot& slot, ArchiveFile& archive, bool quietFirstFailure);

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
