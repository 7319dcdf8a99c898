/*
 * Checks the functions that cut one field at a time off a row of comma-separated text. Each call
 * gets the cursor by reference and moves it past the field and its comma; false means that no
 * further field could be taken. The typed cutters convert the text of the field they take. Quotes
 * protect commas and newlines, and a newline outside quotes ends the row.
 */
#include "util/csv/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field CsvNextField takes off the row, in order.
std::vector<std::string> Fields(const std::string& text) {
    // The buffer has room for the whole text and its terminator, so no field is cut here and even
    // an empty text has a valid buffer.
    const char* rest = text.c_str();
    std::vector<std::string> fields;
    std::vector<char> field(text.size() + 1);
    while (CsvNextField(rest, field.data(), field.size()))
        fields.emplace_back(field.data());
    // The call that ended the loop must have emptied the buffer.
    EXPECT_STREQ("", field.data());
    return fields;
}

std::string Repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(CsvFieldsTest, CutsFieldsByTheRowRules) {
    // A comma ends a field but does not begin another at the end of the row: "a," has one field
    // and ",,a,," four. A closing quote ends a field too and takes a comma directly after it
    // along, so "\"a\" ,b" gives a, a blank and b. Text before an opening quote is dropped, and a
    // quote left open ends the row.
    struct Case {
        std::string row;
        std::vector<std::string> fields;
    } cases[] = {
        {"12,,abc", {"12", "", "abc"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"x\"ab\"y,z", {"ab", "y", "z"}},
        {" a , b ", {" a ", " b "}},
        {"a,b\nc,d", {"a", "b"}},
        {"a,", {"a"}},
        {",", {""}},
        {",,,", {"", "", ""}},
        {",,a,,", {"", "", "a", ""}},
        {"", {}},
        {"\n", {""}},
        {"a\n\"b,c\"", {"a"}},
        {"\"\",x", {"", "x"}},
        {"\"\",", {""}},
        {"\"q\"\"r\"", {"q", "r"}},
        {"\"a\nb\",c", {"a\nb", "c"}},
        {"\"a\" ,b", {"a", " ", "b"}},
        {"\"a\",,b", {"a", "", "b"}},
        {"a\r", {"a\r"}},
        {"a,\"b", {"a"}},
        {Repeated("7,", 3000), std::vector<std::string>(3000, "7")},
        {Repeated("\"x,y\",", 1000) + "z", [] {
             std::vector<std::string> fields(1000, "x,y");
             fields.push_back("z");
             return fields;
         }()},
        {std::string(5000, 'w') + ",v", {std::string(5000, 'w'), "v"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fields, Fields(c.row)) << c.row.substr(0, 40);
}

TEST(CsvFieldsTest, UnterminatedQuoteLeavesTheRow) {
    const char* const text = "ab\"cd,e";
    const char* rest = text;
    // Filled beforehand so that the emptying by the failed call can be seen.
    char field[16] = "junk";
    EXPECT_FALSE(CsvNextField(rest, field, sizeof(field)));
    EXPECT_STREQ("", field);
    // The cursor stays where it was, so calling again would fail in the same way.
    EXPECT_EQ(text, rest);
    const char* none = nullptr;
    EXPECT_FALSE(CsvNextField(none, field, sizeof(field)));
}

// Taking a field only moves the cursor past it: nothing of the row is moved
// or copied beyond the field itself, so a row costs its length, not the
// square of its field count.
TEST(CsvFieldsTest, TakingAFieldMovesOnlyTheCursor) {
    // 2000 fields of three characters put the cursor at 6000. The quoted field with its comma adds
    // six, hence 6006 below.
    const std::string text = Repeated("12,", 2000) + "\"a,b\",tail\nafter";
    const char* rest = text.c_str();
    int number = 0;
    for (int i = 1; i <= 2000; ++i) {
        ASSERT_TRUE(CsvNextInt(rest, &number));
        ASSERT_EQ(text.c_str() + 3 * i, rest);
    }
    char field[8];
    ASSERT_TRUE(CsvNextField(rest, field, sizeof(field)));
    EXPECT_EQ(text.c_str() + 6006, rest);
    ASSERT_TRUE(CsvNextField(rest, field, sizeof(field)));
    EXPECT_STREQ("tail", field);
    EXPECT_EQ(text.c_str() + text.size(), rest);  // a newline ends the row
    EXPECT_FALSE(CsvNextField(rest, field, sizeof(field)));
}

TEST(CsvFieldsTest, LongFieldIsCutButTakenWhole) {
    const char* rest = "abcdefgh,next";
    // Room for three characters and the terminator. The cursor still passes all of "abcdefgh" and
    // the comma, so the cut part is not taken for a field.
    char field[4];
    EXPECT_TRUE(CsvNextField(rest, field, sizeof(field)));
    EXPECT_STREQ("abc", field);
    EXPECT_STREQ("next", rest);
}

TEST(CsvFieldsTest, TypedCuttersConvertOrLeaveTheOutput) {
    // Leading blanks are skipped and conversion stops at the first character that doesn't fit, so
    // "-7x" gives -7. 70000 is narrowed to 16 bits: 70000 - 65536 = 4464. An empty or non-numeric
    // field is still taken and gives 0.
    const char* rest = " 42,3.9,-7x,70000,,abc";
    int number = -1;
    float real = -1.0f;
    std::int16_t small = -1;
    EXPECT_TRUE(CsvNextInt(rest, &number));
    EXPECT_EQ(42, number);
    EXPECT_TRUE(CsvNextFloat(rest, &real));
    EXPECT_FLOAT_EQ(3.9f, real);
    EXPECT_TRUE(CsvNextInt(rest, &number));
    EXPECT_EQ(-7, number);
    EXPECT_TRUE(CsvNextShort(rest, &small));
    EXPECT_EQ(static_cast<std::int16_t>(70000), small);
    EXPECT_TRUE(CsvNextInt(rest, &number));
    EXPECT_EQ(0, number);
    EXPECT_TRUE(CsvNextInt(rest, &number));
    EXPECT_EQ(0, number);
    // The row is used up, so the calls fail and must leave these values alone.
    number = 5;
    real = 5.0f;
    small = 5;
    EXPECT_FALSE(CsvNextInt(rest, &number));
    EXPECT_FALSE(CsvNextFloat(rest, &real));
    EXPECT_FALSE(CsvNextShort(rest, &small));
    EXPECT_EQ(5, number);
    EXPECT_FLOAT_EQ(5.0f, real);
    EXPECT_EQ(5, small);
}

TEST(CsvFieldsTest, NumericFieldsLongerThan255AreCut) {
    // Even 255 of the 300 digits exceed an int, so the result stops at the largest one. The next
    // call gives 2, so the digits that were cut off are passed over.
    const std::string text = std::string(300, '1') + ",2";
    const char* rest = text.c_str();
    int number = 0;
    EXPECT_TRUE(CsvNextInt(rest, &number));
    EXPECT_EQ(2147483647, number);
    EXPECT_TRUE(CsvNextInt(rest, &number));
    EXPECT_EQ(2, number);
}

}  // namespace
