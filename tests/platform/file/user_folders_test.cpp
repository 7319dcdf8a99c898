/*
 * Checks where the program keeps its data and documents by changing environment variables and
 * asking for the folders again. Each change is held by a scoped object, so it is undone when the
 * test ends, even after a failed assertion.
 */
#include "platform/file/user_folders.h"

#include "tests/util/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // Keeps a variable that was set but empty apart from one that was not set, as old_ is
        // empty in both cases.
        had_ = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(UserFoldersTest, EnvironmentOverridesAreCreated) {
    TempFolder folder;
    // Neither level of app/data exists yet, and the trailing slash must be gone from the result.
    ScopedEnv appData("GAME_APPDATA_DIR", (folder / "app/data/").c_str());
    ScopedEnv documents("GAME_DOCUMENTS_DIR", (folder / "docs").c_str());
    EXPECT_EQ(folder / "app/data", GetAppDataFolder());
    EXPECT_EQ(folder / "docs", GetDocumentsFolder());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "app/data"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "docs"));
}

TEST(UserFoldersTest, DefaultsFollowTheUsersDataHomeAndDocuments) {
    TempFolder folder;
    ScopedEnv appData("GAME_APPDATA_DIR", nullptr);
    ScopedEnv documents("GAME_DOCUMENTS_DIR", nullptr);
    ScopedEnv xdgData("XDG_DATA_HOME", (folder / "share").c_str());
    ScopedEnv xdgDocuments("XDG_DOCUMENTS_DIR", nullptr);
    ScopedEnv home("HOME", folder.Path().c_str());
    EXPECT_EQ(folder / "share", GetAppDataFolder());
    EXPECT_EQ(folder / "Documents", GetDocumentsFolder());
    // Nests over xdgDocuments. Destruction runs in reverse order, so this one unsets the variable
    // again before the outer one restores the original value.
    ScopedEnv namedDocuments("XDG_DOCUMENTS_DIR", (folder / "Docs").c_str());
    EXPECT_EQ(folder / "Docs", GetDocumentsFolder());
}

TEST(UserFoldersTest, ProgramFolderHoldsTheProgram) {
    std::string program = GetProgramPath();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(std::filesystem::exists(program));
    EXPECT_EQ(std::filesystem::path(program).parent_path().string(), GetProgramFolder());
}

}  // namespace
