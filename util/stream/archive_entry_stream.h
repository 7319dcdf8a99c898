#pragma once

#include "util/stream/memory_stream.h"

class ArchiveFile;

// A memory stream holding one entry of a packed archive. A missing archive or
// entry, or one that cannot be read, gives an empty stream.
class ArchiveEntryStream : public MemoryStream {
public:
    // Copies the entry of an archive the caller keeps open into a block of its
    // own; the archive is borrowed.
    ArchiveEntryStream(const char* entryName, ArchiveFile* archive);

    // Opens the archive itself (streamed) and reads the entry into the
    // archive's entry buffer, which the stream then shows.
    ArchiveEntryStream(const char* entryName, const char* archivePath);

    ~ArchiveEntryStream() override;

private:
    ArchiveFile* archive_ = nullptr;
    bool archiveBorrowed_ = false;
};
