#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "support/update_tree_fixture.h"
#include "updater/platform/file_system.h"

namespace updater::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Bytes that do not compress, from a seeded sequence.
std::string Noise(size_t size, uint32_t seed) {
  std::string noise(size, '\0');
  for (char& c : noise) {
    // The arithmetic wraps at 32 bits and the top byte is taken, because the low bits of such a
    // generator repeat after short periods. The same seed gives the same bytes on each run.
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return noise;
}

// A pre-manifest and the compressed manifest it announces.
void PublishProductManifest(const std::string& folder, const std::string& text) {
  uLongf packedSize = compressBound(text.size());
  std::string packed(packedSize, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                     reinterpret_cast<const Bytef*>(text.data()), text.size()),
            Z_OK);
  // compress has replaced packedSize with the real length. The second header field below is taken
  // from the trimmed string, so it matches the file written.
  packed.resize(packedSize);
  WriteTestFile(folder + "/gfl.mft", packed);
  // The unpacked size comes first, then the packed size.
  const uint32_t fields[4] = {static_cast<uint32_t>(text.size()), static_cast<uint32_t>(packed.size()), 0, 0};
  std::string pre = "VP~";
  for (const uint32_t field : fields) {
    // Each field is written lowest byte first. A text of 20 bytes, such as "Vantor
    // Patch\n100000\n", gives 14 00 00 00 in hex.
    for (int shift = 0; shift < 32; shift += 8) {
      pre += static_cast<char>(field >> shift);
    }
  }
  WriteTestFile(folder + "/vpatch.dat", pre);
}

class BrenmorUpdate : public UpdateTreeTest {
 protected:
  void SetUp() override {
    // The base class has to be set up before files can be added to its tree. Tests may add more
    // files until they call BuildTree.
    UpdateTreeTest::SetUp();
    // The name is published in mixed case, while the tests look for data/zones.csv, so the updater
    // must install and request it in lower case.
    AddProductFile("Data/Zones.csv", "zone,name\n1,Embervale\n");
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
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Embervale\n");
  EXPECT_EQ(ReadTestFile(Installed("sound/ambient.wav")), std::string(5000, 'a'));
  EXPECT_EQ(ModifiedTime(Installed("sound/ambient.wav")), fileTime_);
  EXPECT_TRUE(TestFileExists(Installed("readme.txt")));
  EXPECT_TRUE(TestFileExists(Installed("gfl.mft")));
  EXPECT_TRUE(TestFileExists(Installed("patch.bin")));
  // The product's pre-manifest is cleared away after the update, while the full manifest gfl.mft
  // stays for later runs.
  EXPECT_FALSE(TestFileExists(Installed("vpatch.dat")));
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\n");
  // The fake login writes its arguments and then "--" to close the run. A plain start leaves one
  // empty line before it.
  EXPECT_THAT(LoginRecordOfRuns(1), ElementsAre("", "--"));
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_THAT(Transcript(), Contains("title: Press the Play button to play"));
  EXPECT_THAT(Transcript(), Contains(HasSubstr("text 1010: Release notes.")));
}

TEST_F(BrenmorUpdate, StartedAsPatchBinItDoesNotCopyItself) {
  BuildTree();
  // File names here differ by case, so PATCH.BIN is not patch.bin. If the program copied itself, a
  // second file would appear under the lower-case name.
  rename(Installed("brenmor").c_str(), Installed("PATCH.BIN").c_str());
  const std::map<std::string, std::string> env = {{"BRENMOR_UI", "headless"},
                                                  {"BRENMOR_HEADLESS_LOG", work_ + "/transcript.log"},
                                                  {"BRENMOR_SIGNING_KEY", PublicKey()}};
  EXPECT_EQ(RunTestProgram(Installed("PATCH.BIN"), {}, env, work_), 0);
  EXPECT_FALSE(TestFileExists(Installed("patch.bin")));
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Embervale\n");
}

TEST_F(BrenmorUpdate, RedirectFetchesTheConfigurationFromTheNewServer) {
  BuildTree();
  rename((tree_ + "/config.txt").c_str(), (tree_ + "/moved-config.txt").c_str());
  // The real configuration has been moved aside, and this one holds only an uurl line naming its
  // new place. The name is written in mixed case but must be requested in lower case.
  WriteTestFile(tree_ + "/config.txt", "Vantor Patch\nold/patcher\nold/product\n\nuurl\n" + server_->host() +
                                           "/Moved-Config.txt\n");
  NewRequests();
  EXPECT_EQ(RunUpdater(), 0);
  const std::vector<std::string> requests = NewRequests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0], "/config.txt");
  EXPECT_EQ(requests[1], "/moved-config.txt");
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Embervale\n");
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(BrenmorUpdate, UnsupportedInstallationShowsItsDialog) {
  TreeOptions options;
  // The word in the second status field selects the outcome. Here it leads to dialog 105, and the
  // run ends with code 0 before product files are fetched.
  options.status = {"", "unsupported"};
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Transcript(), Contains("dialog 105 title: This is an old version of Vesk which is no longer supported."));
  EXPECT_THAT(Transcript(), Contains("dialog 105 ended: 2"));
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
}

TEST_F(BrenmorUpdate, UpToDateInstallFetchesNoFile) {
  BuildTree();
  ASSERT_EQ(RunUpdater(), 0);
  NewRequests();
  EXPECT_EQ(RunUpdater(), 0);
  const std::vector<std::string> requests = NewRequests();
  // ElementsAre fixes both the order and the number of requests. /product/gfl.mft is absent
  // because the small vpatch.dat is enough to see that nothing changed.
  EXPECT_THAT(requests, ElementsAre("/config.txt", "/patcher/vpatch.dat", "/product/notes.mft",
                                    "/product/command.dat", "/product/vpatch.dat"));
  EXPECT_THAT(LoginRecordOfRuns(2), ElementsAre("", "--", "", "--"));
}

// A file changed after the install: by size, by content and time, or only by
// content with the time kept (found by the complete check alone).
TEST_F(BrenmorUpdate, ChangedFilesAreFetchedAgain) {
  struct Case {
    const char* name;
    std::string content;
    bool keepTime;
    std::vector<std::string> args;
    bool fetched;
  };
  // The first two cases differ in size or time and are found by a normal run. The third keeps both
  // 5000 bytes and the time, so it goes unnoticed, and the fourth shows that fullcheck finds the
  // same change.
  const Case cases[] = {
      {"size", std::string(4000, 'b'), false, {}, true},
      {"time and crc", std::string(5000, 'c'), false, {}, true},
      {"crc with time kept", std::string(5000, 'd'), true, {}, false},
      {"crc with time kept, complete check", std::string(5000, 'd'), true, {"fullcheck"}, true},
  };
  BuildTree();
  ASSERT_EQ(RunUpdater(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Installed("sound/ambient.wav");
    WriteTestFile(path, c.content, c.keepTime ? fileTime_ : fileTime_ + 500);
    NewRequests();
    EXPECT_EQ(RunUpdater(c.args), 0);
    const std::vector<std::string> requests = NewRequests();
    EXPECT_EQ(Fetched(requests, "/product/sound/ambient.wav"), c.fetched);
    // A change that goes unnoticed must also leave the file alone, so the altered content is
    // expected to survive there.
    EXPECT_EQ(ReadTestFile(path), c.fetched ? std::string(5000, 'a') : c.content);
    EXPECT_FALSE(Fetched(requests, "/product/data/zones.csv"));
    // The full manifest is requested again just when the complete check was asked for.
    EXPECT_EQ(Fetched(requests, "/product/gfl.mft"), !c.args.empty());
    EXPECT_THAT(Boxes(), IsEmpty());
  }
}

TEST_F(BrenmorUpdate, SameContentWithOtherTimeIsRepairedWithoutDownload) {
  BuildTree();
  ASSERT_EQ(RunUpdater(), 0);
  const std::string path = Installed("sound/ambient.wav");
  // Only the time is off, by ten seconds. The updater has to notice that the content still matches
  // and set the time back, without asking the server for the file.
  SetModifiedTime(path, fileTime_ + 10);
  NewRequests();
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_FALSE(Fetched(NewRequests(), "/product/sound/ambient.wav"));
  EXPECT_EQ(ModifiedTime(path), fileTime_);
}

TEST_F(BrenmorUpdate, SelfUpdateRestartsTheNewUpdater) {
  const std::string record = work_ + "/restart.record";
  // The new updater is a shell script that writes down its arguments. The record therefore proves
  // both that it was started and that fullcheck was handed on to it.
  AddPatcherFile("brenmor", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n",
                 true);
  BuildTree();
  EXPECT_EQ(RunUpdater({"fullcheck"}), 0);
  // The transcript keeps each entry on one line, so a line break in a message appears as a
  // backslash and an n.
  EXPECT_THAT(Boxes(), ElementsAre("Vantor Update: The Vantor Update client has been updated.\\nPlease close this "
                                   "message box to restart."));
  EXPECT_EQ(ReadTestFile(Installed("brenmor")), ReadTestFile(source_ + "/patcher/brenmor"));
  // The restarted program may still be running when RunUpdater returns. The loop waits up to 200
  // times 20 ms, about four seconds, for its record.
  for (int wait = 0; wait < 200 && !TestFileExists(record); ++wait) {
    usleep(20000);
  }
  EXPECT_THAT(ReadLines(record), ElementsAre("fullcheck"));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, UnsignedNewUpdaterIsRefused) {
  AddPatcherFile("brenmor", "#!/bin/sh\necho replaced\n", true);
  BuildTree();
  const std::string original = ReadTestFile(Installed("brenmor"));
  // The file is signed, but the updater is told to check with the other key, so a signature that
  // is sound in itself must still be refused.
  EXPECT_EQ(RunUpdater({}, {{"BRENMOR_SIGNING_KEY", OtherPublicKey()}}), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("Error Message (310): The downloaded program file brenmor does not "
                                             "carry a valid signature.")));
  EXPECT_EQ(ReadTestFile(Installed("brenmor")), original);
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, LoginProgramWithoutSignatureIsNeitherInstalledNorRun) {
  // This replaces the product's login. After the refusal the login program already installed must
  // still be there, and it must not be started either.
  AddProductFile("login", "#!/bin/sh\necho not ours\n");
  TreeOptions options;
  options.sign = false;
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("(310): The downloaded program file login does not carry a valid")));
  EXPECT_THAT(ReadTestFile(Installed("login")), Not(HasSubstr("not ours")));
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, OptionalPackageIsUpdatedInsideItsFolder) {
  AddPackageFile("Music", "track01.mp3", "music data");
  AddPackageFile("Voices", "voice.wav", "voice data");
  // An existing folder is what marks a package as installed. Music has one and is updated, while
  // Voices has none and is skipped without creating the folder.
  mkdir(Installed("music").c_str(), 0755);
  TreeOptions options;
  options.packages = {{"Music", "music"}, {"Voices", "voices"}};
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_EQ(ReadTestFile(Installed("music/track01.mp3")), "music data");
  EXPECT_TRUE(TestFileExists(Installed("music/gfl.mft")));
  EXPECT_FALSE(TestFileExists(Installed("voices")));
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Embervale\n");
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_THAT(Transcript(), Contains("text 1006: Checking for optional content updates: (Music)"));
}

TEST_F(BrenmorUpdate, PackageNamedLikeTheMovieFolderCannotBringAnUnsignedPlayer) {
  // Inside the package the file is plain binkplay, yet it would land at movie/binkplay, a name the
  // updater runs. The signature rule must therefore go by the place in the installation and not by
  // the package's own listing.
  AddPackageFile("Movies", "binkplay", "#!/bin/sh\necho not ours\n");
  mkdir(Installed("movie").c_str(), 0755);
  TreeOptions options;
  options.packages = {{"Movies", "movie"}};
  options.sign = false;
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("(310): The downloaded program file binkplay does not carry")));
  EXPECT_FALSE(TestFileExists(Installed("movie/binkplay")));
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, PackageFolderOutsideTheInstallationIsRefused) {
  AddPackageFile("Escape", "evil.txt", "evil");
  TreeOptions options;
  options.packages = {{"Escape", "../outside"}};
  BuildTree(options);
  // The folder must exist, because a package whose folder is absent is simply skipped and the
  // refusal would never be reached.
  mkdir((*root_ / "outside").c_str(), 0755);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("outside the installation: ../outside")));
  EXPECT_FALSE(TestFileExists(*root_ / "outside/evil.txt"));
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\n");
}

TEST_F(BrenmorUpdate, PrepatchFetchesTheComingFilesSilently) {
  AddPrepatchFile("data/next.csv", "coming soon");
  BuildTree();
  EXPECT_EQ(RunUpdater({"prepatch"}), 0);
  EXPECT_EQ(ReadTestFile(Installed("data/next.csv")), "coming soon");
  EXPECT_TRUE(TestFileExists(Installed("pfl.mft")));
  // A prepatch run stops after the coming files: no settings are written, no product file is
  // installed and login is not started.
  EXPECT_FALSE(TestFileExists(Installed("patch.dat")));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
  EXPECT_THAT(Transcript(), Contains("dialog 106 title: New Pre-patch Content Available"));
  EXPECT_THAT(LoginRecord(), IsEmpty());

  // Nothing is left to fetch on the second run, so two small requests settle it and no dialog or
  // window appears.
  NewRequests();
  EXPECT_EQ(RunUpdater({"prepatch"}), 0);
  EXPECT_THAT(Transcript(), IsEmpty());
  EXPECT_THAT(NewRequests(), ElementsAre("/prepatch-config.txt", "/prepatch/vpatch.dat"));
}

TEST_F(BrenmorUpdate, DownServerShowsItsStatusAndEnds) {
  TreeOptions options;
  // The fields after "down" are message lines. They are shown in order, each followed by a line
  // break.
  options.status = {"", "down", "Maintenance until 18:00.", "Sorry."};
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre("Server Status: Maintenance until 18:00.\\nSorry.\\n"));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
  EXPECT_THAT(LoginRecord(), IsEmpty());
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\n");
}

TEST_F(BrenmorUpdate, TruncatedDownloadFailsAndKeepsTheOldFile) {
  BuildTree();
  WriteTestFile(Installed("sound/ambient.wav"), "old sound");
  // From here on the server cuts this one file short. The other product files are still served
  // whole.
  RestartServer({"/product/sound/ambient.wav"});
  BuildTree();
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("Error Message (303): Could not complete product update.")));
  EXPECT_EQ(ReadTestFile(Installed("sound/ambient.wav")), "old sound");
  // The listing would also show a partly written file left beside the old one under a temporary
  // name.
  for (const FolderEntry& entry : ListFolder(Installed("sound"))) {
    EXPECT_EQ(entry.name, "ambient.wav");
  }
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, ManifestPathLeavingTheInstallationIsRefused) {
  TreeOptions options;
  // The path is refused before product files are installed, which is why zones.csv must be absent
  // as well.
  options.extraEntries = {{"../escaped.txt", "escaped"}};
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("outside the installation: ../escaped.txt")));
  EXPECT_FALSE(TestFileExists(*root_ / "escaped.txt"));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
}

// The server answers 404 and the fallback serves the update, so a
// refused manifest must not be captioned with that earlier code.
TEST_F(BrenmorUpdate, ARefusedManifestIsCaptionedWithItsOwnCode) {
  struct Case {
    const char* name;
    bool product;  // else the updater's own manifest
    std::string text;
    const char* box;
  };
  // Code 312 stands for an entry count that is too large, and 313 for a text that does not have
  // the expected form: a wrong first line, or one entry where two are announced.
  const Case cases[] = {
      {"updater's, 100000 entries", false, "Vantor Patch\n100000\n",
       "Error Message (312): Cannot parse patch utility update information."},
      {"updater's, no header", false, "Some Patch\n1\n", "Error Message (313): Cannot parse patch utility"},
      {"product's, 100000 entries", true, "Vantor Patch\n100000\n",
       "Error Message (312): Cannot parse product update information."},
      {"product's, fewer lines than counted", true, "Vantor Patch\n2\n1,1,0,0,a.txt\n",
       "Error Message (313): Cannot parse product update information."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round restores the manifests the previous one overwrote. Otherwise the broken updater
    // manifest would stop the run before the product cases reached their own.
    BuildTree();
    if (c.product) {
      // The product's manifest is packed and announced by a binary header, while the updater's own
      // is plain text in vpatch.dat.
      PublishProductManifest(tree_ + "/product", c.text);
    } else {
      WriteTestFile(tree_ + "/patcher/vpatch.dat", c.text);
    }
    // The second address is tried first and gives the 404. The first address then serves as the
    // fallback, so the run gets as far as the refused manifest.
    WriteTestFile(Installed("update.dat"),
                  "Vantor Patch\n" + server_->host() + "/config.txt\n" + server_->host() + "/missing.txt\n");
    EXPECT_EQ(RunUpdater(), 0);
    EXPECT_THAT(Boxes(), ElementsAre(HasSubstr(c.box)));
    EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
  }
}

TEST_F(BrenmorUpdate, UnreachableServerShowsTheConnectionError) {
  // Both addresses lead to a closed port, so the fallback fails too and the connection error is
  // what remains.
  WriteTestFile(Installed("update.dat"), "Vantor Patch\n127.0.0.1:" + std::to_string(ClosedPort()) +
                                             "/config.txt\n127.0.0.1:" + std::to_string(ClosedPort()) +
                                             "/config.txt\n");
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("Error Message (201): Cannot connect to update server.")));
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, FallbackServerStandsInForAnUnreachableOne) {
  BuildTree();
  // The closed port stands in the second place, the one tried first, and the working server in the
  // fallback's place.
  WriteTestFile(Installed("update.dat"), "Vantor Patch\n" + server_->host() + "/config.txt\n127.0.0.1:" +
                                             std::to_string(ClosedPort()) + "/config.txt\n");
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Embervale\n");
}

TEST_F(BrenmorUpdate, ServerListProblemsEndWithTheirExitCodes) {
  struct Case {
    const char* content;
    int exitCode;
  };
  // The three cases are no file at all, a wrong first line, and an empty second address.
  const Case cases[] = {{nullptr, -2}, {"Some Patch\nhost/config.txt\nhost/config.txt\n", -3},
                        {"Vantor Patch\nhost/config.txt\n\n", -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitCode);
    unlink(Installed("update.dat").c_str());
    if (c.content != nullptr) {
      WriteTestFile(Installed("update.dat"), c.content);
    }
    // An exit status keeps just the low 8 bits, so -2, -3 and -4 arrive as 254, 253 and 252.
    EXPECT_EQ(RunUpdater(), static_cast<uint8_t>(c.exitCode));
    EXPECT_THAT(Transcript(), IsEmpty());
  }
}

TEST_F(BrenmorUpdate, MoviesPlayBeforeLoginAndTheIntroOnlyOnce) {
  BuildTree();
  const std::string movies = work_ + "/movies.record";
  // The pause comes before the closing "--" of a movie's record. If the updater did not wait for
  // the player, login would start before both marks were written.
  WriteRecordingScript(Installed("movie/binkplay"), movies, "sleep 0.2\n");
  WriteTestFile(Installed("movie/HalbrookLogo.bik"), "logo");
  WriteTestFile(Installed("movie/intro_movie.bik"), "intro");
  // The fake login counts the "--" lines in the movie record and adds the number to its own. The 2
  // expected below means that both movies had ended before login began.
  WriteRecordingScript(Installed("login"), work_ + "/login.record",
                       "[ -f '" + movies + "' ] && grep -c -- -- '" + movies + "' >> '" + work_ + "/login.record'\n");
  EXPECT_EQ(RunUpdater({"alpha"}), 0);
  EXPECT_THAT(ReadLines(movies), ElementsAre("movie/HalbrookLogo.bik", "/P /B2 /I102 /C /J /U1", "--",
                                             "movie/intro_movie.bik", "/D409 /R /B2 /I102 /C /J /U1", "--"));
  EXPECT_THAT(LoginRecordOfRuns(1), ElementsAre("alpha", "2", "--"));
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\nseenmovie=1\n");

  EXPECT_EQ(RunUpdater(), 0);
  // The first run left six lines. The second adds three for the logo alone, since seenmovie=1
  // keeps the intro from playing again.
  EXPECT_EQ(ReadLines(movies).size(), 9u);
}

TEST_F(BrenmorUpdate, ALoginProgramThatCannotStartIsReportedAndFailsTheRun) {
  BuildTree();
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so each case can carry
    // its own way of spoiling the program.
    void (*spoil)(const std::string& login);
  };
  const Case cases[] = {
      {"missing", [](const std::string& login) { unlink(login.c_str()); }},
      {"not executable", [](const std::string& login) { chmod(login.c_str(), 0644); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script is written anew because the case before has deleted it or taken away its execute
    // right.
    WriteRecordingScript(Installed("login"), work_ + "/login.record");
    c.spoil(Installed("login"));
    EXPECT_EQ(RunUpdater(), 1);
    EXPECT_THAT(Boxes(), ElementsAre("Error Message: Cannot start the login program."));
    EXPECT_THAT(LoginRecord(), IsEmpty());
  }
}

TEST_F(BrenmorUpdate, TemporaryFilesLeftByAKilledRunAreRemovedAtStart) {
  BuildTree();
  // A leftover has a leading dot, the file's name, ".brenmor-" and six letters or digits.
  // Subfolders are searched too.
  const std::vector<std::string> leftovers = {".ambient.wav.brenmor-a1B2c3", "sound/.ambient.wav.brenmor-Zz9yX8",
                                              "data/deep/.zones.csv.brenmor-000000"};
  // Each of these lacks one part of that pattern: the marker in the first two, the file name
  // before it in the third, and the leading dot in the last.
  const std::vector<std::string> kept = {".profile", "sound/.ambient.wav.XyZ123", "data/.brenmor-abcdef",
                                         "data/zones.csv.brenmor-abcdef"};
  for (const std::string& path : leftovers) {
    WriteTestFile(Installed(path), "partial");
  }
  for (const std::string& path : kept) {
    WriteTestFile(Installed(path), "keep");
  }
  EXPECT_EQ(RunUpdater(), 0);
  for (const std::string& path : leftovers) {
    EXPECT_FALSE(TestFileExists(Installed(path))) << path;
  }
  for (const std::string& path : kept) {
    EXPECT_TRUE(TestFileExists(Installed(path))) << path;
  }
}

TEST_F(BrenmorUpdate, CommandFileRunsOnceUnderItsKey) {
  WriteTestFile(Installed("sound/a.tmp"), "x");
  WriteTestFile(Installed("sound/b.TMP"), "x");
  WriteTestFile(Installed("sound/keep.wav"), "x");
  WriteTestFile(Installed("old.txt"), "moved");
  TreeOptions options;
  // The pattern *.tmp also matches b.TMP. The first mv is carried out, but the second would leave
  // the installation and is skipped, so new.txt stays where it is.
  options.commandFile = "Vantor Patch\nkey,3\nunlink,sound/,*.tmp\nmv,old.txt,new.txt\nmv,new.txt,../away.txt\n";
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_FALSE(TestFileExists(Installed("sound/a.tmp")));
  EXPECT_FALSE(TestFileExists(Installed("sound/b.TMP")));
  EXPECT_TRUE(TestFileExists(Installed("sound/keep.wav")));
  EXPECT_EQ(ReadTestFile(Installed("new.txt")), "moved");
  EXPECT_FALSE(TestFileExists(*root_ / "away.txt"));
  EXPECT_FALSE(TestFileExists(Installed("command.dat")));
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\ncmdkey=3\n");

  // patch.dat now holds cmdkey=3 and the server still offers key 3, so the commands are not run
  // again and the new .tmp file survives.
  WriteTestFile(Installed("sound/c.tmp"), "x");
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_TRUE(TestFileExists(Installed("sound/c.tmp")));
}

TEST_F(BrenmorUpdate, SeopenOpensOnlyWebPagesAndEndsTheRun) {
  TreeOptions options;
  options.commandFile =
      "Vantor Patch\nseopen,file:///etc/passwd\nseopen,https://www.embervale.example/news\nunlink,,*.tmp\n";
  BuildTree(options);
  WriteTestFile(Installed("left.tmp"), "x");
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(ReadRecordOfRuns(work_ + "/opener.record", 1), ElementsAre("https://www.embervale.example/news", "--"));
  EXPECT_FALSE(TestFileExists(Installed("left.tmp")));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, ProductLargerThanTheServerLimitIsRefusedBeforeFetching) {
  // Noise hardly shrinks, so the 3 MiB file stays large when packed as well. A repeated letter
  // would compress to a few kilobytes and might fit under the limit.
  AddProductFile("big.bin", Noise(3 << 20, 12345));
  TreeOptions options;
  options.status = {"", "mps", "1"};
  BuildTree(options);
  EXPECT_EQ(RunUpdater(), 0);
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("Cannot Complete Update: This client cannot update your Embervale")));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
}

TEST_F(BrenmorUpdate, CancelDuringADownloadEndsWithoutAnError) {
  // The file is large and does not compress, which keeps the download going long enough for the
  // cancel to arrive in the middle of it.
  AddProductFile("zz_big.bin", Noise(2 << 20, 99));
  BuildTree();
  WriteTestFile(Installed("zz_big.bin"), "old big");
  EXPECT_EQ(RunUpdater({}, {{"BRENMOR_HEADLESS_CANCEL_AFTER", "200"}}), 0);
  EXPECT_THAT(Transcript(), Contains("text 1006: Getting updated file: zz_big.bin"));
  EXPECT_THAT(Transcript(), Contains("press: 2"));
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_EQ(ReadTestFile(Installed("zz_big.bin")), "old big");
  // A cancelled run still writes its settings before it ends, unlike one whose window is closed.
  EXPECT_EQ(ReadTestFile(Installed("patch.dat")), "[settings]\n");
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, ClosingTheWindowDuringADownloadEndsAtOnce) {
  AddProductFile("zz_big.bin", Noise(2 << 20, 7));
  BuildTree();
  EXPECT_EQ(RunUpdater({}, {{"BRENMOR_HEADLESS_CLOSE_AFTER", "200"}}), 0);
  EXPECT_THAT(Transcript(), Contains("text 1006: Getting updated file: zz_big.bin"));
  EXPECT_THAT(Transcript(), Contains("window: close"));
  EXPECT_THAT(Boxes(), IsEmpty());
  // Searching for part of the name also finds a temporary file, which would carry the name inside
  // its own.
  for (const FolderEntry& entry : ListFolder(install_)) {
    EXPECT_EQ(entry.name.find("zz_big"), std::string::npos) << entry.name;
  }
  // Closing ends the run at once, so the settings are not written, and no pre-manifest is left
  // behind either.
  EXPECT_FALSE(TestFileExists(Installed("patch.dat")));
  EXPECT_FALSE(TestFileExists(Installed("vpatch.dat")));
  EXPECT_THAT(LoginRecord(), IsEmpty());
}

TEST_F(BrenmorUpdate, OptionalDownloadsStartDialogCountsDownIntoTheUpdate) {
  BuildTree();
  WriteTestFile(Installed("ucfg.dat"), "[optional_downloads]\nurl=https://www.embervale.example/optional\n");
  // The setting has the start dialog ask for a complete check, which shows below in the request
  // for the full manifest.
  EXPECT_EQ(RunUpdater({}, {{"BRENMOR_HEADLESS_FULLCHECK", "1"}}), 0);
  const std::vector<std::string> transcript = Transcript();
  EXPECT_THAT(transcript, Contains("dialog 113 title: Update will start automatically in 30 seconds."));
  EXPECT_THAT(transcript, Contains("dialog 113 title: Update will start automatically in 1 seconds."));
  EXPECT_THAT(transcript, Contains("dialog 113 ended: 1023"));
  // Both iterators point into the same vector, so comparing them compares the order of the lines.
  const auto ended = std::find(transcript.begin(), transcript.end(), "dialog 113 ended: 1023");
  const auto shown = std::find(transcript.begin(), transcript.end(), "window: shown");
  EXPECT_LT(ended, shown) << "the main window stays hidden until the start dialog ends";
  EXPECT_THAT(NewRequests(), Contains("/product/gfl.mft"));
  EXPECT_EQ(ReadTestFile(Installed("data/zones.csv")), "zone,name\n1,Embervale\n");
}

TEST_F(BrenmorUpdate, OptionalDownloadsButtonOpensThePageAndEnds) {
  BuildTree();
  WriteTestFile(Installed("ucfg.dat"), "[optional_downloads]\nurl=https://www.embervale.example/optional\n");
  // The value names dialog 113 and its button 1024. The countdown in the test above ends the same
  // dialog with 1023 and goes on to the update, while this button opens the page from ucfg.dat and
  // ends the run.
  EXPECT_EQ(RunUpdater({}, {{"BRENMOR_HEADLESS_PRESS", "113:1024"}}), 0);
  EXPECT_THAT(ReadRecordOfRuns(work_ + "/opener.record", 1), ElementsAre("https://www.embervale.example/optional", "--"));
  EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("Please note: This update client will now close")));
  EXPECT_FALSE(TestFileExists(Installed("data/zones.csv")));
}

}  // namespace
}  // namespace updater::test
