#include "util/archive/archive_path.h"

#include "tests/util/archive/archive_layout.h"
#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ArchivePathTest, IsArchivePathIgnoresCase) {
    EXPECT_TRUE(IsArchivePath("archive://a.mpk:b"));
    EXPECT_TRUE(IsArchivePath("ARCHIVE://A.MPK:B"));
    EXPECT_FALSE(IsArchivePath("gamedata.mpk"));
    EXPECT_FALSE(IsArchivePath("archive:/a.mpk:b"));
    EXPECT_FALSE(IsArchivePath(nullptr));
}

// The first colon after the prefix divides the path, so "a.mpk:dir:x" gives the entry "dir:x".
// With an archive size of 5, "longarchive.mpk" is cut to "long" and its terminator, yet the entry
// is still found after the whole name.
TEST(ArchivePathTest, SplitCases) {
    struct Case {
        const char* path;
        std::size_t archiveSize;
        bool result;
        const char* archive;
        const char* entry;
    } cases[] = {
        {"archive://pregame/pregame.mpk:splash.tga", 64, true, "pregame/pregame.mpk", "splash.tga"},
        {"ARCHIVE://a.mpk:b", 64, true, "a.mpk", "b"},
        {"archive://pregame/pregame.mpk", 64, false, "pregame/pregame.mpk", ""},
        {"archive://", 64, false, "", ""},
        {"archive://:entry", 64, true, "", "entry"},
        {"archive://a.mpk:", 64, true, "a.mpk", ""},
        {"archive://a.mpk:dir:x", 64, true, "a.mpk", "dir:x"},
        {"archive://longarchive.mpk:e", 5, true, "long", "e"},
        {"gamedata.mpk", 64, false, "", ""},
    };
    for (const Case& c : cases) {
        char archive[64];
        char entry[64];
        // Filled beforehand because a false result must still write both buffers: "gamedata.mpk"
        // has to leave two empty strings, not "junk".
        std::strcpy(archive, "junk");
        std::strcpy(entry, "junk");
        EXPECT_EQ(c.result, SplitArchivePath(c.path, archive, c.archiveSize, entry, sizeof(entry)))
            << c.path;
        EXPECT_STREQ(c.archive, archive) << c.path;
        EXPECT_STREQ(c.entry, entry) << c.path;
    }
}

TEST(ArchivePathTest, SplitCutsTheEntryToItsBuffer) {
    char archive[16];
    char entry[8];
    std::memset(entry, '#', sizeof(entry));
    // The size passed is 4 although the buffer has 8 bytes, so entry[4] is the first byte that
    // must stay untouched.
    EXPECT_TRUE(SplitArchivePath("archive://a:0123456789", archive, sizeof(archive), entry, 4));
    EXPECT_STREQ("012", entry);
    EXPECT_EQ('#', entry[4]);
}

TEST(ArchivePathTest, IgnoredChecksReturnFalse) {
    char archive[8];
    char entry[8];
    EXPECT_FALSE(SplitArchivePath(nullptr, archive, sizeof(archive), entry, sizeof(entry)));
    EXPECT_FALSE(SplitArchivePath("archive://a:b", archive, 0, entry, sizeof(entry)));
}

TEST(ArchivePathTest, FileOrEntryExists) {
    TempFolder folder;
    auto layout = archive_layout::Layout::Make("data.mpk", {{"a.txt", "x"}, {"empty", ""}});
    layout.records[1].size = 0;
    // Records are encoded only here, so an edited record reaches the assembled file, with a
    // matching CRC, only after another call.
    layout.SealDirectory();
    std::string archivePath = folder.WriteBytes("Data.mpk", layout.Assemble());
    std::string loose = folder.Write("loose.txt", "x");
    // The case differs from the file on disk, "Data.mpk", so the lookup must ignore case even
    // where the file system does not.
    const std::string prefix = "archive://" + folder.Path() + "/data.MPK:";
    EXPECT_TRUE(FileOrEntryExists(loose.c_str()));
    EXPECT_FALSE(FileOrEntryExists((folder / "none.txt").c_str()));
    EXPECT_TRUE(FileOrEntryExists((prefix + "A.TXT").c_str()));
    EXPECT_FALSE(FileOrEntryExists((prefix + "b.txt").c_str()));
    // The entry is in the directory, but a size of zero counts as not existing.
    EXPECT_FALSE(FileOrEntryExists((prefix + "empty").c_str()));
    EXPECT_FALSE(FileOrEntryExists((prefix).c_str()));
    EXPECT_FALSE(FileOrEntryExists("archive://:a.txt"));
    EXPECT_FALSE(FileOrEntryExists(("archive://" + folder.Path() + "/none.mpk:a.txt").c_str()));
}

}  // namespace
