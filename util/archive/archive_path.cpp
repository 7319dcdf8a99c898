/*
 * Recognizes archive paths, cuts them into the archive's path and an entry name, and answers
 * whether a plain file or an archived entry exists. The existence check branches on the prefix
 * test, then splits into local buffers and opens the archive just for one lookup. Nothing is kept
 * between calls, so a repeated check opens the archive again.
 */
#include "util/archive/archive_path.h"

#include "util/archive/archive_file.h"
#include "util/assert_dialog.h"
#include "util/text/file_names.h"
#include "util/text/string_utils.h"

#include <cstring>

namespace {

// Must equal the length of kArchivePathPrefix, because the split skips this many characters once
// the prefix has matched.
constexpr std::size_t kPrefixLength = 10;  // "archive://"

}  // namespace

bool IsArchivePath(const char* path) {
    return path && StartsWithNoCase(path, kArchivePathPrefix);
}

bool SplitArchivePath(const char* fullArchivePath, char* archiveFile,
                      std::size_t archiveFileBufferSize, char* filenameWithinArchive,
                      std::size_t filenameBufferSize) {
    UTIL_ASSERT_POINTER(fullArchivePath, "Pointer fullArchivePath is not valid");
    UTIL_ASSERT_POINTER(archiveFile, "Pointer archiveFile is not valid");
    UTIL_ASSERT_POINTER(filenameWithinArchive, "Pointer filenameWithinArchive is not valid");
    if (!fullArchivePath || !archiveFile || !filenameWithinArchive)
        return false;
    UTIL_ASSERT(archiveFileBufferSize > 0 && archiveFileBufferSize < 10000,
                "archiveFileBufferSize > 0 && archiveFileBufferSize < 10000");
    UTIL_ASSERT(filenameBufferSize > 0 && filenameBufferSize < 10000,
                "filenameBufferSize > 0 && filenameBufferSize < 10000");
    if (archiveFileBufferSize == 0 || filenameBufferSize == 0)
        return false;

    archiveFile[0] = '\0';
    filenameWithinArchive[0] = '\0';
    if (!IsArchivePath(fullArchivePath))
        return false;
    const char* p = fullArchivePath + kPrefixLength;
    std::size_t kept = 0;
    while (*p && *p != ':') {
        if (kept < archiveFileBufferSize - 1)
            archiveFile[kept++] = *p;
        ++p;
    }
    archiveFile[kept] = '\0';
    if (*p != ':')
        return false;
    ++p;
    std::size_t length = std::strlen(p);
    if (length > filenameBufferSize - 1)
        length = filenameBufferSize - 1;
    std::memcpy(filenameWithinArchive, p, length);
    filenameWithinArchive[length] = '\0';
    return true;
}

bool FileOrEntryExists(const char* path) {
    if (!path)
        return false;
    if (!IsArchivePath(path))
        return FileExists(path);
    char archivePath[260];
    char entryName[260];
    if (!SplitArchivePath(path, archivePath, sizeof(archivePath), entryName, sizeof(entryName)) ||
        !archivePath[0] || !entryName[0])
        return false;
    ArchiveFile archive;
    // Streamed mode is enough, since the lookup needs the directory and no entry bytes.
    return archive.Open(archivePath, true) && archive.HasEntry(entryName);
}
