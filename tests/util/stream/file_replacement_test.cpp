/*
 * Checks that ReplaceFile puts new content in place whole or leaves the old file as it was. A
 * callback writes to the stream it is given, and ReplaceFile returns whether the result took the
 * file's place. The failures are a cut write, a stream error and a missing folder, each followed
 * by a count of folder entries to catch a leftover temporary. The last test covers the removal of
 * temporaries that stayed behind.
 */
#include "util/stream/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/util/testing/saved_user_folders.h"
#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

namespace {

int EntryCount(const std::string& folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The number of bytes written is not passed on, so a short write shows only in the stream's error
// state.
void WriteText(std::FILE* file, const std::string& text) { std::fwrite(text.data(), 1, text.size(), file); }

TEST(FileReplacement, NewContentReplacesTheFileWhole) {
    TempFolder folder;
    const std::string path = folder.Write("layout.ini", "old");
    ASSERT_EQ(0, chmod(path.c_str(), 0600));
    EXPECT_TRUE(ReplaceFile(path.c_str(), [](std::FILE* file) { WriteText(file, "new content\n"); }));
    EXPECT_EQ("new content\n", TempFolder::Read(path));
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 07777) << "the file keeps its mode";
    EXPECT_TRUE(ReplaceFile((folder / "fresh.ini").c_str(), [](std::FILE* file) { WriteText(file, "x"); }));
    EXPECT_EQ("x", TempFolder::Read(folder / "fresh.ini"));
    EXPECT_EQ(2, EntryCount(folder.Path())) << "no temporary is left";
}

// A failing disk: the writes run in a child with a file-size limit below the
// content's size, as a full disk would cut them.
TEST(FileReplacement, AWriteCutByTheDiskLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.Write("Hero-0.ini", "[Panels]\nVersion=1\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal would end the child at the limit; ignored, it lets the write fail
        // with an error that ReplaceFile can report. Signal setting and limit stay in the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool replaced =
            ReplaceFile(path.c_str(), [](std::FILE* file) { WriteText(file, std::string(5000, 'q')); });
        // The code is 0 when the replacement was refused. _exit skips destructors, so the child
        // does not run that of the parent's folder object.
        _exit(replaced ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the cut write is reported";
    EXPECT_EQ("[Panels]\nVersion=1\n", TempFolder::Read(path));
    EXPECT_EQ(1, EntryCount(folder.Path())) << "the temporary is removed";
}

TEST(FileReplacement, AStreamErrorOrAMissingFolderFailsAndChangesNothing) {
    TempFolder folder;
    const std::string path = folder.Write("user.dat", "keep");
    EXPECT_FALSE(ReplaceFile(path.c_str(), [](std::FILE* file) {
        WriteText(file, "half");
        // The text itself was written without trouble, so the failure can be noticed only by
        // asking the stream for its error.
        std::fgetc(file);  // reading a stream open for writing sets its error
    }));
    EXPECT_EQ("keep", TempFolder::Read(path));
    EXPECT_FALSE(ReplaceFile((folder / "none/user.dat").c_str(), [](std::FILE* file) { WriteText(file, "x"); }));
    EXPECT_EQ(1, EntryCount(folder.Path()));
}

TEST(FileReplacement, LeftoverTemporariesAreRemovedAndNothingElse) {
    TempFolder folder;
    const SavedUserFolders saved;
    SetUserFolders(folder.Path().c_str(), folder.Path().c_str());
    // A temporary is "tmp" and exactly six letters or digits: "tmp123" is too short, "tmpABCDEFG"
    // too long, and "tmp-12345" has a dash among its six. "tmpFOLDER" fits the pattern but is a
    // folder, so it stays.
    for (const char* name : {"tmpA1b2C3", "tmpzzzzzz", "tmp123", "tmpABCDEFG", "tmp-12345", "user.dat", "Hero-0.ini",
                             "user.dat.copy-abc123"}) {
        folder.Write(name, "x");
    }
    std::filesystem::create_directory(folder / "tmpFOLDER");
    RemoveLeftoverReplacements(kUserFolder);
    // The user folders are shared settings, put back before the checks, which use full paths and
    // do not need them.
    saved.Restore();
    for (const char* gone : {"tmpA1b2C3", "tmpzzzzzz"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
    }
    for (const char* kept : {"tmp123", "tmpABCDEFG", "tmp-12345", "user.dat", "Hero-0.ini", "user.dat.copy-abc123",
                             "tmpFOLDER"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
    }
}

}  // namespace
