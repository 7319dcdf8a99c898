#include "util/csv/csv_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every field CsvNextField takes off the row, in order.
std::vector<std::string> Fields(const char* text) {
    char row[128];
    std::strcpy(row, text);
    std::vector<std::string> fields;
    char field[128];
    while (CsvNextField(row, field, sizeof(field)))
        fields.emplace_back(field);
    EXPECT_STREQ("", field);
    return fields;
}

TEST(CsvFieldsTest, CutsFieldsByTheRowRules) {
    struct Case {
        const char* row;
        std::vector<std::string> fields;
    } cases[] = {
        {"12,,abc", {"12", "", "abc"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"x\"ab\"y,z", {"ab", "y", "z"}},
        {" a , b ", {" a ", " b "}},
        {"a,b\nc,d", {"a", "b"}},
        {"a,", {"a"}},
        {",", {""}},
        {"", {}},
        {"\"\",x", {"", "x"}},
        {"\"q\"\"r\"", {"q", "r"}},
        {"a\r", {"a\r"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fields, Fields(c.row)) << c.row;
}

TEST(CsvFieldsTest, UnterminatedQuoteLeavesTheRow) {
    char row[] = "ab\"cd,e";
    char field[16] = "junk";
    EXPECT_FALSE(CsvNextField(row, field, sizeof(field)));
    EXPECT_STREQ("", field);
    EXPECT_STREQ("ab\"cd,e", row);
    EXPECT_FALSE(CsvNextField(nullptr, field, sizeof(field)));
}

TEST(CsvFieldsTest, LongFieldIsCutButTakenWhole) {
    char row[] = "abcdefgh,next";
    char field[4];
    EXPECT_TRUE(CsvNextField(row, field, sizeof(field)));
    EXPECT_STREQ("abc", field);
    EXPECT_STREQ("next", row);
}

TEST(CsvFieldsTest, TypedCuttersConvertOrLeaveTheOutput) {
    char row[] = " 42,3.9,-7x,70000,,abc";
    int number = -1;
    float real = -1.0f;
    std::int16_t small = -1;
    EXPECT_TRUE(CsvNextInt(row, &number));
    EXPECT_EQ(42, number);
    EXPECT_TRUE(CsvNextFloat(row, &real));
    EXPECT_FLOAT_EQ(3.9f, real);
    EXPECT_TRUE(CsvNextInt(row, &number));
    EXPECT_EQ(-7, number);
    EXPECT_TRUE(CsvNextShort(row, &small));
    EXPECT_EQ(static_cast<std::int16_t>(70000), small);
    EXPECT_TRUE(CsvNextInt(row, &number));
    EXPECT_EQ(0, number);
    EXPECT_TRUE(CsvNextInt(row, &number));
    EXPECT_EQ(0, number);
    number = 5;
    real = 5.0f;
    small = 5;
    EXPECT_FALSE(CsvNextInt(row, &number));
    EXPECT_FALSE(CsvNextFloat(row, &real));
    EXPECT_FALSE(CsvNextShort(row, &small));
    EXPECT_EQ(5, number);
    EXPECT_FLOAT_EQ(5.0f, real);
    EXPECT_EQ(5, small);
}

TEST(CsvFieldsTest, NumericFieldsLongerThan255AreCut) {
    std::string text = std::string(300, '1') + ",2";
    std::vector<char> row(text.begin(), text.end());
    row.push_back('\0');
    int number = 0;
    EXPECT_TRUE(CsvNextInt(row.data(), &number));
    EXPECT_EQ(2147483647, number);
    EXPECT_TRUE(CsvNextInt(row.data(), &number));
    EXPECT_EQ(2, number);
}

}  // namespace
