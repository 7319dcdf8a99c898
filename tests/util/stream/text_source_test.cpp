/*
 * Checks that a whole file, loose or packed in an archive, ends up as the bytes of a stream.
 * FileStream reads a path, while TextSource takes a name with either an archive's path or an
 * ArchiveFile, a flag that selects the loose file and a folder for it. The tests write real files
 * into a TempFolder, which has to outlive the reads.
 */
#include "util/stream/text_source.h"

#include "tools/mpk_writer.h"
#include "util/archive/archive_file.h"
#include "util/stream/file_stream.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Whole(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Data()),
                       static_cast<std::size_t>(stream.Size()));
}

TEST(FileStreamTest, HoldsTheWholeFileOrNothing) {
    TempFolder folder;
    // The explicit length of 5 keeps the zero byte, at which a plain literal would be cut to "a".
    std::string path = folder.Write("Data/File.txt", std::string("a\0b\nc", 5));
    FileStream stream((folder.Path() + "/data/file.TXT").c_str());
    EXPECT_TRUE(stream.IsRead());
    EXPECT_EQ(std::string("a\0b\nc", 5), Whole(stream));
    FileStream empty(folder.Write("empty.txt", "").c_str());
    EXPECT_EQ(0, empty.Size());
    FileStream missing((folder / "none.txt").c_str());
    EXPECT_FALSE(missing.IsRead());
    EXPECT_EQ(0, missing.Size());
    FileStream folderItself(folder.Path().c_str());
    EXPECT_FALSE(folderItself.HasData());
}

TEST(TextSourceTest, LooseFilesJoinFolderAndName) {
    TempFolder folder;
    folder.Write("zones/zone001/sky.dat", "sky");
    const std::string base = folder.Path() + "/zones/zone001";
    struct Case {
        std::string folder;
        // Picks the constructor that takes an ArchiveFile. That form accepts a folder without a
        // trailing separator, as the last case shows.
        bool openArchiveForm;
    } cases[] = {
        {base + "/", false},
        {base + "/", true},
        {base + "\\", true},
        {base, true},
    };
    for (const Case& c : cases) {
        // Never opened: with the loose flag set, the source must not need the archive.
        ArchiveFile archive;
        auto source = c.openArchiveForm
                          ? std::make_unique<TextSource>("sky.dat", &archive, true, c.folder.c_str())
                          : std::make_unique<TextSource>("sky.dat", "unused.mpk", true,
                                                         c.folder.c_str());
        ASSERT_TRUE(source->IsOpened()) << c.folder;
        EXPECT_EQ("sky", Whole(*source));
    }
    // The form with an archive path joins folder and name as they are, so it looks for
    // "zone001sky.dat" and finds nothing.
    TextSource joinedWithoutSeparator("sky.dat", "unused.mpk", true, base.c_str());
    EXPECT_FALSE(joinedWithoutSeparator.IsOpened());
}

TEST(TextSourceTest, ArchiveEntriesAndMissingOnes) {
    TempFolder folder;
    std::string path =
        folder.WriteBytes("zones.mpk", BuildMpk("zones.mpk", {{"zones.dat", {'[', 'z', ']'}}}));
    TextSource byPath("ZONES.DAT", path.c_str(), false, "");
    EXPECT_EQ("[z]", Whole(byPath));
    ArchiveFile archive;
    ASSERT_TRUE(archive.Open(path.c_str(), false));
    TextSource byArchive("zones.dat", &archive, false, "");
    EXPECT_EQ("[z]", Whole(byArchive));
    TextSource missing("other.dat", &archive, false, "");
    EXPECT_FALSE(missing.IsOpened());
    // An archive that was never opened makes the source fail like a missing entry does.
    ArchiveFile closed;
    TextSource notOpen("zones.dat", &closed, false, "");
    EXPECT_FALSE(notOpen.IsOpened());
}

}  // namespace
