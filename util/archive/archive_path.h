#pragma once

#include <cstddef>

// Archive paths name a file inside an archive: "archive://", the archive's own
// path, ':' and the entry name.

inline constexpr const char* kArchivePathPrefix = "archive://";

// The path begins with "archive://", without regard to case.
bool IsArchivePath(const char* path);

// Splits an archive path into the archive's path and the entry name, each cut
// to its buffer's size - 1 characters. False, with both outputs empty, for a
// path that is not an archive path; false with an empty entry when there is
// no ':' after the archive part.
bool SplitArchivePath(const char* fullArchivePath, char* archiveFile,
                      std::size_t archiveFileBufferSize, char* filenameWithinArchive,
                      std::size_t filenameBufferSize);

// For a plain path: the file exists. For an archive path: both parts are
// non-empty, the archive opens and holds the entry with a non-zero size.
bool FileOrEntryExists(const char* path);
