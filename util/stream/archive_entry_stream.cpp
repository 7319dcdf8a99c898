/*
 * Loads one archive entry into the memory stream it derives from, in one of two ways. With a
 * borrowed archive the stream owns a copy of the entry; with a path it opens its own archive and
 * shows that archive's buffer. A step that fails returns before Init, which leaves the stream
 * empty.
 */
#include "util/stream/archive_entry_stream.h"

#include "util/archive/archive_file.h"

#include <limits>
#include <new>

namespace {

// Stream sizes are signed 32-bit: an entry of 2147483648 bytes would turn negative in the cast.
bool FitsStream(std::uint32_t size) {
    return size > 0 && size <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

ArchiveEntryStream::ArchiveEntryStream(const char* entryName, ArchiveFile* archive)
    : archive_(archive), archiveBorrowed_(true) {
    if (!archive || !archive->IsOpen())
        return;
    std::uint32_t size = archive->GetEntrySize(entryName);
    if (!FitsStream(size))
        return;
    std::uint8_t* block = new (std::nothrow) std::uint8_t[size];
    // A short read counts as a failure, so a partly filled block is freed and never shown.
    if (block && archive->ReadEntryInto(entryName, block, size) == size)
        Init(block, static_cast<std::int32_t>(size), true);
    else
        delete[] block;
}

ArchiveEntryStream::ArchiveEntryStream(const char* entryName, const char* archivePath)
    : archive_(new ArchiveFile()), archiveBorrowed_(false) {
    if (!archive_->Open(archivePath, true))
        return;
    std::uint32_t size = 0;
    const std::uint8_t* data = archive_->ReadEntry(entryName, &size);
    // The bytes belong to archive_, so the stream must not free them; archive_ stays alive until
    // the destructor.
    if (data && FitsStream(size))
        Init(const_cast<std::uint8_t*>(data), static_cast<std::int32_t>(size), false);
}

ArchiveEntryStream::~ArchiveEntryStream() {
    // The stream part may show the archive's buffer: forget it before the
    // archive goes.
    Init(nullptr, 0, false);
    if (!archiveBorrowed_)
        delete archive_;
}
