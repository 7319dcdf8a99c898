/*
 * Checks two ways of changing a file name's extension and a look-up of files that ignores case.
 * ChangeFileExtension cuts at the first dot and writes into a buffer of given size, while
 * ReplaceExtension cuts at the last dot, expects a buffer of kReplaceExtensionBufferSize and
 * returns a code. Bytes set to '#' behind the allowed part show any write past it.
 */
#include "util/text/file_names.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ChangeFileExtensionTest, ReplacesAfterFirstDot) {
    char buffer[64];
    ChangeFileExtension("tree.high.nif", "npk", buffer, sizeof(buffer));
    EXPECT_STREQ("tree.npk", buffer);
    // Without a dot the name is copied unchanged and no extension is added.
    ChangeFileExtension("noext", "npk", buffer, sizeof(buffer));
    EXPECT_STREQ("noext", buffer);
    ChangeFileExtension("a.", "b", buffer, sizeof(buffer));
    EXPECT_STREQ("a.b", buffer);
}

TEST(ChangeFileExtensionTest, NeverWritesPastTheBuffer) {
    // Each result is cut to fit size bytes; the guard bytes stay untouched.
    struct Case {
        const char* name;
        const char* extension;
        // Includes the terminator. With 8, "tree." takes 5 bytes and "te" 2, which leaves one for
        // the terminator; with 5 even the dot is lost.
        std::size_t size;
        const char* expected;
    } cases[] = {
        {"tree.nif", "texture", 8, "tree.te"},
        {"tree.nif", "npk", 5, "tree"},
        {"tree.nif", "npk", 6, "tree."},
        {"abcdef", "x", 4, "abc"},
        {"a.b", "xyz", 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, '#', sizeof(buffer));
        ChangeFileExtension(c.name, c.extension, buffer, c.size);
        EXPECT_STREQ(c.expected, buffer) << c.name << " " << c.size;
        for (std::size_t i = c.size; i < sizeof(buffer); ++i)
            ASSERT_EQ('#', buffer[i]) << c.name << " wrote at " << i;
    }
}

TEST(ReplaceExtensionTest, ResultsAndErrors) {
    char dst[kReplaceExtensionBufferSize];
    EXPECT_EQ(0, ReplaceExtension(dst, "tree.high.nif", "npk"));
    EXPECT_STREQ("tree.high.npk", dst);
    EXPECT_EQ(0, ReplaceExtension(dst, "a.jpeg", "bmp"));
    EXPECT_STREQ("a.bmp", dst);
    // The codes tell the causes apart: -1 for a null argument, -2 for an extension over 256
    // characters, -3 for a path that is too long (261 characters here) and -4 for a name without a
    // dot.
    EXPECT_EQ(-1, ReplaceExtension(dst, nullptr, "bmp"));
    EXPECT_EQ(-1, ReplaceExtension(dst, "a.b", nullptr));
    EXPECT_EQ(-2, ReplaceExtension(dst, "a.b", std::string(257, 'e').c_str()));
    EXPECT_EQ(0, ReplaceExtension(dst, "a.b", std::string(256, 'e').c_str()));
    EXPECT_EQ(-3, ReplaceExtension(dst, (std::string(259, 'p') + ".x").c_str(), "bmp"));
    EXPECT_EQ(-4, ReplaceExtension(dst, "noext", "bmp"));
}

TEST(ReplaceExtensionTest, LongPathAndExtensionAreCutToTheBuffer) {
    char dst[kReplaceExtensionBufferSize + 8];
    std::memset(dst, '#', sizeof(dst));
    // Path and extension are each short enough to be accepted, but 256 characters up to the dot
    // and 200 more do not fit together. The result is cut to kMaxPath characters and still returns
    // 0.
    std::string src = std::string(255, 'p') + ".x";
    std::string ext(200, 'e');
    EXPECT_EQ(0, ReplaceExtension(dst, src.c_str(), ext.c_str()));
    EXPECT_EQ(kMaxPath, std::strlen(dst));
    EXPECT_EQ(0, std::strncmp(dst, (src.substr(0, 256) + ext).c_str(), kMaxPath));
    for (std::size_t i = kReplaceExtensionBufferSize; i < sizeof(dst); ++i)
        ASSERT_EQ('#', dst[i]);
}

TEST(FileExistsTest, FindsFilesWhateverTheCase) {
    TempFolder folder;
    folder.Write("Data/Main.dat", "x");
    EXPECT_TRUE(FileExists((folder / "Data/Main.dat").c_str()));
    // Both the case and the separator differ from the file on disk.
    EXPECT_TRUE(FileExists((folder / "data\\MAIN.DAT").c_str()));
    EXPECT_FALSE(FileExists((folder / "data/other.dat").c_str()));
    EXPECT_FALSE(FileExists(nullptr));
}

}  // namespace
