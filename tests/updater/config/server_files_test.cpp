/*
 * Covers the path from server files to a ServerChoice. ParseServerList fills in the fallback and
 * the servers, and ParseServerConfig works on the same object, setting bases, alternates, packages
 * or a redirected server. Problems come back as an exit code from the first and as a result kind
 * from the second. The last test reads and formats the settings kept on the local disk.
 */
#include <gtest/gtest.h>

#include "updater/config/local_settings.h"
#include "updater/config/server_config.h"
#include "updater/config/server_list.h"
#include "updater/manifest/patcher_update.h"
#include "support/test_files.h"

namespace updater {
namespace {

// The line after the header is the fallback and does not count as a server. A blank line ends the
// list, so in the last case Three is not read and two servers remain. An absent text has its own
// code, apart from a wrong header.
TEST(ServerList, ReadsServersOrGivesTheExitCode) {
  const struct {
    const char* name;
    std::optional<std::string> text;
    int result;
    size_t servers;
  } cases[] = {
      {"missing", std::nullopt, kServerListMissing, 0},
      {"wrong header", std::string("Vantor Patches\nfallback\nserver\n"), kServerListHeader, 0},
      {"no server", std::string("Vantor Patch\nfallback\n\nserver\n"), kServerListEmpty, 0},
      {"only header", std::string("Vantor Patch\n"), kServerListEmpty, 0},
      {"two", std::string("Vantor Patch\r\nFallback/Config\r\nOne/Config\r\nTwo/Config\r\n\r\nThree\r\n"), 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerChoice choice;
    EXPECT_EQ(ParseServerList(c.text, choice), c.result);
    EXPECT_EQ(choice.servers.size(), c.servers);
  }
  ServerChoice choice;
  ASSERT_EQ(ParseServerList(std::string("Vantor Patch\nFallback/Config\nOne/Config\n"), choice), 0);
  EXPECT_EQ(choice.fallback, "fallback/config");
  EXPECT_EQ(choice.servers[0], "one/config");
  // Twelve servers still parse with result 0, but the list stops at ten.
  std::string many = "Vantor Patch\nf\n";
  for (int i = 0; i < 12; ++i) {
    many.append("s").append(std::to_string(i)).append("\n");
  }
  ASSERT_EQ(ParseServerList(many, choice), 0);
  EXPECT_EQ(choice.servers.size(), 10u);
}

// Replaces the random source by a fixed number, so a test can tell which alternate pair will be
// picked.
ServerConfigResult Parse(const std::string& text, ServerChoice& choice, int random = 0) {
  return ParseServerConfig(text, choice, [random] { return random; });
}

// The two lines after mft are passed over and the manifest bases come from the section of that
// name, while the file bases stay those of lines two and three. All four are lower-cased.
TEST(ServerConfig, BasesAndManifestSection) {
  ServerChoice choice;
  const auto result =
      Parse("Vantor Patch\nHost/Patcher\nHost/Product\n\nmft\nskip1\nskip2\n[mft]\npatcher=M/P\nproduct=M/Q\n", choice);
  EXPECT_EQ(result.kind, ServerConfigResult::Kind::kOk);
  EXPECT_EQ(choice.patcherFileBase, "host/patcher");
  EXPECT_EQ(choice.productFileBase, "host/product");
  EXPECT_EQ(choice.patcherManifestBase, "m/p");
  EXPECT_EQ(choice.productManifestBase, "m/q");
}

// The bases are found by position: an empty second line means no patcher base even though text
// follows it.
TEST(ServerConfig, BadConfigurations) {
  const struct {
    const char* text;
    ServerConfigResult::Kind kind;
  } cases[] = {
      {"", ServerConfigResult::Kind::kBadHeader},
      {"Vantor Patch\n\nproduct\n", ServerConfigResult::Kind::kNoPatcherBase},
      {"Vantor Patch\npatcher\n", ServerConfigResult::Kind::kNoProductBase},
      {"Vantor Patch\npatcher\nproduct\n\nUnsupported\n", ServerConfigResult::Kind::kUnsupported},
  };
  for (const auto& c : cases) {
    ServerChoice choice;
    EXPECT_EQ(Parse(c.text, choice).kind, c.kind) << c.text;
  }
}

// The sixth line, F, is dropped without turning the result into an error.
TEST(ServerConfig, DownKeepsUpToFiveStatusLines) {
  ServerChoice choice;
  const auto result = Parse("Vantor Patch\np\nq\n\nDOWN\nA\nB\nC\nD\nE\nF\n", choice);
  EXPECT_EQ(result.kind, ServerConfigResult::Kind::kDown);
  EXPECT_EQ(result.statusLines, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

// The new address overwrites the entry that chosen points at, so chosen must be a valid index
// before the call.
TEST(ServerConfig, RedirectReplacesTheChosenServer) {
  ServerChoice choice;
  choice.servers = {"a", "b"};
  choice.chosen = 1;
  EXPECT_EQ(Parse("Vantor Patch\np\nq\n\nuurl\nNew/Config\n", choice).kind, ServerConfigResult::Kind::kRedirected);
  EXPECT_EQ(choice.servers[1], "new/config");
  EXPECT_TRUE(choice.redirected);
}

// With three pairs the draw 4 selects 4 % 3 = 1, pair B, for the files, and the manifests take the
// pair after it, C. These addresses keep their case, unlike the first bases. A size of 12 becomes
// 12 * 1048576 = 12582912 bytes.
TEST(ServerConfig, AlternatePairsAndPatchSize) {
  ServerChoice choice;
  Parse("Vantor Patch\np\nq\n\naurl\nA1\nA2\nB1\nB2\nC1\nC2\n\nmps\n12\n", choice, 4);
  ASSERT_EQ(choice.alternates.size(), 3u);
  EXPECT_EQ(choice.patcherFileBase, "B1");
  EXPECT_EQ(choice.productFileBase, "B2");
  EXPECT_EQ(choice.patcherManifestBase, "C1");
  EXPECT_EQ(choice.productManifestBase, "C2");
  EXPECT_EQ(choice.maxPatchSize, 12u * 1048576u);
  EXPECT_EQ(PatcherFileBases(choice), (std::vector<std::string>{"A1", "B1", "C1"}));
  EXPECT_EQ(ProductFileBases(choice), (std::vector<std::string>{"A2", "B2", "C2"}));

  // Parsing into the same choice again must clear the earlier alternates and size limit. A
  // negative size gives 0, and without alternates each base list holds just the single base.
  Parse("Vantor Patch\np\nq\n\nmps\n-5\n", choice);
  EXPECT_EQ(choice.maxPatchSize, 0u);
  EXPECT_TRUE(choice.alternates.empty());
  EXPECT_EQ(PatcherFileBases(choice), std::vector<std::string>{choice.patcherFileBase});
  EXPECT_EQ(ProductFileBases(choice), std::vector<std::string>{choice.productFileBase});
}

// Broken has no directory, which ends the walk, so Later is not read although it is complete. The
// values after default_url become the urls of a package; Voices has none and keeps an empty list.
TEST(ServerConfig, PackagesEndAtOneWithoutDirectory) {
  ServerChoice choice;
  Parse("Vantor Patch\np\nq\n\nnone\n[options]\n[Music]\nmax_patch_size=2\ndirectory=music\ndefault_url=d/m\n"
        "u1=m1\nu2=m2\n[Voices]\ndirectory=voices\ndefault_url=d/v\n[Broken]\ndefault_url=d/b\n[Later]\n"
        "directory=later\ndefault_url=d/l\n[/options]\n",
        choice);
  ASSERT_EQ(choice.packages.size(), 2u);
  EXPECT_EQ(choice.packages[0].name, "Music");
  EXPECT_EQ(choice.packages[0].folder, "music");
  EXPECT_EQ(choice.packages[0].maxPatchSize, 2u * 1048576u);
  EXPECT_EQ(choice.packages[0].urls, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(choice.packages[1].defaultUrl, "d/v");
  EXPECT_TRUE(choice.packages[1].urls.empty());
}

TEST(LocalSettings, ReadsAndWritesPatchDat) {
  test::TempFolder folder;
  test::WriteTestFile(folder / "patch.dat", "[settings]\ncmdkey=4\nseenmovie=1\n");
  test::WriteTestFile(folder / "ucfg.dat", "[optional_downloads]\nurl=https://example.test/opt\n");
  LocalSettings settings = ReadLocalSettings(folder / "patch.dat", folder / "ucfg.dat");
  EXPECT_EQ(settings.cmdkey, 4);
  EXPECT_EQ(settings.seenmovie, 1);
  EXPECT_EQ(settings.optionalDownloadsUrl, "https://example.test/opt");
  EXPECT_EQ(FormatPatchDat(settings), "[settings]\ncmdkey=4\nseenmovie=1\n");
  EXPECT_EQ(FormatPatchDat(LocalSettings{}), "[settings]\n");
  const LocalSettings missing = ReadLocalSettings(folder / "none.dat", folder / "none2.dat");
  EXPECT_EQ(missing.cmdkey, 0);
  EXPECT_TRUE(missing.optionalDownloadsUrl.empty());
}

}  // namespace
}  // namespace updater
