#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/update_tree_fixture.h"

namespace updater::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BrenmorUpdate : public UpdateTreeTest {
 protected:
  void SetUp() override {
    UpdateTreeTest::SetUp();
    AddProductFile("Data/Zones.csv", "zone,name\n1,Camelot\n");
    AddProductFile("sound/ambient.wav", std::string(5000, 'a'));
    AddProductFile("readme_product.txt", "product");
  }

  bool Fetched(const std::vector<std::string>& requests, const std::string& path) {
    for (const std::string& request : requests) {
      if (request == path) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(BrenmorUpdate, FreshInstallFetchesEveryFileAndStartsLogin) {
  BuildTree();
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Camelot\n");
  EXPECT_EQ(ReadTestFile(Installed("sound/ambient.wav")), std::string(5000, 'a'));
  EXPECT_EQ(ModifiedTime(Installed("sound/ambient.wav")), fileTime_);
  EXPECT_TRUE(TestFileExists(Installed("readme.txt")));
  EXPECT_TRUE(TestFileExists(Installed("gfl.mft")));
  EXPECT_TRUE(TestFileExists(Installed("patch.bin")));
  EXPECT_FALSE(TestFileExists(Installed("vpatch.dat")));
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\n");
  EXPECT_THAT(LoginRecord(), ElementsAre("", "--"));
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_THAT(Transcript(), Contains("title: Press the Play button to play"));
  EXPECT_THAT(Transcript(), Contains(HasSubstr("text 1010: Release notes.")));
}

}  // namespace
}  // namespace updater::test
