/*
 * Checks a reader that goes through a table row by row, from a stream, a file or an archive entry.
 * Construction skips the given number of header lines, NextRow loads a row, and the getters then
 * take its fields from left to right, giving the caller's default once none is left. RowLength
 * counts the characters not yet taken. A table that can't be opened behaves like one without rows,
 * so callers get defaults and no separate error.
 */
#include "util/csv/csv_reader.h"

#include "tools/mpk_writer.h"
#include "util/stream/loose_files.h"
#include "util/stream/memory_stream.h"

#include "tests/util/testing/temp_folder.h"
#include "tests/util/testing/text_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CsvReaderTest, TypedGettersTakeFieldsLeftToRight) {
    // After two header lines come rows ending in a carriage return and newline, in a newline, an
    // empty one, and one ended by the stream itself.
    TextStream stream("header one\nheader two\n12,,abc\r\n3.9,x\n\n\"a,b\",c");
    CsvReader reader(stream, 2);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(0, reader.RowLength());

    ASSERT_TRUE(reader.NextRow());
    // "12,,abc" has seven characters; the line end isn't counted.
    EXPECT_EQ(7, reader.RowLength());
    EXPECT_EQ(12, reader.GetInt(-1));
    char text[16];
    // An empty field is still a field: the result is true with an empty text, not the default.
    EXPECT_TRUE(reader.GetString(text, sizeof(text), "def"));
    EXPECT_STREQ("", text);
    EXPECT_TRUE(reader.GetString(text, sizeof(text), "def"));
    EXPECT_STREQ("abc", text);
    EXPECT_FALSE(reader.GetString(text, sizeof(text), "def"));
    EXPECT_STREQ("def", text);
    EXPECT_EQ(7, reader.GetInt(7));
    EXPECT_EQ(0, reader.RowLength());

    ASSERT_TRUE(reader.NextRow());
    EXPECT_FLOAT_EQ(3.9f, reader.GetFloat(-1.0f));
    EXPECT_EQ(0, reader.GetInt(7));  // non-numeric: 0, not the default
    int value = -1;
    // Both fields of "3.9,x" are taken, so the default goes into value and false reports it.
    EXPECT_FALSE(reader.ReadInt(&value, 9));
    EXPECT_EQ(9, value);

    ASSERT_TRUE(reader.NextRow());  // an empty line is a row without fields
    EXPECT_EQ(0, reader.RowLength());
    EXPECT_FLOAT_EQ(2.5f, reader.GetFloat(2.5f));

    ASSERT_TRUE(reader.NextRow());  // last line without a line end
    // Skips the quoted "a,b" as one field, which leaves c.
    reader.SkipField();
    EXPECT_TRUE(reader.GetString(text, sizeof(text), "def"));
    EXPECT_STREQ("c", text);
    EXPECT_FALSE(reader.NextRow());
    EXPECT_FALSE(reader.NextRow());
}

TEST(CsvReaderTest, GetIntOnAFractionTruncates) {
    TextStream stream("3.9\n");
    CsvReader reader(stream, 0);
    ASSERT_TRUE(reader.NextRow());
    // The field is numeric up to its point, so it gives 3 and not the default 7.
    EXPECT_EQ(3, reader.GetInt(7));
}

TEST(CsvReaderTest, LongRowsAreCutAndTheNextLineFollows) {
    std::string row(3000, 'r');
    TextStream stream(row + "\nnext\n");
    CsvReader reader(stream, 0);
    ASSERT_TRUE(reader.NextRow());
    // The other 954 of the 3000 characters are dropped up to the line end, so they don't turn up
    // as a row of their own.
    EXPECT_EQ(2046, reader.RowLength());
    ASSERT_TRUE(reader.NextRow());
    char text[16];
    EXPECT_TRUE(reader.GetString(text, sizeof(text), ""));
    EXPECT_STREQ("next", text);
}

TEST(CsvReaderTest, RowLengthCountsWhatTheFieldsLeft) {
    // 600 fields of two characters and the seven of "\"a,b\",c" make 1207. Each GetInt takes a
    // digit and its comma, which leaves 7 after the loop; the quoted field and its comma take six
    // more.
    std::string row;
    for (int i = 0; i < 600; ++i)
        row += "1,";
    TextStream stream(row + "\"a,b\",c\n");
    CsvReader reader(stream, 0);
    ASSERT_TRUE(reader.NextRow());
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(1, reader.GetInt(0));
        ASSERT_EQ(1207 - 2 * (i + 1), reader.RowLength());
    }
    char text[16];
    EXPECT_TRUE(reader.GetString(text, sizeof(text), ""));
    EXPECT_STREQ("a,b", text);
    EXPECT_EQ(1, reader.RowLength());
    reader.SkipField();
    EXPECT_EQ(0, reader.RowLength());
    EXPECT_FALSE(reader.NextRow());
    EXPECT_EQ(0, reader.RowLength());
}

TEST(CsvReaderTest, SkippingEveryLineLeavesNoRows) {
    TextStream stream("a\nb\n");
    CsvReader reader(stream, 2);
    // The stream counts as open although its two lines were both skipped. Skipping more lines than
    // there are, as below, only leaves no rows.
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_FALSE(reader.NextRow());
    TextStream more("a\n");
    CsvReader past(more, 5);
    EXPECT_FALSE(past.NextRow());
}

TEST(CsvReaderTest, MissingTablesGiveDefaults) {
    TempFolder folder;
    // The archive holds spells.csv alone, so asking it for tooltips.csv fails on the entry, and
    // the next reader fails on the archive itself.
    std::string archive =
        folder.WriteBytes("gamedata.mpk", BuildMpk("gamedata.mpk", {{"spells.csv", {'1', '\n'}}}));
    CsvReader missingEntry("tooltips.csv", archive.c_str(), 2);
    EXPECT_FALSE(missingEntry.IsOpen());
    EXPECT_FALSE(missingEntry.NextRow());
    EXPECT_EQ(4, missingEntry.GetInt(4));
    CsvReader missingArchive("spells.csv", (folder / "none.mpk").c_str(), 0);
    EXPECT_FALSE(missingArchive.IsOpen());
    CsvReader missingFile((folder / "none.csv").c_str(), 0);
    EXPECT_FALSE(missingFile.IsOpen());
    // A stream without a single byte counts as not open, unlike one whose lines were all skipped.
    MemoryStream empty;
    CsvReader emptyStream(empty, 2);
    EXPECT_FALSE(emptyStream.IsOpen());
    char text[8];
    EXPECT_FALSE(emptyStream.GetString(text, sizeof(text), "d"));
    EXPECT_STREQ("d", text);
}

TEST(CsvReaderTest, ReadsArchiveEntriesOrLooseFilesByTheFlag) {
    TempFolder folder;
    std::string archive = folder.WriteBytes(
        "gamedata.mpk", BuildMpk("gamedata.mpk", {{"spells.csv", {'h', '\n', '1', ',', '2'}}}));
    std::string loose = folder.Write("spells.csv", "h\n3,4\n");
    {
        // The entry is stored as spells.csv, so its name is matched without regard to case.
        CsvReader reader("SPELLS.CSV", archive.c_str(), 1);
        ASSERT_TRUE(reader.IsOpen());
        ASSERT_TRUE(reader.NextRow());
        EXPECT_EQ(1, reader.GetInt(0));
    }
    // With the flag set, the same constructor reads the loose file instead of the archive. The
    // first field tells them apart: 3 in the loose file, 1 in the archive.
    gUseLooseFiles = true;
    {
        CsvReader reader(loose.c_str(), archive.c_str(), 1);
        // Cleared before the first ASSERT, which could leave the test early and pass the flag on
        // to later ones. The reader has chosen its source by then.
        gUseLooseFiles = false;
        ASSERT_TRUE(reader.IsOpen());
        ASSERT_TRUE(reader.NextRow());
        EXPECT_EQ(3, reader.GetInt(0));
    }
    CsvReader byPath(loose.c_str(), 1);
    ASSERT_TRUE(byPath.NextRow());
    EXPECT_EQ(3, byPath.GetInt(0));
    byPath.Close();
    EXPECT_FALSE(byPath.IsOpen());
    EXPECT_FALSE(byPath.NextRow());
}

}  // namespace
