/*
 * Checks a table of text rows that is filled from a file or stream and read by row number, with a
 * caller's default for rows it does not have. Load takes a path and ReadLines an open stream; both
 * return 0 on success and a negative code otherwise. The file tests work in a temporary folder,
 * the others feed string streams straight to ReadLines. The last test covers the table shared
 * through SetGameStringTable, which GetGameText reads.
 */
#include "util/string_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Differs from the empty string on purpose: it shows that a row does not exist, while "" shows a
// row that exists but has no text.
const char* kDefault = "built-in";

class StringTableFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process reuse the name, which works because TearDown removes the folder after each.
        folder_ = std::filesystem::temp_directory_path() /
                  ("string_table_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& contents)
    {
        std::filesystem::path path = folder_ / name;
        // Binary mode keeps CR LF as written. The unnamed stream is destroyed at the end of this
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    std::filesystem::path folder_;
};

TEST_F(StringTableFileTest, TenLinesInAFullSizeTable)
{
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += "line " + std::to_string(i) + "\n";
    std::string path = Write("game_strings.dat", text);

    StringTable table(1024, 3000);
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_STREQ(table.GetText(kDefault, 1), kDefault);
    ASSERT_EQ(table.Load(path.c_str()), 0);
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_EQ(table.LoadedLineCount(), 10);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(std::string(table.GetText(kDefault, static_cast<std::uint16_t>(i))),
                  "line " + std::to_string(i));
    // Rows count from 1 to 3000. Row 0 and rows from 3001 on give the default, while rows 11 to
    // 3000 lie in the table without a line and give "".
    EXPECT_STREQ(table.GetText(kDefault, 0), kDefault);
    EXPECT_STREQ(table.GetText(kDefault, 11), "");
    EXPECT_STREQ(table.GetText(kDefault, 3000), "");
    EXPECT_STREQ(table.GetText(kDefault, 3001), kDefault);
    EXPECT_STREQ(table.GetText(kDefault, 65535), kDefault);

    table.Free();
    EXPECT_FALSE(table.IsLoaded());
    // With no rows left, row 1 is outside the table and falls back to the default again.
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_STREQ(table.GetText(kDefault, 1), kDefault);
}

TEST_F(StringTableFileTest, DataNamesResolveAnyCaseAndSeparator)
{
    std::filesystem::create_directories(folder_ / "Language");
    Write("Language/Game_Strings.dat", "first\r\nsecond\r\n");
    // The path differs from the one on disk in case and uses backslashes, so a plain open of it
    // would fail on a case-sensitive system.
    std::string name = folder_.string() + "\\language\\GAME_STRINGS.DAT";
    StringTable table(1024, 3000);
    ASSERT_EQ(table.Load(name.c_str()), 0);
    EXPECT_STREQ(table.GetText(kDefault, 1), "first");
    EXPECT_STREQ(table.GetText(kDefault, 2), "second");
}

TEST_F(StringTableFileTest, LoadFailures)
{
    StringTable table(64, 10);
    // For Load, -1 means no name and -2 a file that cannot be opened.
    EXPECT_EQ(table.Load(nullptr), -1);
    EXPECT_EQ(table.Load((folder_ / "missing.dat").string().c_str()), -2);
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_STREQ(table.GetText(kDefault, 1), kDefault);
    std::istringstream stream("x\n");
    // For ReadLines, -1 means no stream and -2 no name, even though the name is not needed to
    // reach the data.
    EXPECT_EQ(table.ReadLines(nullptr, "name"), -1);
    EXPECT_EQ(table.ReadLines(&stream, nullptr), -2);
    EXPECT_FALSE(table.IsLoaded());
}

TEST(StringTable, LinesAndEscapes)
{
    // The file texts are C++ literals, so "\\n" is a backslash and an n in the file. For "\\\\n"
    // the file holds two backslashes and an n: the first stays, the second joins the n into a line
    // break. A backslash before a real line break stays as well and does not join the two lines.
    struct Case {
        const char* what;
        std::string file;
        const char* row1;
        const char* row2;
    } const cases[] = {
        {"newline and quote escapes", "a\\n\\\"b\nnext", "a\n\"b", "next"},
        {"CR LF ending", "first\r\nsecond\r\n", "first", "second"},
        {"CR anywhere is dropped", "x\ry\rz", "xyz", ""},
        {"other backslashes stay", "c:\\dir\\file\n\\", "c:\\dir\\file", "\\"},
        {"escaped backslash before n", "\\\\n", "\\\n", ""},
        {"backslash at the end", "end\\\n", "end\\", ""},
        {"empty lines count", "\n\nthird", "", ""},
        {"no final line break", "only", "only", ""},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that no row is left from the case before.
        StringTable table(64, 5);
        std::istringstream stream(c.file);
        ASSERT_EQ(table.ReadLines(&stream, "test.dat"), 0) << c.what;
        EXPECT_STREQ(table.GetText(kDefault, 1), c.row1) << c.what;
        EXPECT_STREQ(table.GetText(kDefault, 2), c.row2) << c.what;
    }
    StringTable table(64, 5);
    std::istringstream stream("\n\nthird");
    table.ReadLines(&stream, "test.dat");
    // The cases above look at two rows only; this shows that the two empty lines pushed the text
    // to row 3.
    EXPECT_STREQ(table.GetText(kDefault, 3), "third");
    EXPECT_EQ(table.LoadedLineCount(), 3);
}

TEST(StringTable, RowLimits)
{
    // A line of exactly width - 1 characters fits.
    StringTable exact(8, 3);
    std::istringstream fits("1234567\nabc\n");
    exact.ReadLines(&fits, "fits");
    EXPECT_STREQ(exact.GetText(kDefault, 1), "1234567");
    EXPECT_STREQ(exact.GetText(kDefault, 2), "abc");
    EXPECT_STREQ(exact.GetText(kDefault, 3), "");

    // A 1500-character line in a 1024-wide table ends the reading.
    StringTable wide(1024, 3000);
    std::istringstream longLine("short\n" + std::string(1500, 'x') + "\nafter\n");
    wide.ReadLines(&longLine, "long");
    EXPECT_STREQ(wide.GetText(kDefault, 1), "short");
    // The long line is kept, cut to 1023 characters, and counts as loaded. "after" is not read, so
    // row 3 stays empty and the count is 2.
    EXPECT_EQ(std::string(wide.GetText(kDefault, 2)), std::string(1023, 'x'));
    EXPECT_STREQ(wide.GetText(kDefault, 3), "");
    EXPECT_EQ(wide.LoadedLineCount(), 2);

    // More lines than rows: the last row is the last one kept.
    StringTable small(16, 2);
    std::istringstream many("one\ntwo\nthree\n");
    small.ReadLines(&many, "many");
    EXPECT_STREQ(small.GetText(kDefault, 2), "two");
    // Row 3 is outside a table of 2 rows, so the default comes back and not "three".
    EXPECT_STREQ(small.GetText(kDefault, 3), kDefault);
    EXPECT_EQ(small.LoadedLineCount(), 2);
}

TEST(StringTable, ReloadingClearsOldRows)
{
    StringTable table(16, 4);
    std::istringstream first("a\nb\nc\n");
    table.ReadLines(&first, "first");
    // One line replaces three. Rows 2 and 3 must be emptied, or "b" and "c" would show through
    // from the first reading.
    std::istringstream second("z\n");
    table.ReadLines(&second, "second");
    EXPECT_STREQ(table.GetText(kDefault, 1), "z");
    EXPECT_STREQ(table.GetText(kDefault, 2), "");
}

TEST(StringTable, GameTableLookUp)
{
    // Holds only while no table is set, so a test that sets one has to unset it again.
    EXPECT_STREQ(GetGameText(kDefault, 1), kDefault);
    StringTable table(16, 4);
    std::istringstream lines("hello\n");
    table.ReadLines(&lines, "game_strings.dat");
    SetGameStringTable(&table);
    EXPECT_STREQ(GetGameText(kDefault, 1), "hello");
    EXPECT_STREQ(GetGameText(kDefault, 5), kDefault);
    // Unsets the table while the local one still exists, so that later look-ups do not reach an
    // object that is gone.
    SetGameStringTable(nullptr);
    EXPECT_STREQ(GetGameText(kDefault, 1), kDefault);
}

} // namespace
