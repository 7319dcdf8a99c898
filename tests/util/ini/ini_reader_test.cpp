/*
 * Feeds INI text from memory to one reader and checks which section a search selects and which
 * values are then read from it. FindSection sets the current section and the Get calls look only
 * inside it, so a search has to come before the reads, and a failed search leaves them with their
 * defaults. One reader serves many searches in any order. Its rules differ from IniGetString: the
 * closing bracket counts in a section name, and spaces before '=' are ignored.
 */
#include "util/ini/ini_reader.h"

#include "util/stream/memory_stream.h"

#include "tests/util/testing/text_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A header has to start in the first column and is compared up to and including the closing
// bracket, so text after it does no harm: "[main]x" matches but "[mainmenu]" does not. A name may
// itself hold a bracket, as "a]b" does, and an empty name finds nothing.
TEST(IniReaderTest, FindSectionMatchesTheWholeBracketedName) {
    struct Case {
        const char* text;
        const char* name;
        bool found;
    } cases[] = {
        {"[MAIN]\n", "main", true},
        {"x=1\r\n[main]x\r\n", "main", true},
        {"[mainmenu]\n", "main", false},
        {" [main]\n", "main", false},
        {"[main]\n", "", false},
        {"", "main", false},
        {"[ma", "main", false},
        {"[a]\n[a]b]\n", "a]b", true},
        {"[a]\n", "a]b", false},
    };
    for (const Case& c : cases) {
        TextStream stream(c.text);
        IniReader reader(stream);
        EXPECT_EQ(c.found, reader.FindSection(c.name)) << c.text;
    }
}

TEST(IniReaderTest, ReadsKeysOfTheCurrentSection) {
    TextStream stream(
        "[first]\n"
        "key=1\n"
        "[zone]\n"
        "  indented=9\n"
        "key = 5 ; note\n"
        "Name=\tLong Road ;x\n"
        "empty=\n"
        "scale=0.25\n"
        "\n\n"
        "late=3\n"
        "[next]\n"
        "after=4\n");
    IniReader reader(stream);
    ASSERT_TRUE(reader.FindSection("ZONE"));
    int number = 0;
    EXPECT_TRUE(reader.GetInt("KEY", &number, -1));
    EXPECT_EQ(5, number);
    EXPECT_TRUE(reader.GetInt("late", &number, -1));
    EXPECT_EQ(3, number);
    // An indented line is not a key line here. The default is written over the 3 from the read
    // before.
    EXPECT_FALSE(reader.GetInt("indented", &number, -1));
    EXPECT_EQ(-1, number);
    EXPECT_FALSE(reader.GetInt("after", &number, -1));
    EXPECT_EQ(-1, number);

    char text[32];
    EXPECT_TRUE(reader.GetString("name", text, sizeof(text), "none"));
    EXPECT_STREQ("Long Road", text);
    // A key with nothing after '=' counts as found, yet the caller gets the default text.
    EXPECT_TRUE(reader.GetString("empty", text, sizeof(text), "fallback"));
    EXPECT_STREQ("fallback", text);
    EXPECT_FALSE(reader.GetString("missing", text, sizeof(text), "fallback"));
    EXPECT_STREQ("fallback", text);
    // The tab after '=' uses up one of the four places: "\tLong Road" is cut to "\tLon" and trims
    // to "Lon".
    char small[5];
    EXPECT_TRUE(reader.GetString("name", small, sizeof(small), "none"));
    EXPECT_STREQ("Lon", small);  // the value is cut to 4 characters, then trimmed

    float scale = 0.0f;
    EXPECT_TRUE(reader.GetFloat("scale", &scale, 1.0f));
    EXPECT_FLOAT_EQ(0.25f, scale);
    EXPECT_FALSE(reader.GetFloat("nothing", &scale, 1.5f));
    EXPECT_FLOAT_EQ(1.5f, scale);
}

// Of the lines with one key, the first in the section is read, whatever the
// case of either; keys are read back and forth between sections.
TEST(IniReaderTest, TheFirstLineOfAKeyIsRead) {
    // "width =3" is a further line of the same key, but " k=8" is indented and does not count, so
    // k reads 9.
    TextStream stream(
        "[a]\n"
        "Width=1\nb=7\nWIDTH=2\nwidth =3\n k=8\nk=9\n"
        "[b]\n"
        "width=4\nwidth=5\n");
    IniReader reader(stream);
    struct Case {
        const char* section;
        const char* key;
        int value;
    } cases[] = {{"a", "width", 1}, {"b", "WIDTH", 4}, {"a", "wIdTh", 1}, {"a", "b", 7},
                 {"a", "k", 9},     {"b", "b", -1},    {"b", "width", 4}};
    for (const Case& c : cases) {
        ASSERT_TRUE(reader.FindSection(c.section));
        int value = 0;
        reader.GetInt(c.key, &value, -1);
        EXPECT_EQ(c.value, value) << c.section << " " << c.key;
    }
}

TEST(IniReaderTest, FailedSectionSearchGivesDefaults) {
    TextStream stream("[a]\nk=1\n");
    IniReader reader(stream);
    ASSERT_TRUE(reader.FindSection("a"));
    int number = 0;
    for (const char* missing : {"b", ""}) {
        // Selects a valid section again before each failing search. If the failure left it
        // selected, k would read 1 instead of the default 7.
        ASSERT_TRUE(reader.FindSection("a"));
        EXPECT_FALSE(reader.FindSection(missing));
        EXPECT_FALSE(reader.GetInt("k", &number, 7));
        EXPECT_EQ(7, number);
    }
}

TEST(IniReaderTest, EmptyStreamGivesDefaults) {
    MemoryStream empty;
    IniReader reader(empty);
    EXPECT_FALSE(reader.FindSection("a"));
    char text[8];
    EXPECT_FALSE(reader.GetString("k", text, sizeof(text), "d"));
    EXPECT_STREQ("d", text);
}

TEST(IniReaderTest, LongLinesAndNamesStayInBounds) {
    std::string longName(300, 'n');
    // The second line is a key of 2000 letters k. It must not match the key "k", nor may its tail
    // be read as a line "k=v" of its own, which would hide the digits below.
    std::string text = "[" + longName + "]\n" + std::string(2000, 'k') + "=v\nk=" +
                       std::string(100, '1') + "\n";
    TextStream stream(text);
    IniReader reader(stream);
    ASSERT_TRUE(reader.FindSection(longName.c_str()));  // both cut to the same length
    int number = 0;
    EXPECT_TRUE(reader.GetInt("k", &number, 0));
    EXPECT_EQ(INT_MAX, number);  // 30 digits kept, clamped
}

TEST(IniReaderTest, OneReaderFindsEverySectionInAnyOrder) {
    std::string text = "[zone002]\nvalue=2\n" + std::string(3000, 'x') + "\n[zone001]\r\nvalue=1\r\n" +
                       "[zone000]\nvalue=0\n";
    TextStream stream(text);
    IniReader reader(stream);
    // Goes back, repeats a section and asks for the missing zone 3, after which zone 0 must still
    // be found. The sections stand in falling order, with a 3000-character line between the first
    // two.
    for (int zone : {0, 2, 1, 1, 0, 2, 3, 0}) {
        const std::string name = "zone00" + std::to_string(zone);
        int value = -1;
        EXPECT_EQ(zone < 3, reader.FindSection(name.c_str())) << name;
        reader.GetInt("value", &value, -1);
        EXPECT_EQ(zone < 3 ? zone : -1, value) << name;
    }
}

TEST(IniReaderTest, FirstOfTheLinesBeginningWithTheHeaderIsTheSection) {
    TextStream stream("[zone1] later text\nvalue=1\n[ZONE1]a\nvalue=2\n[zone1]\nvalue=3\n[zone10]\nvalue=4\n");
    IniReader reader(stream);
    for (const char* name : {"zone1", "Zone1", "zone10", "zone1"}) {
        int value = 0;
        ASSERT_TRUE(reader.FindSection(name)) << name;
        reader.GetInt("value", &value, 0);
        // Index 5 is the '0' of "zone10" but the terminator of "zone1", so only the longer name
        // expects 4. "[zone10]" does not begin with "[zone1]", because the bracket is compared
        // too.
        EXPECT_EQ(name[5] == '0' ? 4 : 1, value) << name;
    }
}

// The header lines with a prefix come folded and sorted, whatever their
// order in the text; a search for any of them still finds its section after
// the listing, and the listing after a search.
TEST(IniReaderTest, HeaderLinesBeginningListsTheLinesAsASearchReadsThem) {
    TextStream stream("[Zone007] note\nv=7\n[zone001]\nv=1\n[zonE]\n[zones]\n[region001]\n x\n[zone001]\n");
    IniReader reader(stream);
    ASSERT_TRUE(reader.FindSection("zone007"));
    // The prefix is given without its bracket and in any case. Repeated headers stay in the list,
    // and text after the bracket stays part of the line.
    const std::vector<std::string_view> expected = {"[zone001]", "[zone001]", "[zone007] note"};
    EXPECT_EQ(expected, reader.HeaderLinesBeginning("ZONE0"));
    // An empty prefix lists all six headers, the repeated one included; the line " x" is none.
    EXPECT_EQ(6u, reader.HeaderLinesBeginning("").size());
    EXPECT_TRUE(reader.HeaderLinesBeginning("zonex").empty());
    int value = 0;
    // The second [zone001] has no keys, so reading 1 shows that the first one is still selected
    // after the listing was sorted.
    ASSERT_TRUE(reader.FindSection("zone001"));
    reader.GetInt("v", &value, 0);
    EXPECT_EQ(1, value);

    MemoryStream empty;
    IniReader emptyReader(empty);
    EXPECT_TRUE(emptyReader.HeaderLinesBeginning("zone").empty());
}

}  // namespace
