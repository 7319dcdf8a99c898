/*
 * Checks how folder numbers turn into names and paths and how user files are opened. The numbers
 * 29 and 30 stand for two folders set at run time through SetUserFolders, and a number without a
 * folder gives "<error>". Those two folders are shared by the whole process, so the fixture clears
 * them before each test and restores them after it.
 */
#include "util/folders/data_folders.h"

#include "tests/util/testing/saved_user_folders.h"
#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class DataFoldersTest : public ::testing::Test {
protected:
    // Each case starts with no user folders set.
    void SetUp() override { SetUserFolders("", ""); }
    void TearDown() override { saved_.Restore(); }

    // As a member it is constructed before SetUp clears the folders.
    SavedUserFolders saved_;
};

TEST_F(DataFoldersTest, FolderNamesByNumber) {
    // 28 and 31 lie on either side of the two user folders, and the negative numbers must not
    // index before the table. 22 and 24 share one name.
    struct Case {
        int number;
        const char* name;
    } cases[] = {
        {0, "anims"},           {5, "Figures\\skins"}, {12, "Miles\\6.5"}, {14, "."},
        {22, "Zones\\Trees"},   {24, "Zones\\Trees"},  {27, "Ui\\Maps"},   {28, "<error>"},
        {31, "<error>"},        {-1, "<error>"},       {-1000, "<error>"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name, GetFolderName(c.number)) << c.number;
    EXPECT_STREQ("", GetFolderName(kUserFolder));
    SetUserFolders("/home/u/data", "/home/u/docs");
    EXPECT_STREQ("/home/u/data", GetFolderName(29));
    EXPECT_STREQ("/home/u/docs", GetFolderName(30));
}

TEST_F(DataFoldersTest, FolderPathsJoinWithOneBackslash) {
    EXPECT_STREQ(".\\main.dat", GetFolderPath(14, "main.dat"));
    EXPECT_STREQ("Figures\\skins\\a.dds", GetFolderPath(5, "a.dds"));
    // An empty file name gives the folder without a backslash at its end.
    EXPECT_STREQ("Zones\\Sky", GetFolderPath(25, ""));
    // A folder that already ends in a slash gets no backslash, and an empty one gives the file
    // name alone.
    SetUserFolders("/home/u/data/", "");
    EXPECT_STREQ("/home/u/data/user.dat", GetFolderPath(29, "user.dat"));
    EXPECT_STREQ("user.dat", GetFolderPath(30, "user.dat"));
    EXPECT_STREQ("<error>\\x", GetFolderPath(99, "x"));
}

TEST_F(DataFoldersTest, SharedBufferIsOverwritten) {
    // Both calls return the same buffer, so a caller must copy a path it wants to keep past the
    // next call.
    const char* first = GetFolderPath(2, "a.nif");
    const char* second = GetFolderPath(4, "b.nif");
    EXPECT_EQ(first, second);
    EXPECT_STREQ("Figures\\b.nif", first);
}

TEST_F(DataFoldersTest, MakeFolderPathIsBounded) {
    char out[16];
    // The filler makes a write beyond the stated size of 10 visible at out[10]. Nine characters
    // and the terminator fit; the cut path still returns 1, while sizes of 0x8000 and -1 return 0.
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(1, MakeFolderPath(5, "long_name.dds", out, 10));
    EXPECT_STREQ("Figures\\s", out);
    EXPECT_EQ('#', out[10]);
    EXPECT_EQ(0, MakeFolderPath(5, "a", out, 0x8000));
    EXPECT_EQ(0, MakeFolderPath(5, "a", out, -1));
}

TEST_F(DataFoldersTest, OpenUserFileChoosesTheRoot) {
    TempFolder user;
    TempFolder documents;
    SetUserFolders(user.Path().c_str(), documents.Path().c_str());
    // Number 30 selects the second folder; these three are expected to open in the first.
    for (int root : {0, 29, 7}) {
        std::FILE* file = OpenUserFile("char.bin", "w+b", root);
        ASSERT_NE(nullptr, file) << root;
        std::fclose(file);
    }
    std::FILE* log = OpenUserFile("chat.log", "a+", 30);
    ASSERT_NE(nullptr, log);
    std::fputs("line\n", log);
    std::fclose(log);
    EXPECT_TRUE(std::filesystem::exists(user / "char.bin"));
    EXPECT_FALSE(std::filesystem::exists(user / "chat.log"));
    EXPECT_EQ("line\n", TempFolder::Read(documents / "chat.log"));
    // Mode "r" creates nothing, so a path in a folder that doesn't exist gives null.
    EXPECT_EQ(nullptr, OpenUserFile("missing/none.txt", "r", 29));
}

}  // namespace
