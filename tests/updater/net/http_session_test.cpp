#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <functional>

#include "support/standin_server.h"
#include "support/test_files.h"
#include "updater/core/manifest_time.h"
#include "updater/net/http_session.h"
#include "updater/net/updater_error.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/headless/headless_ui.h"

namespace updater {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using test::ReadTestFile;
using test::TestFileExists;
using test::WriteTestFile;

// compressBound gives the worst-case size for the buffer, compress writes the real length back
// into length, and resize drops the unused tail. The exact size matters because the tests copy it
// into compressedSize.
std::string Compress(const std::string& data) {
  uLongf length = compressBound(data.size());
  std::string out(length, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(length);
  return out;
}

uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Runs the check as a user whom file modes bind: in place, or, for root
// (who may write any file), in a child that becomes the unprivileged user
// owning the given file. The check's result is what comes back.
bool AsPlainUser(const std::string& ownedFile, const std::function<bool()>& check) {
  if (geteuid() != 0) {
    return check();
  }
  constexpr uid_t kNobody = 65534;
  // Ownership has to change before the fork, while the process is still root. A failure returns
  // false, so the caller's expectation fails instead of the check running as root.
  if (chown(ownedFile.c_str(), kNobody, kNobody) != 0) {
    return false;
  }
  // The child works on its own copy of memory. Changes the check makes to the session or context
  // never reach the parent, which learns the result from the exit status alone.
  const pid_t child = fork();
  if (child == 0) {
    // The group is given up first, because a process that has already left root may no longer
    // change it. If either step fails, check() is not run.
    const bool passed = setgid(kNobody) == 0 && setuid(kNobody) == 0 && check();
    // _exit skips exit handlers and destructors, so the child cannot run the test program's own
    // cleanup a second time.
    _exit(passed ? 0 : 1);
  }
  int status = 0;
  // A failed fork (-1), a child killed by a signal and a nonzero exit status all count as a failed
  // check.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// session_ is built from context_, and context_ points at ui_, which in turn receives events_.
// Members are destroyed in reverse order of declaration, so keep each one below those it relies
// on.
class HttpSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTimeZone();
    mkdir((folder_ / "root").c_str(), 0755);
    server_ = std::make_unique<test::StandinServer>(folder_ / "root", folder_.path());
    context_.ui = &ui_;
    ui_.CreateMainWindow(kMainDialog, events_);
    ASSERT_TRUE(session_.Open(HttpSession::kUserAgent));
  }

  std::string Url(const std::string& path) { return "http://" + server_->host() + "/" + path; }
  // The / binds before the +, so path is appended as plain text after "root/".
  void Serve(const std::string& path, const std::string& content) { WriteTestFile(folder_ / "root/" + path, content); }

  struct NoEvents : MainWindowEvents {
    void OnCommand(int) override {}
    void OnLinkClicked(const std::string&) override {}
    void OnClose() override {}
  } events_;
  test::TempFolder folder_;
  std::unique_ptr<test::StandinServer> server_;
  HeadlessUi ui_{HeadlessScript{}};
  UpdaterContext context_;
  HttpSession session_{context_};
};

TEST_F(HttpSessionTest, DownloadEscapesTheUrlAndWritesTheBody) {
  // An unescaped # would start the URL's fragment and never reach the server. The test does not
  // create out/new either, so Download has to make the folders itself.
  Serve("a b#c.txt", std::string(3000, 'x'));
  ASSERT_TRUE(session_.Download(Url("a b#c.txt"), folder_ / "out/new/file.txt", 3000));
  EXPECT_EQ(ReadTestFile(folder_ / "out/new/file.txt"), std::string(3000, 'x'));
  EXPECT_THAT(server_->Requests(), ElementsAre("/a%20b%23c.txt"));
}

// The HTTP status itself becomes lastError, and ShowUpdaterError then puts that number into the
// caption.
TEST_F(HttpSessionTest, MissingFileLeavesTheStatusAsErrorCode) {
  EXPECT_FALSE(session_.Download(Url("missing.txt"), folder_ / "missing.txt", 0));
  EXPECT_EQ(context_.lastError, 404);
  EXPECT_FALSE(TestFileExists(folder_ / "missing.txt"));
  ShowUpdaterError(context_, "Cannot retrieve update notes.");
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].caption, "Error Message (404)");
  // rfind with position 0 can match at the start alone, which makes this a prefix check.
  EXPECT_EQ(ui_.Boxes()[0].text.rfind("Cannot retrieve update notes.\n\nPlease wait a while", 0), 0u);
}

TEST_F(HttpSessionTest, FailedPlainDownloadsKeepTheOldFile) {
  Serve("file.txt", "0123456789");
  WriteTestFile(folder_ / "file.txt", "old");
  // The server holds 10 bytes and 11 are expected, so the transfer fails on size and "old" stays.
  EXPECT_FALSE(session_.Download(Url("file.txt"), folder_ / "file.txt", 11));
  EXPECT_EQ(context_.lastError, kErrorSize);
  EXPECT_EQ(ReadTestFile(folder_ / "file.txt"), "old");

  context_.cancelled = true;
  EXPECT_FALSE(session_.Download(Url("file.txt"), folder_ / "file.txt", 0));
  EXPECT_EQ(context_.lastError, kErrorSize);
  EXPECT_EQ(ReadTestFile(folder_ / "file.txt"), "old");
}

TEST_F(HttpSessionTest, UnreachableServerIs201) {
  EXPECT_FALSE(session_.Download("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x", folder_ / "x", 0));
  EXPECT_EQ(context_.lastError, kErrorOpenUrl);
}

TEST_F(HttpSessionTest, CompressedDownloadChecksSizesAndKeepsTheOldFile) {
  const std::string data = "unpacked file contents";
  const std::string packed = Compress(data);
  ManifestEntry entry;
  entry.size = static_cast<uint32_t>(data.size());
  entry.compressedSize = static_cast<uint32_t>(packed.size());
  entry.crc = Crc32(data);
  entry.time = ManifestTimeFromFileTime(1500000000);
  WriteTestFile(folder_ / "local.dat", "old contents");

  // One byte more than compressedSize is enough to refuse the package.
  Serve("long.dat", packed + "!");
  EXPECT_FALSE(session_.DownloadCompressed(Url("long.dat"), folder_ / "local.dat", entry, nullptr));
  EXPECT_EQ(context_.lastError, kErrorCompressedSize);
  EXPECT_EQ(ReadTestFile(folder_ / "local.dat"), "old contents");

  Serve("wrong.dat", Compress(data + "?"));
  ManifestEntry wrong = entry;
  // compressedSize fits the served bytes, so the first size check passes. The fault shows up in
  // unpacking: 23 bytes come out where entry.size says 22.
  wrong.compressedSize = static_cast<uint32_t>(Compress(data + "?").size());
  EXPECT_FALSE(session_.DownloadCompressed(Url("wrong.dat"), folder_ / "local.dat", wrong, nullptr));
  EXPECT_EQ(context_.lastError, kErrorUncompress);

  // The right length and a sound package, but not the listed file's bytes.
  const std::string other = Compress("unpacked file CONTENTS");
  Serve("other.dat", other);
  ManifestEntry mixedUp = entry;
  mixedUp.compressedSize = static_cast<uint32_t>(other.size());
  // The step before left kErrorUncompress here. Without the reset, the check below could pass on
  // that old value.
  context_.lastError = 0;
  EXPECT_FALSE(session_.DownloadCompressed(Url("other.dat"), folder_ / "local.dat", mixedUp, nullptr));
  EXPECT_EQ(context_.lastError, kErrorUncompress);
  EXPECT_EQ(ReadTestFile(folder_ / "local.dat"), "old contents");

  Serve("good.dat", packed);
  // A read-only old file must not stop a good download from replacing it.
  chmod((folder_ / "local.dat").c_str(), 0444);
  ASSERT_TRUE(session_.DownloadCompressed(Url("good.dat"), folder_ / "local.dat", entry, nullptr));
  EXPECT_EQ(ReadTestFile(folder_ / "local.dat"), data);
  EXPECT_EQ(test::ModifiedTime(folder_ / "local.dat"), 1500000000);
  EXPECT_EQ(ui_.Progress(kIdFileProgress), 100);
}

TEST_F(HttpSessionTest, ARefusedPackageLeavesAReadOnlyOldFileAsItWas) {
  const std::string data = "unpacked file contents";
  struct Case {
    const char* name;
    std::string served;
    int32_t error;
  };
  const Case cases[] = {
      {"other bytes than the listed file's", Compress("unpacked file CONTENTS"), kErrorUncompress},
      {"not a package", std::string(30, 'x'), kErrorUncompress},
  };
  // When the check runs as another user, that user must be able to enter the folder. Mode 0755
  // allows this without giving write access to the folder.
  chmod(folder_.path().c_str(), 0755);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManifestEntry entry;
    entry.size = static_cast<uint32_t>(data.size());
    // The size always matches what is served, so both cases get past the size check and are
    // refused for their content.
    entry.compressedSize = static_cast<uint32_t>(c.served.size());
    entry.crc = Crc32(data);
    Serve("package.dat", c.served);
    const std::string local = folder_ / "local.dat";
    WriteTestFile(local, "old contents");
    chmod(local.c_str(), 0444);
    EXPECT_TRUE(AsPlainUser(local, [&] {
      // lastError is compared inside the check because, for root, it is set in the child's copy of
      // context_.
      return !session_.DownloadCompressed(Url("package.dat"), local, entry, nullptr) && context_.lastError == c.error;
    }));
    struct stat info {};
    ASSERT_EQ(stat(local.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(ReadTestFile(local), "old contents");
    // The file is still read-only, and an ordinary user could not open it for writing in the next
    // round.
    unlink(local.c_str());
  }
}

TEST_F(HttpSessionTest, ProgramFilesNeedAValidSignature) {
  Bytes privateKey;
  SignatureCheck check;
  ASSERT_TRUE(MakeKeyPair(1024, privateKey, check.publicKey));
  const std::string data = "#!/bin/sh\nexit 0\n";
  // The signature covers the unpacked bytes, while the server delivers the packed ones.
  ASSERT_TRUE(SignData(data, privateKey, check.signature));
  const std::string packed = Compress(data);
  Serve("login", packed);
  ManifestEntry entry;
  entry.size = static_cast<uint32_t>(data.size());
  entry.compressedSize = static_cast<uint32_t>(packed.size());
  entry.crc = Crc32(data);
  // Flipping one bit spoils the signature, and the same XOR further down restores it. Size and CRC
  // stay right throughout, so the signature alone decides.
  check.signature[0] ^= 0x40;
  EXPECT_FALSE(session_.DownloadCompressed(Url("login"), folder_ / "login", entry, &check));
  EXPECT_EQ(context_.lastError, kErrorSignature);
  EXPECT_FALSE(TestFileExists(folder_ / "login"));
  check.signature[0] ^= 0x40;
  ASSERT_TRUE(session_.DownloadCompressed(Url("login"), folder_ / "login", entry, &check));
  struct stat info {};
  stat((folder_ / "login").c_str(), &info);
  // An accepted program file must come out executable.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

}  // namespace
}  // namespace updater
