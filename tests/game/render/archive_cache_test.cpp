/*
 * Runs the archive cache against small real archives in a temporary folder. A test opens archives
 * under a kind and an expiry mode, moves the cache's clock by hand with TickArchiveCache, then
 * checks the count or what GetCachedArchive hands out. The cache is state shared by the whole
 * process, so the fixture starts it before each test and shuts it down after. A lookup counts as
 * use and restarts the archive's idle time, so the order of ticks and lookups matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/render/textures/archive_cache.h"
#include "tests/game/render/texture_files.h"
#include "tests/util/testing/temp_folder.h"
#include "util/archive/archive_file.h"

namespace {

class ArchiveCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveCacheInit();
        for (const char* name : {"a.mpk", "b.mpk", "zone.mpk"}) {
            folder_.WriteBytes(name, Archive(name, {{"entry.tga", TgaRow(3)}}));
        }
    }
    void TearDown() override { ArchiveCacheShutdown(); }
    std::string Path(const char* name) const { return folder_ / name; }

    // Members are destroyed after TearDown, so the folder outlives the cache's use of its files.
    TempFolder folder_;
};

TEST_F(ArchiveCacheTest, IdleArchivesCloseAfterTheirKindsLimit) {
    OpenCachedArchive(1, kArchiveExpiryKept, Path("a.mpk").c_str());
    OpenCachedArchive(kArchiveZone, kArchiveExpiryKept, Path("zone.mpk").c_str());
    // Handed out every 30 seconds, the archive stays open.
    for (int i = 0; i < 4; ++i) {
        // Four rounds make 120 seconds, twice the limit of a.mpk, but each lookup puts its idle
        // time back to zero. Nobody looks up zone.mpk, so it has been idle for all 120.
        TickArchiveCache(30.0f);
        ASSERT_NE(GetCachedArchive(Path("a.mpk").c_str()), nullptr) << i;
    }
    // Left alone: at exactly 60 idle seconds it stays (the zone archive is
    // at exactly 180), on the next tick both close.
    TickArchiveCache(60.0f);
    // The count is read here because a lookup would restart the idle time and spoil the next step.
    EXPECT_EQ(CachedArchiveCount(), 2);
    TickArchiveCache(0.5f);
    EXPECT_EQ(CachedArchiveCount(), 0);
    EXPECT_EQ(GetCachedArchive(Path("a.mpk").c_str()), nullptr);
}

TEST_F(ArchiveCacheTest, ZoneArchiveLastsUpTo180Seconds) {
    OpenCachedArchive(kArchiveZone, kArchiveExpiryKept, Path("zone.mpk").c_str());
    // 179 seconds is inside the limit; the 2 more below make 181 and pass it.
    TickArchiveCache(179.0f);
    EXPECT_EQ(CachedArchiveCount(), 1);
    TickArchiveCache(2.0f);
    EXPECT_EQ(CachedArchiveCount(), 0);
}

TEST_F(ArchiveCacheTest, NamesMatchWithoutCaseAndModesSetTheExpiry) {
    const std::string upper = folder_.Path() + "/A.MPK";
    OpenCachedArchive(1, kArchiveExpiryKept, Path("a.mpk").c_str());
    ArchiveFile* archive = GetCachedArchive(Path("a.mpk").c_str());
    ASSERT_NE(archive, nullptr);
    // Opening a name that is already held adds no second record, even in capitals, but it does
    // change the expiry of the first.
    OpenCachedArchive(0, kArchiveNeverExpires, upper.c_str());
    EXPECT_EQ(CachedArchiveCount(), 1);
    EXPECT_EQ(GetCachedArchive(upper.c_str()), archive);
    TickArchiveCache(1000.0f);
    EXPECT_EQ(GetCachedArchive(Path("a.mpk").c_str()), archive);  // permanent now
    OpenCachedArchive(1, kArchiveExpiryKept, Path("a.mpk").c_str());
    TickArchiveCache(1000.0f);
    EXPECT_NE(GetCachedArchive(Path("a.mpk").c_str()), nullptr);  // mode 2 kept it permanent
    // This mode takes the permanence away again, and 61 idle seconds then pass the limit of 60.
    OpenCachedArchive(1, kArchiveExpires, Path("a.mpk").c_str());
    TickArchiveCache(61.0f);
    EXPECT_EQ(GetCachedArchive(Path("a.mpk").c_str()), nullptr);
}

TEST_F(ArchiveCacheTest, ZoneExitClosesOnlyZoneArchivesAndSessionEndClosesAll) {
    OpenCachedArchive(0, kArchiveNeverExpires, Path("a.mpk").c_str());
    OpenCachedArchive(2, kArchiveNeverExpires, Path("b.mpk").c_str());
    // All three never expire by time, so the kind alone decides what CloseZoneArchives takes.
    OpenCachedArchive(kArchiveZone, kArchiveNeverExpires, Path("zone.mpk").c_str());
    CloseZoneArchives();
    EXPECT_NE(GetCachedArchive(Path("a.mpk").c_str()), nullptr);
    EXPECT_NE(GetCachedArchive(Path("b.mpk").c_str()), nullptr);
    EXPECT_EQ(GetCachedArchive(Path("zone.mpk").c_str()), nullptr);
    CloseAllArchives();
    EXPECT_EQ(CachedArchiveCount(), 0);
}

TEST_F(ArchiveCacheTest, SharedBufferArchivesReadInTurnAndBadArchivesFailTheirReads) {
    OpenCachedArchive(1, kArchiveExpiryKept, Path("a.mpk").c_str());
    OpenCachedArchive(2, kArchiveExpiryKept, Path("b.mpk").c_str());
    std::uint32_t size = 0;
    ASSERT_NE(GetCachedArchive(Path("a.mpk").c_str())->ReadEntry("entry.tga", &size), nullptr);
    EXPECT_EQ(size, TgaRow(3).size());
    // Entry names match without case too, as the entry was stored in small letters.
    ASSERT_NE(GetCachedArchive(Path("b.mpk").c_str())->ReadEntry("ENTRY.TGA", &size), nullptr);
    // A damaged or missing archive keeps its record; its reads fail.
    std::vector<std::uint8_t> damaged = Archive("bad.mpk", {{"entry.tga", TgaRow(3)}});
    // Cutting the last 7 bytes leaves a file that exists but is incomplete.
    damaged.resize(damaged.size() - 7);
    folder_.WriteBytes("bad.mpk", damaged);
    for (const char* name : {"bad.mpk", "missing.mpk"}) {
        OpenCachedArchive(1, kArchiveExpiryKept, Path(name).c_str());
        ArchiveFile* archive = GetCachedArchive(Path(name).c_str());
        // The archive pointer is not null even for a missing file, so callers must test the result
        // of ReadEntry instead.
        ASSERT_NE(archive, nullptr) << name;
        EXPECT_EQ(archive->ReadEntry("entry.tga", &size), nullptr) << name;
    }
}

}  // namespace
