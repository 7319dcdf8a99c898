#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/standin_server.h"
#include "support/test_files.h"

namespace updater::test {

struct TestPackage {
  std::string name;
  std::string directory;
  int maxPatchMb = 0;
};

// What the update tree holds beyond the folders of files.
struct TreeOptions {
  std::vector<std::string> status;  // configuration lines 4.. (keyword block)
  std::vector<TestPackage> packages;
  std::vector<std::pair<std::string, std::string>> extraEntries;  // path, content
  bool notes = true;
  bool sign = true;
  std::string commandFile;  // text of command.dat, empty: none
};

// An installation, the folders of files an update tree is built from, the
// tree itself served by the stand-in server, and brenmor run headless.
class UpdateTreeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A file of the product (served) and its folder names.
  void AddProductFile(const std::string& path, const std::string& content);
  void AddPrepatchFile(const std::string& path, const std::string& content);
  void AddPackageFile(const std::string& package, const std::string& path, const std::string& content);
  // A file of the updater's own manifest, served and (unless onlyServed)
  // already installed.
  void AddPatcherFile(const std::string& path, const std::string& content, bool onlyServed = false);
  void BuildTree(const TreeOptions& options = {});
  // Starts the server again with truncated paths.
  void RestartServer(const std::vector<std::string>& truncatedPaths);

  int RunUpdater(const std::vector<std::string>& args = {},
                 const std::map<std::string, std::string>& environment = {});
  std::string Installed(const std::string& path) const { return install_ + "/" + path; }
  std::vector<std::string> Transcript() const;
  // The message boxes shown, as "caption: text" with "\n" for line breaks.
  std::vector<std::string> Boxes() const;
  // Requests to the server since the last call.
  std::vector<std::string> NewRequests();
  std::vector<std::string> LoginRecord() const { return ReadLines(work_ + "/login.record"); }
  // The login program's record once it has ended the given number of runs.
  std::vector<std::string> LoginRecordOfRuns(int runs) const { return ReadRecordOfRuns(work_ + "/login.record", runs); }

  static std::string KeyFolder();
  std::string PublicKey() const { return KeyFolder() + "/test_public.der"; }
  std::string PrivateKey() const { return KeyFolder() + "/test_private.der"; }
  std::string OtherPublicKey() const { return KeyFolder() + "/other_public.der"; }

  std::unique_ptr<TempFolder> root_;
  std::unique_ptr<StandinServer> server_;
  std::string install_;
  std::string work_;
  std::string tree_;
  std::string source_;
  size_t requestsSeen_ = 0;
  time_t fileTime_ = 0;
};

}  // namespace updater::test
