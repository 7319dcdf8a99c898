/*
 * Keeps archives open by name in one global list of records. Opening adds a record or adjusts its
 * expiry, fetching resets its idle time, and the frame tick drops expiring records that stay idle
 * too long. Archives of a non-zero kind read through one shared buffer, which must be allocated
 * before they are opened and must outlive them.
 */
#include "game/render/textures/archive_cache.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/archive/archive_file.h"

namespace {

constexpr std::uint32_t kSharedBufferSize = 0x100000;
constexpr float kIdleLimitSeconds = 60.0f;
constexpr float kZoneIdleLimitSeconds = 180.0f;

struct CachedArchive {
    float idleSeconds = 0.0f;
    int kind = kArchiveOwnBuffer;
    bool expires = false;
    std::string name;
    std::unique_ptr<ArchiveFile> archive;
};

struct ArchiveCache {
    std::vector<CachedArchive> records;
    std::unique_ptr<std::uint8_t[]> sharedBuffer;
};
ArchiveCache g_cache;

CachedArchive* Find(const char* name) {
    for (CachedArchive& record : g_cache.records) {
        if (strcasecmp(record.name.c_str(), name) == 0) return &record;
    }
    return nullptr;
}

// Closing only resets the archive pointer; the record is erased here afterwards, because erasing
// inside the callers' range loops would invalidate their iterators.
void RemoveClosed() {
    std::erase_if(g_cache.records, [](const CachedArchive& record) { return !record.archive; });
}

std::unique_ptr<ArchiveFile> MakeArchive(int kind) {
    // Before ArchiveCacheInit there is no shared buffer, and any kind then gets an archive built
    // without it.
    if (kind != kArchiveOwnBuffer && g_cache.sharedBuffer)
        return std::make_unique<ArchiveFile>(g_cache.sharedBuffer.get(), kSharedBufferSize);
    return std::make_unique<ArchiveFile>();
}

}  // namespace

void ArchiveCacheInit() {
    if (!g_cache.sharedBuffer) g_cache.sharedBuffer = std::make_unique<std::uint8_t[]>(kSharedBufferSize);
}

void OpenCachedArchive(int kind, int expiryMode, const char* archiveName) {
    if (archiveName == nullptr) return;
    // A cached name keeps its kind and idle time; only the expiry flag may change, and
    // kArchiveExpiryKept leaves that alone too.
    if (CachedArchive* record = Find(archiveName)) {
        if (expiryMode == kArchiveNeverExpires) record->expires = false;
        if (expiryMode == kArchiveExpires) record->expires = true;
        return;
    }
    CachedArchive record;
    record.kind = kind;
    record.expires = expiryMode != kArchiveNeverExpires;
    record.name = archiveName;
    record.archive = MakeArchive(kind);
    record.archive->Open(archiveName, false);
    g_cache.records.push_back(std::move(record));
}

// The cache owns the returned archive. The pointer survives growth of the record list, but not the
// closing of its record, so fetch it again rather than keeping it across frames.
ArchiveFile* GetCachedArchive(const char* archiveName) {
    if (archiveName == nullptr) return nullptr;
    CachedArchive* record = Find(archiveName);
    if (record == nullptr) return nullptr;
    record->idleSeconds = 0.0f;
    return record->archive.get();
}

void TickArchiveCache(float frameSeconds) {
    for (CachedArchive& record : g_cache.records) {
        record.idleSeconds += frameSeconds;
        const float limit = record.kind == kArchiveZone ? kZoneIdleLimitSeconds : kIdleLimitSeconds;
        if (record.expires && record.idleSeconds > limit) record.archive.reset();
    }
    RemoveClosed();
}

void CloseZoneArchives() {
    for (CachedArchive& record : g_cache.records) {
        if (record.kind == kArchiveZone) record.archive.reset();
    }
    RemoveClosed();
}

void CloseAllArchives() { g_cache.records.clear(); }

// Archives go first because those of a shared kind were given a raw pointer into the buffer.
void ArchiveCacheShutdown() {
    CloseAllArchives();
    g_cache.sharedBuffer.reset();
}

int CachedArchiveCount() { return static_cast<int>(g_cache.records.size()); }
