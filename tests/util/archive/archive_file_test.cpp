/*
 * Checks ArchiveFile against archives assembled byte by byte through archive_layout. Most tests
 * build a Layout, change or damage one part of it, store the result in a temporary folder and open
 * it, and each of these runs once in memory mode and once streamed. They separate two stages:
 * damage to the header, names or directory fails Open, while damage to an entry shows only when
 * that entry is read. Failure messages go to stdout and are compared through Captured.
 */
#include "util/archive/archive_file.h"

#include "platform/file/memory_files.h"
#include "tests/util/archive/archive_layout.h"
#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using archive_layout::Bytes;
using archive_layout::Layout;

// The damage tests rely on this order: index 1 is beta.csv with 12 bytes, and the 5000-byte entry
// comes last. The mixed case serves the lookup tests.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"Alpha.txt", "alpha content\n"},
    {"beta.csv", "1,2,3\n4,5,6\n"},
    {"Zeta/Deep.nif", std::string(5000, 'z')},
};

// A null pointer gets its own text, so a failed read cannot pass for an empty entry.
std::string Content(const std::uint8_t* data, std::uint32_t size) {
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string("<null>");
}

// The entry's text, "<null>" when the read fails.
std::string ReadText(ArchiveFile& archive, const char* name) {
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.ReadEntry(name, &size);
    return Content(data, size);
}

// Runs the action in the constructor and keeps what it printed to stdout. The first flush keeps
// earlier buffered text out of the capture, the second brings the action's own text in. Captures
// must not be nested, since gtest allows one at a time.
struct Captured {
    std::string output;
    template <typename Action>
    explicit Captured(Action action) {
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        action();
        std::fflush(stdout);
        output = testing::internal::GetCapturedStdout();
    }
};

// The parameter is passed to Open as its second argument: true reads streamed, false uses memory
// mode.
class ArchiveFileTest : public ::testing::TestWithParam<bool> {
protected:
    bool Streamed() const { return GetParam(); }

    std::string Store(const std::string& fileName, const Bytes& bytes) {
        return folder_.WriteBytes(fileName, bytes);
    }

    TempFolder folder_;
};

TEST_P(ArchiveFileTest, HandBuiltArchiveReadsEveryEntry) {
    std::string path = Store("test.mpk", Layout::Make("test.mpk", kEntries).Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    EXPECT_TRUE(archive.IsOpen());
    EXPECT_STREQ("test.mpk", archive.StoredName());
    EXPECT_EQ(3u, archive.EntryCount());
    for (const auto& [name, content] : kEntries) {
        EXPECT_TRUE(content == ReadText(archive, name.c_str())) << name;
        EXPECT_EQ(content.size(), archive.GetEntrySize(name.c_str()));
    }
    archive.Close();
    EXPECT_FALSE(archive.IsOpen());
    // A closed archive finds nothing, even a name it held before, and closing it a second time
    // does no harm.
    EXPECT_EQ(nullptr, archive.FindEntry("alpha.txt"));
    archive.Close();
}

TEST_P(ArchiveFileTest, LooksEntriesUpWithoutRegardToCase) {
    std::string path = Store("test.mpk", Layout::Make("test.mpk", kEntries).Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    EXPECT_TRUE(archive.HasEntry("ALPHA.TXT"));
    EXPECT_TRUE(archive.HasEntry("zeta/deep.NIF"));
    // The whole name has to match; a name without its extension is not enough.
    EXPECT_FALSE(archive.HasEntry("alpha"));
    std::uint32_t size = 0;
    EXPECT_EQ("1,2,3\n4,5,6\n", ReadText(archive, "BETA.csv"));
    Captured missing([&] { EXPECT_EQ(nullptr, archive.ReadEntry("gamma.csv", &size)); });
    // The message joins the path as given to Open and the name as asked for, with a colon between.
    EXPECT_EQ("Search for " + path + ":gamma.csv failed\n", missing.output);
    // A name longer than 255 characters is cut before the search.
    EXPECT_FALSE(archive.HasEntry(std::string(400, 'a').c_str()));
}

TEST_P(ArchiveFileTest, StoredNameMustMatchTheFileName) {
    // The stored name is compared with the last part of the path without regard to case. The
    // second Open also needs a backslash taken as separator and the file ZONES.MPK found by its
    // lower-case name.
    Bytes bytes = Layout::Make("zones.mpk", kEntries).Assemble();
    ArchiveFile archive;
    EXPECT_TRUE(archive.Open(Store("ZONES.MPK", bytes).c_str(), Streamed()));
    archive.Close();
    EXPECT_TRUE(archive.Open((folder_.Path() + "\\zones.mpk").c_str(), Streamed()));
    archive.Close();
    EXPECT_FALSE(archive.Open(Store("other.mpk", bytes).c_str(), Streamed()));
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_FALSE(archive.Open((folder_ / "missing.mpk").c_str(), Streamed()));
    // A failed Open leaves no path behind from the archive opened before.
    EXPECT_STREQ("", archive.Path());
    // On POSIX systems a folder can be opened for reading like a file, so having the right name
    // must not be enough.
    std::filesystem::create_directory(folder_ / "folder.mpk");
    EXPECT_FALSE(archive.Open((folder_ / "folder.mpk").c_str(), Streamed()));
}

TEST_P(ArchiveFileTest, HeaderWithoutTheScrambleFails) {
    Layout layout = Layout::Make("test.mpk", kEntries);
    layout.scramble = false;
    ArchiveFile archive;
    EXPECT_FALSE(archive.Open(Store("test.mpk", layout.Assemble()).c_str(), Streamed()));
}

TEST_P(ArchiveFileTest, NameSizeLimitIs281) {
    // Padding with zeros leaves the name itself intact, so the size alone decides: 281 is
    // accepted, 282 refused.
    for (std::uint32_t nameSize : {281u, 282u}) {
        Layout layout = Layout::Make("test.mpk", kEntries);
        // zlib ignores bytes after the end of the stream.
        layout.nameStream.resize(nameSize, 0);
        ArchiveFile archive;
        EXPECT_EQ(nameSize == 281, archive.Open(Store("test.mpk", layout.Assemble()).c_str(),
                                                Streamed()))
            << nameSize;
    }
}

TEST_P(ArchiveFileTest, DamagedNameStreamFailsTheOpen) {
    // A zlib stream has a 2-byte header, the deflate data and a 4-byte check sum. Cutting 4 bytes
    // removes exactly the check sum, cutting 6 also takes the last 2 bytes of data.
    struct Case {
        const char* what;
        void (*damage)(Bytes& stream);
    } cases[] = {
        {"check sum", [](Bytes& stream) { stream.back() ^= 1; }},
        {"no check sum", [](Bytes& stream) { stream.resize(stream.size() - 4); }},
        {"cut short", [](Bytes& stream) { stream.resize(stream.size() - 6); }},
        {"no stream header", [](Bytes& stream) { stream.erase(stream.begin(), stream.begin() + 2); }},
    };
    for (const Case& c : cases) {
        Layout layout = Layout::Make("test.mpk", kEntries);
        c.damage(layout.nameStream);
        ArchiveFile archive;
        EXPECT_FALSE(archive.Open(Store("test.mpk", layout.Assemble()).c_str(), Streamed())) << c.what;
    }
}

TEST_P(ArchiveFileTest, DirectoryOfManyChunksReadsEveryEntry) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Gives entry100.txt to entry199.txt with 1 to 100 bytes; length and letter differ between
    // neighbours, so a read from the wrong entry shows up.
    for (int i = 0; i < 100; ++i)
        entries.push_back({"entry" + std::to_string(100 + i) + ".txt", std::string(i + 1, 'a' + i % 26)});
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(Store("many.mpk", Layout::Make("many.mpk", entries).Assemble()).c_str(), Streamed()));
    ASSERT_EQ(100u, archive.EntryCount());
    for (const auto& [name, content] : entries)
        EXPECT_EQ(content, ReadText(archive, name.c_str())) << name;
}

TEST_P(ArchiveFileTest, DamagedDirectoriesFailTheOpen) {
    // Each case spoils one thing and leaves the rest valid. Where a deeper check is the target,
    // the directory CRC is brought up to date, as otherwise the CRC would fail first and hide it.
    struct Case {
        const char* what;
        void (*damage)(Layout&);
    } cases[] = {
        {"directory CRC", [](Layout& l) { l.directoryCrc ^= 1; }},
        {"directory byte", [](Layout& l) { l.directoryStream[3] ^= 0x40; }},
        {"count too large", [](Layout& l) { l.count += 1; }},
        {"count too small", [](Layout& l) { l.count -= 1; }},
        {"count beyond memory", [](Layout& l) { l.count = 0xFFFFFFFFu; }},
        {"name without terminator",
         [](Layout& l) {
             l.records[1].terminated = false;
             // Changed records reach the stored directory through this call; without it the file
             // would still hold the old ones.
             l.SealDirectory();
         }},
        {"name not zlib", [](Layout& l) { l.nameStream[0] = 0xFF; }},
        {"name inflates past 256 bytes",
         [](Layout& l) { l.nameStream = archive_layout::Deflate(Bytes(257, 'x')); }},
        {"directory size beyond file",
         [](Layout& l) {
             // Lengthens the directory by 100000 bytes and renews its CRC. The loop below cuts the
             // file to match the case.
             l.directoryStream.resize(l.directoryStream.size() + 100000, 0);
             l.directoryCrc = archive_layout::Crc(l.directoryStream);
         }},
    };
    for (const Case& c : cases) {
        Layout layout = Layout::Make("test.mpk", kEntries);
        c.damage(layout);
        Bytes bytes = layout.Assemble();
        // Ends the file 50000 bytes before the data area, within the bytes added to the directory,
        // so the stated size runs past the end of the file.
        if (std::string(c.what) == "directory size beyond file")
            bytes.resize(layout.DataStart() - 50000);
        ArchiveFile archive;
        EXPECT_FALSE(archive.Open(Store("test.mpk", bytes).c_str(), Streamed())) << c.what;
        // A failed Open must not leave the archive half open.
        EXPECT_FALSE(archive.IsOpen()) << c.what;
    }
}

TEST_P(ArchiveFileTest, EveryTruncationFailsCleanly) {
    Layout layout = Layout::Make("test.mpk", kEntries);
    Bytes whole = layout.Assemble();
    // Tries each length from 0 to one byte less than the whole file.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        std::string path = Store("test.mpk", cut);
        ArchiveFile archive;
        bool opened = archive.Open(path.c_str(), Streamed());
        // Open needs what lies before the data area and nothing more; from that length on it
        // succeeds, even with no entry data present.
        EXPECT_EQ(length >= layout.DataStart(), opened) << length;
        if (!opened)
            continue;
        Captured messages([&] {
            for (const auto& [name, content] : kEntries) {
                std::uint32_t size = 0;
                const std::uint8_t* data = archive.ReadEntry(name.c_str(), &size);
                // An entry before the cut may still be complete, so a successful read is allowed
                // here, but its content must be right.
                if (data) {
                    EXPECT_EQ(content, Content(data, size));
                }
            }
        });
        // The last entry always lies partly beyond the cut.
        EXPECT_NE(std::string::npos, messages.output.find("Uncompress " + path + ":Zeta/Deep.nif failed"))
            << length;
    }
}

TEST_P(ArchiveFileTest, CorruptedEntryFailsAloneWithItsMessages) {
    Layout layout = Layout::Make("test.mpk", kEntries);
    Bytes bytes = layout.Assemble();
    // Record offsets count from the start of the data area. Flipping one bit in the stored bytes
    // of beta.csv leaves the directory valid, so Open still succeeds.
    bytes[layout.DataStart() + layout.records[1].offset + 3] ^= 0x10;
    std::string path = Store("test.mpk", bytes);
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    std::uint32_t size = 0;
    Captured failed([&] { EXPECT_EQ(nullptr, archive.ReadEntry("beta.csv", &size)); });
    // The cause is printed first, then the line naming the archive and the entry.
    EXPECT_EQ("CRC check failed\nUncompress " + path + ":beta.csv failed\n", failed.output);
    EXPECT_EQ(0u, size);
    // The failure of one entry must not spoil later reads from the same archive.
    EXPECT_EQ("alpha content\n", ReadText(archive, "alpha.txt"));
    // 64 bytes are more than the 12 needed, so the read fails for the damage and not for lack of
    // room.
    std::uint8_t buffer[64];
    Captured into([&] { EXPECT_EQ(0u, archive.ReadEntryInto("beta.csv", buffer, sizeof(buffer))); });
    EXPECT_EQ("CRC check failed\nUncompress " + path + ":beta.csv failed\n", into.output);
}

TEST_P(ArchiveFileTest, EntryRecordsThatDoNotFitTheFileFailTheirRead) {
    // The size has to match the unpacked length exactly: beta.csv has 12 bytes, and both 13 and 11
    // are refused. The other cases point beyond the file or ask for nearly 4 GB.
    struct Case {
        const char* what;
        void (*damage)(archive_layout::Record&);
    } cases[] = {
        {"offset beyond file", [](archive_layout::Record& r) { r.offset = 0x7FFFFFF0u; }},
        {"compressed size beyond file", [](archive_layout::Record& r) { r.compressedSize = 0xFFFFFFFFu; }},
        {"size larger than stored", [](archive_layout::Record& r) { r.size += 1; }},
        {"size smaller than stored", [](archive_layout::Record& r) { r.size -= 1; }},
        {"impossible size", [](archive_layout::Record& r) { r.size = 0xFFFFFFF0u; }},
    };
    for (const Case& c : cases) {
        Layout layout = Layout::Make("test.mpk", kEntries);
        c.damage(layout.records[1]);
        layout.SealDirectory();
        std::string path = Store("test.mpk", layout.Assemble());
        ArchiveFile archive;
        // Records are judged when read, not at Open. This holds for the impossible size too,
        // although memory mode reserves room for the largest entry at that point.
        ASSERT_TRUE(archive.Open(path.c_str(), Streamed())) << c.what;
        std::uint32_t size = 0;
        Captured failed([&] { EXPECT_EQ(nullptr, archive.ReadEntry("beta.csv", &size)) << c.what; });
        EXPECT_NE(std::string::npos, failed.output.find("Uncompress " + path + ":beta.csv failed\n"))
            << c.what;
        // The entry stored after the damaged one must still be found at its own place.
        EXPECT_TRUE(std::string(5000, 'z') == ReadText(archive, "zeta/deep.nif")) << c.what;
    }
}

TEST_P(ArchiveFileTest, EmptyEntryCountsAsAbsent) {
    Layout layout = Layout::Make("test.mpk", {{"a.txt", "x"}, {"empty.txt", ""}});
    layout.records[1].size = 0;
    layout.SealDirectory();
    std::string path = Store("test.mpk", layout.Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    // The record itself is found, but the calls that deal in content treat a size of 0 as no
    // entry.
    EXPECT_NE(nullptr, archive.FindEntry("empty.txt"));
    EXPECT_FALSE(archive.HasEntry("empty.txt"));
    EXPECT_EQ(0u, archive.GetEntrySize("empty.txt"));
    // Starting at 7 shows that ReadEntry sets the size to 0 itself.
    std::uint32_t size = 7;
    std::uint8_t buffer[8];
    Captured quiet([&] {
        EXPECT_EQ(nullptr, archive.ReadEntry("empty.txt", &size));
        EXPECT_EQ(0u, archive.ReadEntryInto("empty.txt", buffer, sizeof(buffer)));
    });
    // Unlike a missing name or a damaged entry, an empty entry prints no message.
    EXPECT_EQ("", quiet.output);
    EXPECT_EQ(0u, size);
}

TEST_P(ArchiveFileTest, ReadEntryIntoNeedsRoomForTheWholeEntry) {
    std::string path = Store("test.mpk", Layout::Make("test.mpk", kEntries).Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    // alpha.txt has 14 bytes; the extra byte at index 14 is a guard that shows writing past the
    // entry.
    std::vector<std::uint8_t> buffer(14 + 1, '#');
    // With room for 13 bytes nothing is written at all, not even a part, and no message appears.
    Captured quiet([&] { EXPECT_EQ(0u, archive.ReadEntryInto("alpha.txt", buffer.data(), 13)); });
    EXPECT_EQ("", quiet.output);
    EXPECT_EQ('#', buffer[0]);
    EXPECT_EQ(14u, archive.ReadEntryInto("alpha.txt", buffer.data(), 14));
    EXPECT_EQ("alpha content\n", Content(buffer.data(), 14));
    EXPECT_EQ('#', buffer[14]);
}

TEST_P(ArchiveFileTest, BorrowedBufferIsUsedWhileEntriesFit) {
    std::string path = Store("test.mpk", Layout::Make("test.mpk", kEntries).Assemble());
    // 64 bytes hold alpha.txt with its 14 but not the 5000 of the last entry, for which the
    // archive has to use memory of its own.
    std::vector<std::uint8_t> block(64, '#');
    ArchiveFile archive(block.data(), static_cast<std::uint32_t>(block.size()));
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    std::uint32_t size = 0;
    const std::uint8_t* small = archive.ReadEntry("alpha.txt", &size);
    if (Streamed()) {
        EXPECT_EQ(block.data(), small);  // memory mode reserves the largest entry at open
    }
    EXPECT_EQ("alpha content\n", Content(small, size));
    const std::uint8_t* large = archive.ReadEntry("zeta/deep.nif", &size);
    EXPECT_NE(block.data(), large);
    EXPECT_EQ(5000u, size);
    archive.Close();
    block.clear();  // the archive must not touch or free the caller's block
}

TEST_P(ArchiveFileTest, ReopeningSwitchesArchives) {
    std::string first = Store("one.mpk", Layout::Make("one.mpk", {{"a", "1"}}).Assemble());
    std::string second = Store("two.mpk", Layout::Make("two.mpk", {{"b", "2"}}).Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(first.c_str(), Streamed()));
    // Opening without a Close in between replaces the first archive, so its entries must be gone.
    ASSERT_TRUE(archive.Open(second.c_str(), Streamed()));
    EXPECT_FALSE(archive.HasEntry("a"));
    EXPECT_EQ("2", ReadText(archive, "b"));
    EXPECT_FALSE(archive.Open((folder_ / "none.mpk").c_str(), Streamed()));
    // A failed Open also gives up the archive that was open before it.
    EXPECT_FALSE(archive.IsOpen());
}

// An archive of exactly the wanted size whose last entry (noise) ends the
// file: unused bytes in the data area before that entry make up the size.
Bytes ArchiveOfSize(std::size_t wanted, const std::vector<std::pair<std::string, std::string>>& entries) {
    const Layout layout = Layout::Make("edge.mpk", entries);
    const std::size_t size = layout.Assemble().size();
    // The needed padding cannot be worked out exactly, because a changed offset can change the
    // length of the packed directory. So the values around the difference are tried: for a size of
    // 3200 and 4096 wanted, 880 to 911.
    for (std::size_t pad = wanted > size + 16 ? wanted - size - 16 : 0; pad < wanted - size + 16; ++pad) {
        Layout padded = layout;
        // The zeros go in right before the last entry, and its offset grows by the same amount, so
        // it still points at its own bytes.
        padded.data.insert(padded.data.begin() + padded.records.back().offset, pad, 0);
        padded.records.back().offset += static_cast<std::uint32_t>(pad);
        padded.SealDirectory();
        Bytes bytes = padded.Assemble();
        if (bytes.size() == wanted)
            return bytes;
    }
    // No padding gave the wanted size; the caller's size check then fails on the empty result.
    return {};
}

TEST_P(ArchiveFileTest, FilesEndingAtAndAroundPageEdgesReadToTheirLastByte) {
    // Noise hardly shrinks when packed, so the last entry really fills the end of the file. The
    // fixed start value gives the same bytes on each run, and the shift takes higher bits because
    // the low ones of such a generator repeat quickly.
    std::string noise;
    std::uint32_t state = 7;
    while (noise.size() < 3000) {
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(state >> 16));
    }
    const std::vector<std::pair<std::string, std::string>> entries = {{"a.txt", "first"}, {"z.bin", noise}};
    // With pages of 4096 bytes, a file of 4096 or 8192 leaves no spare byte in its last page, so a
    // read beyond its end would leave the page. The other sizes lie one byte beside an edge.
    for (std::size_t wanted : {4095u, 4096u, 4097u, 8191u, 8192u}) {
        const Bytes bytes = ArchiveOfSize(wanted, entries);
        ASSERT_EQ(bytes.size(), wanted);
        std::string path = Store("edge.mpk", bytes);
        ArchiveFile archive;
        ASSERT_TRUE(archive.Open(path.c_str(), Streamed())) << wanted;
        for (const auto& [name, content] : entries)
            EXPECT_TRUE(content == ReadText(archive, name.c_str())) << wanted << " " << name;
    }
}

// Entries of a few bytes up to larger than the stream's buffer, read in the
// order they lie in the file, backwards, and in a shuffled order with
// repeats: each read lands on its own entry's bytes.
TEST_P(ArchiveFileTest, EntriesReadInAnyOrderGiveTheirOwnBytes) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::uint32_t state = 3;
    for (int i = 0; i < 120; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Every 17th entry, from 0 to 119, is large, with 70000 to 188643 bytes. The others have 1
        // to 1037 bytes: entry 1 has 38, entry 28 has 1037 and entry 29 has 1 again.
        const std::size_t size = i % 17 == 0 ? 70000 + 997 * n : 1 + 37 * (n % 29);
        std::string content;
        while (content.size() < size) {
            state = state * 1103515245u + 12345u;
            content.push_back(static_cast<char>(state >> 16));
        }
        char name[32];
        std::snprintf(name, sizeof(name), "part_%03d.bin", i);
        entries.emplace_back(name, content);
    }
    std::string path = Store("order.mpk", Layout::Make("order.mpk", entries).Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < entries.size(); ++i) order.push_back(i);
    // Testing before the decrement lets the unsigned index run from 119 down to 0 without wrapping
    // round.
    for (std::size_t i = entries.size(); i-- > 0;) order.push_back(i);
    // Adds 360 random picks to the 240 ordered ones, so 600 reads in all, with repeats and jumps
    // in both directions.
    for (std::size_t i = 0; i < 3 * entries.size(); ++i) {
        state = state * 1103515245u + 12345u;
        order.push_back((state >> 8) % entries.size());
    }
    for (std::size_t index : order)
        ASSERT_TRUE(entries[index].second == ReadText(archive, entries[index].first.c_str()))
            << entries[index].first;
}

// An archive without entries is valid, and looking a name up in it must work on an empty
// directory.
TEST_P(ArchiveFileTest, EmptyArchiveOpens) {
    std::string path = Store("none.npk", Layout::Make("none.npk", {}).Assemble());
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), Streamed()));
    EXPECT_EQ(0u, archive.EntryCount());
    EXPECT_FALSE(archive.HasEntry("a"));
}

// Runs each TEST_P above in both modes; the second argument turns the parameter into a readable
// ending of the test name.
INSTANTIATE_TEST_SUITE_P(Modes, ArchiveFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Streamed" : "Memory"; });

TEST(ArchiveFileMemoryTest, OpensFromABufferAndFailsOnGarbage) {
    Bytes bytes = Layout::Make("test.mpk", kEntries).Assemble();
    ArchiveFile archive;
    // The name stands in for a file path: its folder part is ignored when it is compared with the
    // stored name.
    ASSERT_TRUE(archive.OpenFromMemory("x/test.mpk", bytes.data(),
                                       static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ("alpha content\n", ReadText(archive, "alpha.txt"));
    archive.Close();
    // A null buffer of length 0 must be refused, not read for a header.
    EXPECT_FALSE(archive.OpenFromMemory("test.mpk", nullptr, 0));
    Bytes garbage(100, 0x55);
    EXPECT_FALSE(archive.OpenFromMemory("test.mpk", garbage.data(), 100));
}

TEST(ArchiveFileMemoryTest, MemoryFileOpensByItsPath) {
    SetMemoryFile("held/Test.mpk", Layout::Make("test.mpk", kEntries).Assemble());
    ArchiveFile archive;
    // The held file is found although case and separator differ from the path it was set under.
    ASSERT_TRUE(archive.Open("HELD\\test.mpk", false));
    EXPECT_EQ(std::string(5000, 'z'), ReadText(archive, "zeta/deep.nif"));
    EXPECT_EQ("1,2,3\n4,5,6\n", ReadText(archive, "BETA.csv"));
    archive.Close();
    // Setting the same path in other case replaces the valid archive, so the next Open meets the
    // garbage.
    SetMemoryFile("held/test.mpk", Bytes(100, 0x55));
    EXPECT_FALSE(archive.Open("held/test.mpk", false));
    // Held files belong to no object here and would stay visible to later tests in the same
    // process.
    ClearMemoryFiles();
}

}  // namespace
