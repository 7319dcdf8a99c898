#pragma once

class ArchiveFile;

// Archives kept open by name, so that repeated reads of textures, skins and
// models do not open the archive and read its directory again; each is
// closed after a while in which nobody asked for it. Archives of a non-zero
// kind share one 1 MB read buffer: the bytes of an entry read from one of
// them are valid only until the next read of any of them.

// The kind given by the opener.
enum ArchiveCacheKind : int {
    kArchiveOwnBuffer = 0,
    kArchiveZone = 3,  // closed after 180 idle seconds and at zone exit
};
// What an open does to the expiry of the record.
enum ArchiveExpiryMode : int {
    kArchiveNeverExpires = 0,
    kArchiveExpires = 1,
    kArchiveExpiryKept = 2,  // expires when new, the present setting otherwise
};

// Allocates the shared buffer (client start).
void ArchiveCacheInit();
// Makes sure the archive is in the cache (names compare without regard to
// case). A new record is kept even when its open failed: its reads fail.
void OpenCachedArchive(int kind, int expiryMode, const char* archiveName);
// The open archive, or null when the name is not cached; resets its idle time.
ArchiveFile* GetCachedArchive(const char* archiveName);
// Ages every record by the frame time and closes those idle for longer than
// 60 seconds (180 for zone archives) unless they never expire.
void TickArchiveCache(float frameSeconds);
// Closes every zone archive (zone exit).
void CloseZoneArchives();
// Closes every archive and empties the cache (world session end).
void CloseAllArchives();
// CloseAllArchives, then frees the shared buffer (client shutdown).
void ArchiveCacheShutdown();
// The number of records, for reports and tests.
int CachedArchiveCount();
