// Files held in memory are read through the same file access as files on
// disk: loose, as archives and as archive entries, by any spelling of their
// name, read only, and gone once forgotten.

#include "platform/file/file_system.h"
#include "platform/file/memory_files.h"
#include "tools/mpk_writer.h"
#include "util/archive/archive_file.h"
#include "util/stream/file_stream.h"
#include "util/stream/text_source.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Takes the characters without adding a terminator, so a held file is exactly as long as its text:
// "sky" gives the 3 bytes checked through PathInfo.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Builds the string from pointer and size, so a zero byte in the data does not end the comparison
// early and no terminator is needed.
std::string Whole(const MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

class MemoryFilesTest : public ::testing::Test {
protected:
    // Held files and folders belong to no object and outlive a test body. Clearing them here,
    // which gtest also does after a failed ASSERT, keeps a name set by one test from being found
    // by the next.
    void TearDown() override { ClearMemoryFiles(); }
};

TEST_F(MemoryFilesTest, ReadAsLooseFilesArchivesAndEntriesByAnySpelling) {
    SetMemoryFile("Zones/Zone001/sky.dat", Bytes("sky"));
    SetMemoryFile("zones/zones.mpk", BuildMpk("zones.mpk", {{"zones.dat", Bytes("[z]")}}));
    // The spellings differ in case, in the slash used, in a leading "./" and in a doubled slash.
    // They must all lead to the one file set above as "Zones/Zone001/sky.dat".
    for (const char* name : {"zones/zone001/sky.dat", "ZONES\\zone001\\SKY.DAT", "./zones//zone001/sky.dat"}) {
        FileStream file(name);
        EXPECT_EQ(Whole(file), "sky") << name;
        EXPECT_TRUE(PathExists(name)) << name;
        PathInfo info;
        ASSERT_TRUE(PathQueryInfo(name, info)) << name;
        EXPECT_EQ(info.size, 3u);
        EXPECT_FALSE(info.folder);
    }
    // Two look-ups happen here, each with its own spelling: the archive is found among the held
    // files, then the entry inside it.
    TextSource entry("ZONES.DAT", ".\\Zones\\zones.mpk", false, "");
    EXPECT_EQ(Whole(entry), "[z]");
    for (const bool streamed : {false, true}) {
        ArchiveFile archive;
        ASSERT_TRUE(archive.Open("zones\\ZONES.MPK", streamed)) << streamed;
        EXPECT_TRUE(archive.HasEntry("zones.dat"));
    }

    // Empty files read as empty; damaged archives fail to open.
    SetMemoryFile("empty.txt", {});
    FileStream empty("empty.txt");
    // IsRead is what tells an empty file from a missing one, since both have size 0.
    EXPECT_TRUE(empty.IsRead());
    EXPECT_EQ(empty.Size(), 0);
    // Setting a name again replaces the archive built above, so Open now meets 14 bytes of plain
    // text under the same path.
    SetMemoryFile("zones/zones.mpk", Bytes("not an archive"));
    ArchiveFile damaged;
    EXPECT_FALSE(damaged.Open("zones/zones.mpk", false));
}

// An opened memory file reads line by line and in blocks larger than its
// read buffer, seeks from the start, the position and the end within its
// bytes, and refuses a seek outside them.
TEST_F(MemoryFilesTest, OpenedFilesReadSeekAndTellAsFilesDo) {
    // The two lines take 4 and 6 bytes and the letters 700, so the file is 710 bytes long.
    std::string text = "[a]\nkey=1\n";
    for (int i = 0; i < 700; ++i)
        text += static_cast<char>('a' + i % 26);
    SetMemoryFile("big.ini", Bytes(text));
    std::FILE* file = PathOpen("big.ini", "r");
    ASSERT_NE(file, nullptr);
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof(line), file), nullptr);
    EXPECT_STREQ("[a]\n", line);
    EXPECT_EQ(4, std::ftell(file));
    // Asks for 710 bytes when 706 are left after the first line, so fread has to run into the end
    // and return the short count.
    std::string rest(text.size(), '\0');
    EXPECT_EQ(text.size() - 4, std::fread(rest.data(), 1, rest.size(), file));
    rest.resize(text.size() - 4);
    EXPECT_EQ(text.substr(4), rest);
    EXPECT_EQ(EOF, std::fgetc(file));
    const long size = static_cast<long>(text.size());
    struct Seek {
        long offset;
        int whence;
        long at;  // -1: the seek fails
    };
    // The order matters, because each seek starts where the one before left the file. From 709,
    // two bytes on would be 711, past the size of 710, so that seek fails and the position stays
    // 709. Seeking to the end itself is allowed, and -710 from there leads back to 0.
    for (const Seek& seek : {Seek{4, SEEK_SET, 4}, Seek{-1, SEEK_END, size - 1}, Seek{2, SEEK_CUR, -1},
                             Seek{0, SEEK_END, size}, Seek{-size, SEEK_CUR, 0}, Seek{-1, SEEK_SET, -1},
                             Seek{1, SEEK_END, -1}, Seek{size, SEEK_SET, size}}) {
        // Drops the end-of-file and error marks left by the read above or by a failed seek, so
        // that each case starts alike.
        std::clearerr(file);
        const long before = std::ftell(file);
        const int result = std::fseek(file, seek.offset, seek.whence);
        EXPECT_EQ(seek.at < 0 ? -1 : 0, result) << seek.offset << " " << seek.whence;
        // A refused seek must leave the position as it was, not clamp it to the nearest end.
        EXPECT_EQ(seek.at < 0 ? before : seek.at, std::ftell(file)) << seek.offset << " " << seek.whence;
    }
    // The last case left the file at its end. Reading the second line again shows that data comes
    // from the new position and not from what was buffered before.
    ASSERT_EQ(0, std::fseek(file, 4, SEEK_SET));
    ASSERT_NE(std::fgets(line, sizeof(line), file), nullptr);
    EXPECT_STREQ("key=1\n", line);
    std::fclose(file);

    SetMemoryFile("empty.ini", {});
    std::FILE* empty = PathOpen("empty.ini", "r");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(EOF, std::fgetc(empty));
    EXPECT_EQ(0, std::ftell(empty));
    std::fclose(empty);
}

TEST_F(MemoryFilesTest, AreReadOnlyReplacedWholeAndGoneOnceForgotten) {
    SetMemoryFile("log.txt", Bytes("first"));
    // "r+" and "rb+" need an existing file and also allow writing, so they are refused although
    // the name is held.
    for (const char* mode : {"w", "wb", "a", "r+", "rb+"})
        EXPECT_EQ(PathOpen("log.txt", mode), nullptr) << mode;
    // The other case names the same file. The new bytes replace the old ones rather than being
    // added to them or kept as a second file.
    SetMemoryFile("LOG.TXT", Bytes("second"));
    EXPECT_EQ(Whole(FileStream("log.txt")), "second");

    // Names not held in memory are read from disk as before.
    TempFolder folder;
    const std::string onDisk = folder.Write("disk.txt", "disk");
    EXPECT_EQ(Whole(FileStream(onDisk.c_str())), "disk");

    // From here log.txt can only come from the disk, so the checks below rely on there being no
    // such file in the working directory.
    ClearMemoryFiles();
    EXPECT_FALSE(PathExists("log.txt"));
    EXPECT_FALSE(FileStream("log.txt").IsRead());
}

TEST_F(MemoryFilesTest, FoldersHeldInMemoryHideTheDiskBelowThem) {
    TempFolder folder;
    const std::string inside = folder.Write("sounds/boom.wav", "disk");
    const std::string beside = folder.Write("music/song.mp3", "disk");
    // The folder is on disk as "sounds"; holding it as "SOUNDS" shows that the case is ignored for
    // folders too.
    SetMemoryFolder((folder.Path() + "/SOUNDS").c_str());
    SetMemoryFile((folder.Path() + "/sounds/held.wav").c_str(), Bytes("held"));

    EXPECT_EQ(Whole(FileStream((folder.Path() + "/sounds/held.wav").c_str())), "held");
    PathInfo info;
    // The first name exists on disk but is hidden, the second exists nowhere. Both must look
    // missing to all three calls, with no fall back to the disk.
    for (const std::string& name : {inside, folder.Path() + "/Sounds/missing.wav"}) {
        EXPECT_FALSE(PathExists(name.c_str())) << name;
        EXPECT_FALSE(PathQueryInfo(name.c_str(), info)) << name;
        EXPECT_EQ(PathOpen(name.c_str(), "rb"), nullptr) << name;
    }
    // A folder sharing the name's start is not below it.
    EXPECT_TRUE(InMemoryFolder((folder.Path() + "/sounds/x").c_str()));
    // "soundsextra" begins with "sounds" but goes on without a separator, so comparing the leading
    // characters alone would wrongly match it.
    EXPECT_FALSE(InMemoryFolder((folder.Path() + "/soundsextra/x").c_str()));
    EXPECT_EQ(Whole(FileStream(beside.c_str())), "disk");

    // Forgetting the folder ends the hiding, and the file on disk is found with its old content.
    ClearMemoryFiles();
    EXPECT_EQ(Whole(FileStream(inside.c_str())), "disk");
}

}  // namespace
