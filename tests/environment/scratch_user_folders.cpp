#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

namespace {

// Names the scratch folder to the program's child processes (death tests
// run the program again), which use it rather than making their own: a child
// that dies would leave its own behind.
constexpr char kFolderVariable[] = "GAME_TEST_USER_FOLDER";

// Every test program starts with its user folders (settings, logs, the
// interface's chat buffers) in a scratch folder of its own, so that nothing
// a test writes there lands in the working folder that the test programs
// running beside it share. Fixtures that set folders of their own set these
// back when they end. Files written after the last test (by objects that
// outlive it) find no folder and are not written.
class ScratchUserFolders : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* inherited = std::getenv(kFolderVariable);
        if (inherited == nullptr) {
            folder_ = std::make_unique<TempFolder>();
            setenv(kFolderVariable, folder_->Path().c_str(), 1);
        }
        const std::string path = inherited != nullptr ? inherited : folder_->Path();
        SetUserFolders(path.c_str(), path.c_str());
    }
    void TearDown() override
    {
        if (folder_ != nullptr)
            unsetenv(kFolderVariable);
        folder_.reset();
    }

private:
    std::unique_ptr<TempFolder> folder_;
};

// The framework owns and deletes the environments it is given.
[[maybe_unused]] ::testing::Environment* const kScratchUserFolders =
    ::testing::AddGlobalTestEnvironment(new ScratchUserFolders);

}  // namespace
