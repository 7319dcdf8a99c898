#include <gtest/gtest.h>

#include <memory>

#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

namespace {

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
        folder_ = std::make_unique<TempFolder>();
        SetUserFolders(folder_->Path().c_str(), folder_->Path().c_str());
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempFolder> folder_;
};

// The framework owns and deletes the environments it is given.
[[maybe_unused]] ::testing::Environment* const kScratchUserFolders =
    ::testing::AddGlobalTestEnvironment(new ScratchUserFolders);

}  // namespace
