/*
 * Checks that names written in any letter case and with either slash reach the entries on disk,
 * and that the file operations apply the same lookup. The fixture makes a fresh folder with three
 * known files the working folder, so relative names resolve against known content. The first tests
 * compare resolved strings, the later ones open, list, rename and remove through misspelt names.
 * The working folder and the umask belong to the whole process, so these tests must not run on
 * parallel threads.
 */
#include "platform/file/file_system.h"
#include "platform/file/path_resolver.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Runs the test body with the working folder set to a fresh folder.
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[4096];
        ASSERT_NE(nullptr, getcwd(buffer, sizeof(buffer)));
        // The old folder has to be recorded before chdir, since TearDown returns to it.
        previous_ = buffer;
        ASSERT_EQ(0, chdir(folder_.Path().c_str()));
        folder_.Write("Zones/NIFs/Tree.NIF", "tree");
        folder_.Write("Figures/skins/a.dds", "skin");
        folder_.Write("main.dat", "main");
    }
    // Runs before the fixture's members are destroyed, so the temporary folder is no longer the
    // working folder when folder_ goes away.
    void TearDown() override { ASSERT_EQ(0, chdir(previous_.c_str())); }

    TempFolder folder_;
    std::string previous_;
};

TEST_F(PathResolverTest, ComponentsMatchWithoutRegardToCase) {
    // Backslashes become slashes, repeated separators collapse, and each component takes its
    // spelling on disk. After the first component that is not found, the rest stays as typed: in
    // "figures\\none\\SKINS" the first part becomes Figures, but SKINS keeps its case because
    // Figures/none does not exist. A trailing separator is kept.
    struct Case {
        const char* name;
        const char* resolved;
    } cases[] = {
        {"Zones\\NIFs\\Tree.NIF", "Zones/NIFs/Tree.NIF"},
        {"zones\\nifs\\tree.nif", "Zones/NIFs/Tree.NIF"},
        {"ZONES/nifs\\TREE.nif", "Zones/NIFs/Tree.NIF"},
        {".\\MAIN.DAT", "./main.dat"},
        {"Figures\\\\Skins\\A.DDS", "Figures/skins/a.dds"},
        {"Zones\\\\NIFs//Tree.NIF", "Zones/NIFs/Tree.NIF"},
        {"zones\\NewFolder\\new.nif", "Zones/NewFolder/new.nif"},
        {"figures\\none\\SKINS", "Figures/none/SKINS"},
        {"Zones\\", "Zones/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.resolved, ResolvePath(c.name)) << c.name;
}

TEST_F(PathResolverTest, AbsolutePathsKeepTheirRoot) {
    std::string absolute = folder_.Path() + "/zones/nifs/tree.nif";
    EXPECT_EQ(folder_.Path() + "/Zones/NIFs/Tree.NIF", ResolvePath(absolute.c_str()));
    EXPECT_EQ("/", ResolvePath("/"));
    // /proc/self is a symbolic link; its name is kept rather than replaced by its target.
    EXPECT_EQ("/proc/self", ResolvePath("/proc/self"));
}

TEST_F(PathResolverTest, ExactSpellingWinsOverOtherCases) {
    // Needs a file system that tells case apart; elsewhere both writes would reach one file.
    folder_.Write("Case.txt", "upper");
    folder_.Write("case.txt", "lower");
    EXPECT_EQ("case.txt", ResolvePath("case.txt"));
    EXPECT_EQ("Case.txt", ResolvePath("Case.txt"));
    // 'C' sorts before 'c' in ASCII, so Case.txt is the smaller of the two.
    EXPECT_EQ("Case.txt", ResolvePath("CASE.TXT"));  // the smallest match, whatever the listing order
}

TEST_F(PathResolverTest, FileOperationsResolveTheirNames) {
    std::FILE* file = PathOpen("zones\\nifs\\TREE.NIF", "rb");
    ASSERT_NE(nullptr, file);
    // Zeroed and longer than the file, so the four bytes read end in a terminator for the string
    // comparison.
    char text[8] = {};
    EXPECT_EQ(4u, std::fread(text, 1, sizeof(text), file));
    std::fclose(file);
    EXPECT_STREQ("tree", text);

    EXPECT_TRUE(PathExists("FIGURES\\SKINS\\A.dds"));
    EXPECT_FALSE(PathExists("figures\\skins\\b.dds"));
    EXPECT_TRUE(PathIsFolder("zones\\nifs"));
    EXPECT_FALSE(PathIsFolder("main.DAT"));

    PathInfo info;
    ASSERT_TRUE(PathQueryInfo("Main.Dat", info));
    EXPECT_EQ(4u, info.size);
    EXPECT_GT(info.modified, 0);
    EXPECT_FALSE(PathQueryInfo("none", info));

    EXPECT_TRUE(PathMakeFolder("zones\\Sky"));
    // An existing folder counts as success, and the other spelling must find Zones/Sky instead of
    // making a second folder.
    EXPECT_TRUE(PathMakeFolder("ZONES\\SKY"));  // exists already
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "Zones/Sky"));

    std::vector<std::string> entries;
    ASSERT_TRUE(PathListFolder("zones", entries));
    // The comparison depends on order, and entries are bare names without their folder.
    EXPECT_EQ((std::vector<std::string>{"NIFs", "Sky"}), entries);
    EXPECT_FALSE(PathListFolder("nowhere", entries));

    // The target's folders take their case from disk, while the new file name keeps the case given
    // here.
    EXPECT_TRUE(PathRename("MAIN.dat", "zones\\sky\\Moved.dat"));
    EXPECT_EQ("main", TempFolder::Read(folder_ / "Zones/Sky/Moved.dat"));
    EXPECT_TRUE(PathRemove("zones/SKY/moved.DAT"));
    EXPECT_FALSE(PathExists("zones/sky/moved.dat"));
    EXPECT_FALSE(PathRemove("zones/sky/moved.dat"));
    EXPECT_EQ(nullptr, PathOpen(nullptr, "r"));
}

// A folder named where a file is expected does not open as one, whatever
// the mode; its size as a file would be whatever the file system makes of
// its offsets.
TEST_F(PathResolverTest, FoldersDoNotOpenAsFiles) {
    for (const char* name : {".", "zones", "ZONES\\NIFS", ".."}) {
        // On Linux a plain fopen succeeds on a folder in the read-only modes, so a null result
        // there takes a check of its own.
        for (const char* mode : {"r", "rb", "r+b"}) {
            std::FILE* file = PathOpen(name, mode);
            EXPECT_EQ(nullptr, file) << name << " " << mode;
            if (file) std::fclose(file);
        }
    }
    // An ordinary file must still open, so refusing every name would not pass.
    std::FILE* file = PathOpen("zones\\nifs\\tree.nif", "rb");
    EXPECT_NE(nullptr, file);
    if (file) std::fclose(file);
}

TEST_F(PathResolverTest, TemporaryFilesAreUniqueInTheirFolder) {
    std::string first;
    std::string second;
    std::FILE* a = PathCreateTemporary("zones", "tmp", first);
    std::FILE* b = PathCreateTemporary("zones", "tmp", second);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    std::fclose(a);
    std::fclose(b);
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It also shows that "zones" was resolved to its spelling on disk.
    EXPECT_EQ(0u, first.rfind("Zones/tmp", 0));
    // Not private like mkstemp's files: it may replace a settings file.
    mode_t mask = umask(022);
    umask(mask);
    struct stat info;
    ASSERT_EQ(0, stat(first.c_str(), &info));
    EXPECT_EQ(0666u & ~mask, info.st_mode & 0777u);
    std::string unused;
    EXPECT_EQ(nullptr, PathCreateTemporary("nowhere", "tmp", unused));
}

}  // namespace
