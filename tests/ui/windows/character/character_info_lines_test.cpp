/*
 * Tests the path from a raw player record to the texts of the character window.
 * ReadCharacterSheetTexts copies fields at fixed offsets into a CharacterSheetTexts; from that,
 * BuildCharacterInfoLines makes the lines of the info list and UpdateNamePlateTexts the shorter
 * name plate. BuildCharacterSheet runs on a whole record and keeps its result in the shared
 * Sheet(), so the last test resets that first. The earlier tests fill the texts by hand and need
 * no record.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/windows/support/recorded_window_calls.h"
#include "ui/windows/character/character_info_lines.h"

namespace {

// The array size is deduced from the field, so a text that is too long is cut to fit and still
// ends in a zero.
template <std::size_t N>
void Put(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// Also checks on each line that first is 0 and second is -1, so the tests below need to compare
// only the texts.
std::vector<std::string> Lines(const CharacterSheetTexts& sheet) {
    CharacterInfoList list;
    BuildCharacterInfoLines(sheet, list);
    std::vector<std::string> lines;
    for (int i = 0; i < list.count; ++i) {
        EXPECT_EQ(list.lines[i].first, 0);
        EXPECT_EQ(list.lines[i].second, -1);
        lines.emplace_back(list.lines[i].text);
    }
    return lines;
}

// Fills the five fields whose lines appear in any case. The champion title is printed even as
// "None", a word that drops an optional line.
CharacterSheetTexts FixedOnly() {
    CharacterSheetTexts sheet;
    Put(sheet.race, "Troll");
    Put(sheet.baseClass, "Fighter");
    Put(sheet.className, "Warrior");
    Put(sheet.classRank, "Veteran");
    Put(sheet.championTitle, "None");
    return sheet;
}

// The two spellings show that "none" is recognised in upper and lower case alike.
TEST(CharacterInfoLines, WithoutOptionalValuesOnlyTheFixedLines) {
    CharacterSheetTexts sheet = FixedOnly();
    Put(sheet.guild, "none");
    Put(sheet.order, "NONE");
    const std::vector<std::string> expected = {"Race: Troll", "Base Class: Fighter", "Class: Warrior",
                                               "Class Rank: Veteran", "Champion Title: None"};
    EXPECT_EQ(Lines(sheet), expected);
}

// The optional lines come first, and the five fixed ones close the list.
TEST(CharacterInfoLines, EveryOptionalLineInOrder) {
    CharacterSheetTexts sheet = FixedOnly();
    Put(sheet.profession, "Smith");
    Put(sheet.order, "Light");
    Put(sheet.craftTitle, "Master");
    Put(sheet.guild, "Keepers");
    Put(sheet.guildRank, "Officer");
    Put(sheet.realmTitle, "Guardian");
    Put(sheet.title, "the Bold");
    // The value holds rank and level in one number: 123 / 10 + 1 is rank 13 and 123 % 10 is level
    // 3.
    sheet.realmValue = 123;
    sheet.realmSkillPoints = 7;
    sheet.bountyPoints = 55;
    Put(sheet.masterLevelName, "Battlemaster");
    // The line shows one less than the stored level, so 4 is printed as 3.
    sheet.masterLevel = 4;
    sheet.houseLot = 12;
    const std::vector<std::string> lines = Lines(sheet);
    const std::vector<std::string> expected = {
        "Prof: Smith",   "Order: Light",       "Craft Title: Master",     "Guild: Keepers",    "Guild Rank: Officer",
        "Realm Title: Guardian", "Title: the Bold", "Realm Rank: 13 L3", "Realm Skill Points: 7", "Bounty Points: 55",
        "ML: Battlemaster 3", "House Lot: 12", "Race: Troll", "Base Class: Fighter", "Class: Warrior",
        "Class Rank: Veteran", "Champion Title: None"};
    EXPECT_EQ(lines, expected);
}

// Levels 0 and 1 print the name without a number, and 2 is printed as 1. A name of "None" leaves
// out the whole line, even with level 5.
TEST(CharacterInfoLines, MasterLevelForms) {
    const struct {
        const char* name;
        int level;
        const char* line;  // null: no master-level line
    } cases[] = {{"Sojourner", 1, "ML: Sojourner"}, {"Sojourner", 0, "ML: Sojourner"},
                 {"Sojourner", 2, "ML: Sojourner 1"}, {"None", 5, nullptr}, {"", 5, nullptr}};
    for (const auto& c : cases) {
        CharacterSheetTexts sheet = FixedOnly();
        Put(sheet.masterLevelName, c.name);
        sheet.masterLevel = c.level;
        const std::vector<std::string> lines = Lines(sheet);
        if (c.line == nullptr) {
            EXPECT_EQ(lines.size(), 5u) << c.name;
        } else {
            ASSERT_EQ(lines.size(), 6u);
            // The master-level line is the only optional one here, so it stands ahead of the five
            // fixed lines.
            EXPECT_EQ(lines[0], c.line);
        }
    }
}

// Both fields are filled to the last byte with no ending zero, so the builder has to stop at the
// field's size. The finished line must also leave room for its own ending zero.
TEST(CharacterInfoLines, UnterminatedServiceTextsAreCut) {
    CharacterSheetTexts sheet = FixedOnly();
    std::memset(sheet.guild, 'g', sizeof sheet.guild);
    std::memset(sheet.race, 'r', sizeof sheet.race);
    const std::vector<std::string> lines = Lines(sheet);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 7), "Guild: ");
    EXPECT_LT(lines[0].size(), static_cast<std::size_t>(kCharacterInfoTextSize));
}

// The return value tells whether any shown text changed, which is why the second call with the
// same sheet gives false. A title of "None" is left blank, and the realm title needs rank 12: 109
// gives 109 / 10 + 1 = 11, and 110 gives 12.
TEST(CharacterInfoLines, NamePlateTexts) {
    CharacterSheetTexts sheet = FixedOnly();
    Put(sheet.guild, "Keepers");
    Put(sheet.title, "None");
    Put(sheet.realmTitle, "Guardian");
    sheet.realmValue = 109;  // rank 11
    NamePlateTexts shown;
    EXPECT_TRUE(UpdateNamePlateTexts(sheet, shown));
    EXPECT_STREQ(shown.guild, "Keepers");
    EXPECT_STREQ(shown.title, "");
    EXPECT_STREQ(shown.realmTitle, "") << "below rank 12";
    EXPECT_FALSE(UpdateNamePlateTexts(sheet, shown)) << "nothing changed";
    sheet.realmValue = 110;  // rank 12
    Put(sheet.title, "an exceedingly long title for a name plate");
    EXPECT_TRUE(UpdateNamePlateTexts(sheet, shown));
    EXPECT_STREQ(shown.realmTitle, "Guardian");
    // The title has 42 characters and is cut to 31.
    EXPECT_EQ(std::strlen(shown.title), 31u);
}

}  // namespace

#include "ui/windows/character/character_sheet.h"

namespace {

// Copies no ending zero; the text ends because the record around it is zero-filled.
void PutRecordText(std::vector<std::uint8_t>& record, int offset, const char* text) {
    std::memcpy(record.data() + offset, text, std::strlen(text));
}

// Copies the bytes in the machine's own order, without writing an integer through a byte pointer.
void PutRecordInt(std::vector<std::uint8_t>& record, int offset, std::int32_t value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// The offsets are the record's layout as the reader expects it, so moving a field there means
// moving it here.
TEST(CharacterSheetRecord, TextsAndNumbersOfThePlayerRecord) {
    // The vector starts zero-filled, so fields that are not set read as empty or 0.
    std::vector<std::uint8_t> record(kPlayerRecordSize);
    PutRecordText(record, 256, "Smith");
    PutRecordText(record, 320, "Troll");
    PutRecordText(record, 448, "Keepers");
    PutRecordText(record, 656, "Sojourner");
    PutRecordInt(record, 652, 3);
    // Rank and level are stored apart and joined by the reader: (13 - 1) * 10 + 4 = 124. RealmRank
    // and RealmRankLevel take the number apart again.
    PutRecordInt(record, 788, 13);
    PutRecordInt(record, 792, 4);
    PutRecordInt(record, 1060, 77);
    std::memset(record.data() + 576, 't', 64);  // a title filling its field
    const CharacterSheetTexts texts = ReadCharacterSheetTexts(record.data());
    EXPECT_STREQ(texts.profession, "Smith");
    EXPECT_STREQ(texts.race, "Troll");
    EXPECT_STREQ(texts.guild, "Keepers");
    EXPECT_STREQ(texts.masterLevelName, "Sojourner");
    EXPECT_EQ(texts.masterLevel, 3);
    EXPECT_EQ(texts.realmValue, 124);
    EXPECT_EQ(RealmRank(texts.realmValue), 13);
    EXPECT_EQ(RealmRankLevel(texts.realmValue), 4);
    EXPECT_EQ(texts.houseLot, 77);
    // The last character of a full field gives way to the ending zero.
    EXPECT_EQ(std::strlen(texts.title), static_cast<std::size_t>(kSheetTextSize - 1));
    // Level 4 is still in the record, yet the value must come out as 0 when the rank is missing.
    PutRecordInt(record, 788, 0);
    EXPECT_EQ(ReadCharacterSheetTexts(record.data()).realmValue, 0) << "no rank reads as rank 1";

    // The sheet is shared across the program. Cleared here, it makes the first build count as a
    // change and the second, with the same record, as none.
    Sheet() = CharacterSheet{};
    EXPECT_TRUE(BuildCharacterSheet(record.data()));
    EXPECT_STREQ(Sheet().namePlate.guild, "Keepers");
    EXPECT_FALSE(BuildCharacterSheet(record.data())) << "the same record changes no name plate";
    EXPECT_FALSE(BuildCharacterSheet(nullptr));
    // The counter is shared too, so only the increase by one is checked.
    const int before = RecordedCharacterWindowCalls().infoRefreshes;
    RefreshCharacterInfo();
    EXPECT_EQ(RecordedCharacterWindowCalls().infoRefreshes, before + 1);
}

}  // namespace
