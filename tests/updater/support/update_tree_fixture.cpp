#include "support/update_tree_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

namespace updater::test {
namespace {

// Set between SetUpTestSuite and TearDownTestSuite; the key paths can be asked for only in that
// time.
TempFolder* g_keys = nullptr;

// Makes a JSON string: quotes and backslashes get a backslash, and a line break becomes the two
// characters \n. Other characters are copied unchanged.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string QuoteList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    out += (i == 0 ? "" : ", ") + Quote(items[i]);
  }
  return out + "]";
}

}  // namespace

void UpdateTreeTest::SetUpTestSuite() {
  if (g_keys != nullptr) {
    return;
  }
  g_keys = new TempFolder();
  const std::string folder = g_keys->path();
  ASSERT_EQ(RunTestProgram(BRENMOR_SIGN_TOOL,
                           {"keygen", folder + "/test_private.der", folder + "/test_public.der", "2048"}, {}, folder),
            0);
  // BuildTree signs with the first pair, so the public key of this second pair does not match a
  // tree's signatures.
  ASSERT_EQ(RunTestProgram(BRENMOR_SIGN_TOOL,
                           {"keygen", folder + "/other_private.der", folder + "/other_public.der", "2048"}, {}, folder),
            0);
}

void UpdateTreeTest::TearDownTestSuite() {
  delete g_keys;
  g_keys = nullptr;
}

std::string UpdateTreeTest::KeyFolder() { return g_keys->path(); }

void UpdateTreeTest::SetUp() {
  root_ = std::make_unique<TempFolder>();
  install_ = *root_ / "install";
  work_ = *root_ / "work";
  tree_ = *root_ / "tree";
  source_ = *root_ / "source";
  // One day (86400 seconds) back, so a file written during the test with the current time differs
  // from the ones prepared here.
  fileTime_ = std::time(nullptr) - 86400;
  mkdir(install_.c_str(), 0755);
  mkdir(work_.c_str(), 0755);
  mkdir(tree_.c_str(), 0755);
  mkdir(source_.c_str(), 0755);
  // The server must run before BuildTree, which writes the host with the port into the layout.
  server_ = std::make_unique<StandinServer>(tree_, work_);
  WriteTestFile(install_ + "/brenmor", ReadTestFile(BRENMOR_PROGRAM));
  // Copying the content does not carry over the execute permission.
  chmod((install_ + "/brenmor").c_str(), 0755);
  WriteRecordingScript(install_ + "/login", work_ + "/login.record");
  WriteRecordingScript(work_ + "/opener", work_ + "/opener.record");
  // With this file the patcher folder exists in each test, and BuildTree can name it without a
  // check.
  AddPatcherFile("patchinfo.txt", "updater files of this release\n");
}

void UpdateTreeTest::TearDown() {
  // The server works on files inside root_, so it is stopped before the folder is deleted.
  server_.reset();
  root_.reset();
}

void UpdateTreeTest::AddProductFile(const std::string& path, const std::string& content) {
  WriteTestFile(source_ + "/product/" + path, content, fileTime_);
}

void UpdateTreeTest::AddPrepatchFile(const std::string& path, const std::string& content) {
  WriteTestFile(source_ + "/prepatch/" + path, content, fileTime_);
}

void UpdateTreeTest::AddPackageFile(const std::string& package, const std::string& path, const std::string& content) {
  WriteTestFile(source_ + "/packages/" + package + "/" + path, content, fileTime_);
}

void UpdateTreeTest::AddPatcherFile(const std::string& path, const std::string& content, bool onlyServed) {
  WriteTestFile(source_ + "/patcher/" + path, content, fileTime_);
  // The installed copy gets the same content and time as the served one; with onlyServed the
  // installation lacks the file.
  if (!onlyServed) {
    WriteTestFile(install_ + "/" + path, content, fileTime_);
  }
}

void UpdateTreeTest::BuildTree(const TreeOptions& options) {
  std::string layout = "{\n";
  layout += "\"host\": " + Quote(server_->host()) + ",\n";
  layout += "\"out\": " + Quote(tree_) + ",\n";
  layout += "\"install\": " + Quote(install_) + ",\n";
  layout += "\"patcher\": " + Quote(source_ + "/patcher") + ",\n";
  // The folder exists once AddProductFile was called; without it the layout has no such key. The
  // prepatch folder is treated alike.
  if (TestFileExists(source_ + "/product")) {
    layout += "\"product\": " + Quote(source_ + "/product") + ",\n";
  }
  if (TestFileExists(source_ + "/prepatch")) {
    layout += "\"prepatch\": " + Quote(source_ + "/prepatch") + ",\n";
  }
  if (options.notes) {
    WriteTestFile(source_ + "/readme.txt", "Release notes.\nDetails at https://www.embervale.example/notes\n",
                  fileTime_);
    layout += "\"notes\": " + Quote(source_ + "/readme.txt") + ",\n";
  }
  if (!options.commandFile.empty()) {
    WriteTestFile(source_ + "/command.dat", options.commandFile);
    layout += "\"command\": " + Quote(source_ + "/command.dat") + ",\n";
  }
  if (!options.status.empty()) {
    layout += "\"status\": " + QuoteList(options.status) + ",\n";
  }
  layout += "\"packages\": [";
  for (size_t i = 0; i < options.packages.size(); ++i) {
    const TestPackage& package = options.packages[i];
    layout += std::string(i == 0 ? "" : ", ") + "{\"name\": " + Quote(package.name) +
            ", \"directory\": " + Quote(package.directory) +
            ", \"source\": " + Quote(source_ + "/packages/" + package.name) +
            ", \"max_patch_size\": " + std::to_string(package.maxPatchMb) + "}";
  }
  layout += "],\n\"extra_entries\": [";
  for (size_t i = 0; i < options.extraEntries.size(); ++i) {
    layout += std::string(i == 0 ? "" : ", ") + "{\"path\": " + Quote(options.extraEntries[i].first) +
            ", \"content\": " + Quote(options.extraEntries[i].second) + "}";
  }
  layout += "],\n";
  if (options.sign) {
    layout += "\"sign_tool\": " + Quote(BRENMOR_SIGN_TOOL) + ",\n\"key\": " + Quote(PrivateKey()) + ",\n";
  }
  // This last key is always written and has no comma after it, so the optional lines above can
  // each end with one.
  layout += "\"version\": 1\n}\n";
  WriteTestFile(work_ + "/layout.json", layout);
  // A failed assertion leaves only BuildTree; the calling test goes on unless it checks for fatal
  // failures.
  ASSERT_EQ(RunTestProgram(UPDATER_TEST_PYTHON, {UPDATER_SOURCE_DIR "/tools/build_update_tree.py", work_ + "/layout.json"},
                           {}, work_),
            0);
}

void UpdateTreeTest::RestartServer(const std::vector<std::string>& truncatedPaths) {
  // The old server goes first, because both use the same port and log files. The new one empties
  // the log, hence the count restarts at 0, and picks its port anew, which matters for a layout
  // built before.
  server_.reset();
  server_ = std::make_unique<StandinServer>(tree_, work_, truncatedPaths);
  requestsSeen_ = 0;
}

int UpdateTreeTest::RunUpdater(const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& environment) {
  std::map<std::string, std::string> env = {
      {"BRENMOR_UI", "headless"},
      {"BRENMOR_HEADLESS_LOG", work_ + "/transcript.log"},
      {"BRENMOR_SIGNING_KEY", PublicKey()},
      {"BRENMOR_URL_OPENER", work_ + "/opener"},
  };
  // The test's values come after the defaults and replace those of the same name.
  for (const auto& [name, value] : environment) {
    env[name] = value;
  }
  // Emptied before each run, so Transcript and Boxes tell of the latest run alone.
  WriteTestFile(work_ + "/transcript.log", "");
  return RunTestProgram(install_ + "/brenmor", args, env, work_);
}

std::vector<std::string> UpdateTreeTest::Transcript() const { return ReadLines(work_ + "/transcript.log"); }

std::vector<std::string> UpdateTreeTest::Boxes() const {
  std::vector<std::string> boxes;
  for (const std::string& line : Transcript()) {
    // Lines starting with "box answer" share the prefix but are no boxes. "box Title: text" is
    // returned as "Title: text".
    if (line.rfind("box ", 0) == 0 && line.rfind("box answer", 0) != 0) {
      boxes.push_back(line.substr(4));
    }
  }
  return boxes;
}

std::vector<std::string> UpdateTreeTest::NewRequests() {
  const std::vector<std::string> all = server_->Requests();
  // The smaller of the two counts keeps the start within the list if the log holds fewer lines
  // than were seen.
  std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(requestsSeen_, all.size())), all.end());
  requestsSeen_ = all.size();
  return fresh;
}

}  // namespace updater::test
