/*
 * Passes short command scripts through ParseCommandFile and RunCommands inside a scratch
 * installation, then looks at which files are left. The fixture makes the install folder the
 * current one, so relative paths in scripts and in checks mean the same place. The folder above it
 * serves as the outside that commands must leave alone. The context and cmdkey_ live through a
 * whole test, so a later Run sees what an earlier one stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/test_files.h"
#include "updater/commands/command_file.h"
#include "updater/commands/command_runner.h"
#include "updater/core/updater_context.h"
#include "updater/platform/file_system.h"

namespace updater {
namespace {

using test::TestFileExists;
using test::WriteTestFile;

// The header is compared with case, blank and ; lines are skipped, and quotes keep a comma inside
// a field. A field left out, as after key,3, reads as an empty string.
TEST(CommandFile, ReadsCommandLines) {
  const auto commands = ParseCommandFile("Vantor Patch\r\n; note\r\n\r\nUNLINK,sound/,*.tmp\r\nkey,3\nmv,\"a,b\",c\n");
  ASSERT_TRUE(commands);
  ASSERT_EQ(commands->size(), 3u);
  EXPECT_EQ((*commands)[0].command, "UNLINK");
  EXPECT_EQ((*commands)[0].file, "sound/");
  EXPECT_EQ((*commands)[0].destination, "*.tmp");
  EXPECT_EQ((*commands)[1].destination, "");
  EXPECT_EQ((*commands)[2].file, "a,b");
  EXPECT_FALSE(ParseCommandFile("Vantor patch\nunlink,a,b\n"));
  EXPECT_FALSE(ParseCommandFile(""));
}

class CommandRunnerTest : public ::testing::Test {
 protected:
  // The folder must exist before it is entered, and the context takes its path from
  // CurrentFolder() afterwards, in the form that call gives.
  void SetUp() override {
    previous_ = CurrentFolder();
    install_ = folder_ / "game";
    mkdir(install_.c_str(), 0755);
    ChangeFolder(install_);
    context_.installFolder = CurrentFolder();
  }
  // Runs before the members are destroyed, so the process has left the scratch folder by then.
  void TearDown() override { ChangeFolder(previous_); }

  // Adds the header so that tests list just commands. A failed ASSERT here returns from Run, not
  // from the calling test.
  void Run(const std::string& text) {
    const auto commands = ParseCommandFile("Vantor Patch\n" + text);
    ASSERT_TRUE(commands);
    RunCommands(context_, *commands, cmdkey_);
  }

  test::TempFolder folder_;
  std::string previous_;
  std::string install_;
  UpdaterContext context_;
  int32_t cmdkey_ = 0;
};

// The pattern matches B.TMP without regard to case but skips the folder dir.tmp. The second
// command leaves the installation through its folder and the third through its pattern;
// outside.tmp must survive both.
TEST_F(CommandRunnerTest, UnlinkDeletesMatchingFilesOnly) {
  WriteTestFile("sound/a.tmp", "x");
  WriteTestFile("sound/B.TMP", "x");
  WriteTestFile("sound/keep.wav", "x");
  mkdir("sound/dir.tmp", 0755);
  WriteTestFile(folder_ / "outside.tmp", "x");
  Run("unlink,sound/,*.tmp\nunlink,../,*.tmp\nunlink,sound/,../../*.tmp\n");
  EXPECT_FALSE(TestFileExists("sound/a.tmp"));
  EXPECT_FALSE(TestFileExists("sound/B.TMP"));
  EXPECT_TRUE(TestFileExists("sound/keep.wav"));
  EXPECT_TRUE(IsFolder("sound/dir.tmp"));
  EXPECT_TRUE(TestFileExists(folder_ / "outside.tmp"));
}

// The path of game2 starts with the text of game, so a plain prefix comparison would take it for a
// folder inside.
TEST_F(CommandRunnerTest, FolderTestUsesWholeComponents) {
  mkdir((folder_ / "game2").c_str(), 0755);
  WriteTestFile(folder_ / "game2/x.tmp", "x");
  // The / operator binds tighter than +, so each literal after it carries the rest of one command
  // and the start of the next.
  Run("unlink," + folder_ / "game2/,*.tmp\nrmdir," + folder_ / "game2\n");
  EXPECT_TRUE(TestFileExists(folder_ / "game2/x.tmp"));
}

// The refused move to ../a.txt must leave its source, because the next command renames that same
// a.txt to b.txt. A folder that still holds a file is kept.
TEST_F(CommandRunnerTest, RmdirAndMoveStayInside) {
  mkdir("empty", 0755);
  mkdir("full", 0755);
  WriteTestFile("full/f", "x");
  WriteTestFile("a.txt", "a");
  Run("rmdir,empty\nrmdir,full\nrmdir,..\nmv,a.txt,../a.txt\nmv,a.txt,b.txt\nmv,missing.txt,c.txt\n");
  EXPECT_FALSE(TestFileExists("empty"));
  EXPECT_TRUE(TestFileExists("full/f"));
  EXPECT_TRUE(IsFolder(install_));
  EXPECT_FALSE(TestFileExists(folder_ / "a.txt"));
  EXPECT_EQ(test::ReadTestFile("b.txt"), "a");
  EXPECT_FALSE(TestFileExists("c.txt"));
}

// The names are matched without case and after movie/.. is folded away. A refused move leaves
// payload in place for the next command.
TEST_F(CommandRunnerTest, MoveNeverMakesAProgramTheUpdaterRuns) {
  WriteTestFile("payload", "#!/bin/sh\n");
  Run("mv,payload,login\nmv,payload,Login.dll\nmv,payload,movie/../BRENMOR.exe\nmv,payload,patch.bin\n");
  EXPECT_TRUE(TestFileExists("payload"));
  EXPECT_FALSE(TestFileExists("login"));
  EXPECT_FALSE(TestFileExists("Login.dll"));
  EXPECT_FALSE(TestFileExists("BRENMOR.exe"));
  EXPECT_FALSE(TestFileExists("patch.bin"));
}

// A key above the stored value is stored and lets the following commands run; one not above it
// skips them. From 1, key 5 stores 5, then key 4 is lower and blocks the unlink. Zero, negative
// and non-numeric keys change nothing, so the unlink runs.
TEST_F(CommandRunnerTest, KeysRunEachBlockOnce) {
  const struct {
    int stored;
    std::string text;
    int storedAfter;
    bool ran;
  } cases[] = {
      {2, "key,3\nunlink,,*.tmp\n", 3, true},
      {3, "key,3\nunlink,,*.tmp\n", 3, false},
      {1, "key,5\nkey,4\nunlink,,*.tmp\n", 5, false},
      {1, "key,0\nkey,-2\nkey,x\nunlink,,*.tmp\n", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteTestFile("w.tmp", "x");
    cmdkey_ = c.stored;
    Run(c.text);
    EXPECT_EQ(cmdkey_, c.storedAfter);
    EXPECT_EQ(!TestFileExists("w.tmp"), c.ran);
  }
}

// The opener is replaced by the true command, so no browser starts. An accepted address sets
// cancelled, which stays set in the context, so the refused ones have to come first.
TEST_F(CommandRunnerTest, SeopenRefusesOtherThanWebAddresses) {
  setenv("BRENMOR_URL_OPENER", "true", 1);
  Run("seopen,file:///etc/passwd\nseopen,javascript:alert(1)\n");
  EXPECT_FALSE(context_.cancelled);
  Run("seopen,http://www.embervale.example/\n");
  EXPECT_TRUE(context_.cancelled);
  unsetenv("BRENMOR_URL_OPENER");
}

}  // namespace
}  // namespace updater
