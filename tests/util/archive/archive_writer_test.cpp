// Round trips through the project's archive writer.

#include "tools/mpk_writer.h"
#include "util/archive/archive_file.h"
#include "util/stream/archive_entry_stream.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

namespace {

// Gives 61 entries that are the same on every run, since the seed is fixed. Names mix folders,
// case and extensions: "Tables/Entry_0.nif", "nifs/Entry_1.CSV", "Entry_2.nif".
std::vector<MpkInput> MixedEntries() {
    std::mt19937 random(12345);
    std::vector<MpkInput> entries;
    for (int i = 0; i < 60; ++i) {
        MpkInput entry;
        entry.name = (i % 3 == 0 ? "Tables/" : i % 3 == 1 ? "nifs/" : "") + std::string("Entry_") +
                     std::to_string(i) + (i % 2 ? ".CSV" : ".nif");
        std::size_t size = static_cast<std::size_t>(random() % 20000);
        // Every fourth entry gets random bytes, which hardly compress; the others repeat
        // "abcdefg", which compresses well.
        for (std::size_t b = 0; b < size; ++b)
            entry.data.push_back(static_cast<std::uint8_t>(i % 4 == 0 ? random() : b % 7 + 'a'));
        entries.push_back(std::move(entry));
    }
    entries.push_back({"_", {}});
    return entries;
}

// Compressed (level 6) and stored (level 0, with an entry of several stored
// blocks) alike.
TEST(ArchiveWriterTest, EveryEntryReadsBackInBothModes) {
    TempFolder folder;
    std::vector<MpkInput> entries = MixedEntries();
    // A stored deflate block holds at most 65535 bytes, so at level 0 this entry needs at least
    // three: 65535 + 65535 + 8930.
    entries.push_back({"long.bin", std::vector<std::uint8_t>(140000, 'x')});
    // The first byte after a full first block. A lone 'y' among the 'x' bytes shows up a slip at
    // that boundary, which equal bytes would hide.
    entries.back().data[65535] = 'y';
    const struct {
        int level;
        bool streamed;
    } cases[] = {{6, false}, {6, true}, {0, false}, {0, true}};
    for (const auto& c : cases) {
        // Each case overwrites the same file; the ArchiveFile of the case before has already been
        // destroyed at the end of the loop body.
        const std::string path = folder.WriteBytes("Mixed.mpk", BuildMpk("mixed.mpk", entries, c.level));
        ArchiveFile archive;
        ASSERT_TRUE(archive.Open(path.c_str(), c.streamed)) << c.level;
        ASSERT_EQ(entries.size(), archive.EntryCount());
        for (const MpkInput& entry : entries) {
            // The size is asked for in upper case and the data under the name as written, so both
            // spellings must find the same entry.
            std::string upper = entry.name;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            ASSERT_EQ(entry.data.size(), archive.GetEntrySize(upper.c_str())) << entry.name;
            // An empty entry is checked by its size alone.
            if (entry.data.empty())
                continue;
            std::uint32_t size = 0;
            const std::uint8_t* data = archive.ReadEntry(entry.name.c_str(), &size);
            ASSERT_NE(nullptr, data) << entry.name;
            EXPECT_EQ(entry.data, std::vector<std::uint8_t>(data, data + size)) << entry.name;
        }
    }
}

TEST(ArchiveWriterTest, EntryStreamsOverAnOpenArchiveAndAPath) {
    TempFolder folder;
    std::string path = folder.WriteBytes(
        "t.mpk", BuildMpk("t.mpk", {{"help.txt", {'h', 'i', '\n'}}, {"b.txt", {'b'}}}));
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), true));
    {
        // The inner scope destroys this stream before IsOpen is asked, so the check covers what
        // its destructor does to the archive.
        ArchiveEntryStream borrowed("HELP.txt", &archive);
        // The size counts the newline, which ReadLine then leaves out of the line.
        ASSERT_EQ(3, borrowed.Size());
        char line[8];
        EXPECT_TRUE(borrowed.ReadLine(line, sizeof(line)));
        EXPECT_STREQ("hi", line);
    }
    EXPECT_TRUE(archive.IsOpen());  // borrowed: still open
    ArchiveEntryStream missing("none.txt", &archive);
    EXPECT_FALSE(missing.HasData());

    // Given a path instead of an archive, while the same file is still open through archive.
    ArchiveEntryStream own("b.txt", path.c_str());
    ASSERT_EQ(1, own.Size());
    EXPECT_EQ('b', own.Peek());
    ArchiveEntryStream noArchive("b.txt", (folder / "none.mpk").c_str());
    EXPECT_FALSE(noArchive.HasData());
    // The cast settles that the null is an archive pointer and not a path.
    ArchiveEntryStream closed("b.txt", static_cast<ArchiveFile*>(nullptr));
    EXPECT_FALSE(closed.HasData());
}

}  // namespace
