/*
 * Checks how a strings file replaces built-in texts line by line, and when a translation is
 * refused because its format conversions do not fit. The tests write a strings file to a temporary
 * folder, load it and read the texts back through Get, SafeFormat or FormatLine. The line number
 * in the file decides which text a line replaces.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/test_files.h"
#include "updater/core/text_format.h"
#include "updater/text/updater_strings.h"
#include "updater/text/updater_texts.h"

namespace updater {
namespace {

// Loads a strings file of count lines: the given texts by line number, "x" on the others.
void LoadLines(UpdaterStrings& strings, int count, const std::map<int, std::string>& texts) {
  // The folder is deleted on return, so the texts checked later come from what Load kept.
  test::TempFolder folder;
  std::string file;
  for (int line = 1; line <= count; ++line) {
    const auto text = texts.find(line);
    file += (text == texts.end() ? std::string("x") : text->second) + "\n";
  }
  test::WriteTestFile(folder / "strings.dat", file);
  // A failure here ends just this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
  // well.
  ASSERT_EQ(strings.Load(folder / "strings.dat"), 0);
}

TEST(UpdaterStrings, BuiltInTextsWithoutFile) {
  UpdaterStrings strings;
  EXPECT_EQ(strings.Load("/nonexistent/patch_strings.dat"), -2);
  EXPECT_EQ(strings.Get(texts::kCannotConnect), "Cannot connect to update server.");
  EXPECT_EQ(strings.Get(texts::kTitle), "Vantor Update");
}

TEST(UpdaterStrings, FileLinesReplaceBuiltInTexts) {
  test::TempFolder folder;
  std::string file;
  for (int line = 1; line <= 130; ++line) {
    if (line == 5) {
      // The file holds a backslash and an n, which Get returns as a line break; the carriage
      // return at the end is dropped.
      file += "Zeile\\nzwei\r\n";
    } else if (line == 24) {
      file += "\n";
    } else {
      file += "line " + std::to_string(line) + "\n";
    }
  }
  test::WriteTestFile(folder / "language/patch_strings.dat", file);
  UpdaterStrings strings;
  // The path differs from the written one in case, in the folder and in the file name.
  ASSERT_EQ(strings.Load(folder / "Language/PATCH_STRINGS.dat"), 0);
  EXPECT_EQ(strings.Get(texts::kTitle), "Zeile\nzwei");
  EXPECT_EQ(strings.Get(texts::kCannotConnect), "Cannot connect to update server.");
  EXPECT_EQ(strings.Get(texts::kPleaseWait), "line 15");
  // Numbers 1 to 128 select a line. 0 and 129 give the built-in text, although the file has 130
  // lines.
  EXPECT_EQ(strings.Get("built in", 0), "built in");
  EXPECT_EQ(strings.Get("built in", 128), "line 128");
  EXPECT_EQ(strings.Get("built in", 129), "built in");
}

TEST(SafeFormat, TranslationWithOtherConversionsFallsBackToBuiltIn) {
  UpdaterStrings strings;
  ASSERT_NO_FATAL_FAILURE(LoadLines(strings, 13, {{13, "Datei %d von %d"}}));
  EXPECT_EQ(SafeFormat(strings, texts::kCheckingFile), "Datei %d von %d");

  // A translation must take the same arguments as the built-in text, two ints. "%%" takes none,
  // and a flag or small width does no harm; another count, type or length, numbered arguments and
  // a five-digit width are refused.
  const struct {
    const char* translated;
    bool accepted;
  } cases[] = {
      {"Datei %d von %d", true}, {"%s of %d", false}, {"%d %d %d", false}, {"%n%d", false},
      {"%d of %99999d", false},  {"100%% %d %d", true}, {"%d", false},
      {"%1 %d of %d", false},    {"% d of %-3d", true}, {"%1$d %2$d", false}, {"%.2d %ld", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.translated);
    EXPECT_EQ(FormatConversions(c.translated) == FormatConversions(texts::kCheckingFile.builtIn), c.accepted);
  }
}

TEST(FormatLine, FillsTheTranslationOrTheBuiltInText) {
  UpdaterStrings strings;
  ASSERT_NO_FATAL_FAILURE(LoadLines(strings, 43, {{13, "Datei %d von %d"}, {43, "Hole %d"}}));
  EXPECT_EQ(FormatLine(strings, texts::kCheckingFile, 3, 12), "Datei 3 von 12");
  EXPECT_EQ(FormatLine(strings, texts::kGettingFile, "gfl.mft"), "Getting updated file: gfl.mft")
      << "a translation taking other arguments is not used";
}

}  // namespace
}  // namespace updater
