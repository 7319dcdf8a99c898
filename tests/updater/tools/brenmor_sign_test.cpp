// The release signing tool signing several files in one run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_files.h"

namespace updater::test {
namespace {

// Each test gets two input files and a new key pair in its own folder. The tool runs as a separate
// process, so the checks rest on its exit status and the files it leaves.
class BrenmorSignTool : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTestFile(folder_ / "a.bin", "first program file");
    WriteTestFile(folder_ / "b.bin", std::string(70000, 'b'));
    // A fatal failure in SetUp keeps the test body from running without keys.
    ASSERT_EQ(Run({"keygen", Private(), Public(), "1024"}), 0);
  }

  int Run(const std::vector<std::string>& args) { return RunTestProgram(BRENMOR_SIGN_TOOL, args, {}, folder_.path()); }
  int Verify(const std::string& file, const std::string& signature) {
    return Run({"verify", Public(), folder_ / file, folder_ / signature});
  }
  std::string Private() const { return folder_ / "private.der"; }
  std::string Public() const { return folder_ / "public.der"; }

  TempFolder folder_;
};

TEST_F(BrenmorSignTool, SignEachWritesEveryPairsSignature) {
  // After the key the arguments come in pairs, a file and the path for its signature.
  ASSERT_EQ(Run({"sign-each", Private(), folder_ / "a.bin", folder_ / "a.sig", folder_ / "b.bin",
                 folder_ / "b.sig"}),
            0);
  EXPECT_EQ(Verify("a.bin", "a.sig"), 0);
  EXPECT_EQ(Verify("b.bin", "b.sig"), 0);
  // Each signature belongs to its own file.
  EXPECT_NE(Verify("a.bin", "b.sig"), 0);
}

TEST_F(BrenmorSignTool, AMissingFileFailsTheRunButTheOthersAreSigned) {
  // The missing file comes first, so a valid b.sig shows that the run goes on after a failure; the
  // status is still 1.
  EXPECT_EQ(Run({"sign-each", Private(), folder_ / "missing.bin", folder_ / "missing.sig", folder_ / "b.bin",
                 folder_ / "b.sig"}),
            1);
  EXPECT_FALSE(TestFileExists(folder_ / "missing.sig"));
  EXPECT_EQ(Verify("b.bin", "b.sig"), 0);
}

TEST_F(BrenmorSignTool, AFileWithoutItsSignaturePathIsAUsageError) {
  EXPECT_EQ(Run({"sign-each", Private(), folder_ / "a.bin", folder_ / "a.sig", folder_ / "b.bin"}), 2);
  // The first pair was complete, so a missing a.sig shows that the arguments are checked before
  // anything is signed.
  EXPECT_FALSE(TestFileExists(folder_ / "a.sig"));
}

}  // namespace
}  // namespace updater::test
