/*
 * Tests the path helpers: SafeRelativePath cleans or refuses a text, IsInsideFolder and
 * RelativePathInside compare locations with links followed, and ResolvePath finds the spelling
 * used on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/test_files.h"
#include "updater/core/safe_path.h"
#include "updater/platform/path_resolver.h"

namespace updater {
namespace {

// Dots are refused as a whole component but allowed within a name such as a..b. Even a/../b is
// refused, though it would stay inside, and a lone dot is refused because nothing remains of it.
TEST(SafeRelativePath, RefusesEscapes) {
  const struct {
    const char* in;
    const char* out;  // null: refused
  } cases[] = {
      {"data/file.txt", "data/file.txt"}, {"data\\file.txt", "data/file.txt"}, {"./a//b/./c", "a/b/c"},
      {"a..b/..c", "a..b/..c"},           {"..", nullptr},                     {"a/../b", nullptr},
      {"a\\..\\..\\b", nullptr},          {"/etc/passwd", nullptr},            {"\\share\\x", nullptr},
      {"C:\\x", nullptr},                 {"c:x", nullptr},                    {"", nullptr},
      {".", nullptr},
  };
  for (const auto& c : cases) {
    const auto result = SafeRelativePath(c.in);
    if (c.out == nullptr) {
      EXPECT_FALSE(result) << c.in;
    } else {
      ASSERT_TRUE(result) << c.in;
      EXPECT_EQ(*result, c.out);
    }
  }
  // The length is given because a C string would end at the zero byte and test just a.
  EXPECT_FALSE(SafeRelativePath(std::string("a\0b", 3)));
}

TEST(IsInsideFolder, ComparesWholeComponentsAndFollowsLinks) {
  test::TempFolder folder;
  const std::string game = folder / "g";
  mkdir(game.c_str(), 0755);
  mkdir((folder / "g2").c_str(), 0755);
  mkdir((game + "/sub").c_str(), 0755);
  // The link leads back to the parent, so up/file.txt looks inside by its text but lies outside.
  symlink(folder.path().c_str(), (game + "/up").c_str());
  EXPECT_TRUE(IsInsideFolder(game, game));
  EXPECT_TRUE(IsInsideFolder(game, game + "/sub/new/file.txt"));
  EXPECT_TRUE(IsInsideFolder(game, game + "/sub/../file.txt"));
  EXPECT_FALSE(IsInsideFolder(game, folder / "g2/file.txt"));
  EXPECT_FALSE(IsInsideFolder(game, game + "/../file.txt"));
  EXPECT_FALSE(IsInsideFolder(game, game + "/up/file.txt"));
  EXPECT_FALSE(IsInsideFolder(game, "/etc/passwd"));
  EXPECT_EQ(RelativePathInside(game, game + "/sub/../Movie/x.exe"), "Movie/x.exe");
  // An empty result means either the folder itself or a path outside it, so callers cannot tell
  // the two apart from it.
  EXPECT_EQ(RelativePathInside(game, game), "");
  EXPECT_EQ(RelativePathInside(game, folder / "g2/x"), "");
}

// Components that exist take their spelling from disk, and the rest keep their own:
// MOVIE/new/File.txt becomes Movie/new/File.txt.
TEST(ResolvePath, FindsNamesWithoutCase) {
  test::TempFolder folder;
  test::WriteTestFile(folder / "Movie/BinkPlay.exe", "x");
  EXPECT_EQ(ResolvePath(folder.path() + "\\movie\\binkplay.EXE"), folder / "Movie/BinkPlay.exe");
  EXPECT_EQ(ResolvePath(folder.path() + "/MOVIE/new/File.txt"), folder / "Movie/new/File.txt");
  EXPECT_EQ(ResolvePath("relative\\name"), "relative/name");
}

}  // namespace
}  // namespace updater
