/*
 * Writes one realm's character slots to the slot file and reads them back. The slots are a global
 * array that the write and read calls work on directly, so the tests fill it, call, and then
 * inspect the file or the array. Realm 1 is tested through slot 0, realm 2 through slot 10 and
 * realm 3 through slots 20 and 29. A separate Python script also decodes the file, so a mistake
 * shared by writer and reader still shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/python_runner.h"
#include "tests/support/settings_folder.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/slots/slot_appearance.h"
#include "ui/pregame/slots/slot_file.h"

namespace {

// A source that cannot be opened gives an empty string, not an error.
std::string ReadSource(const char* name) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/ui/pregame/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The slots outlive a test, so they are cleared both before and after it. Each test has a settings
// folder of its own, made before SetUp and destroyed after TearDown.
struct SlotFile : ::testing::Test {
    void SetUp() override {
        for (CharacterSlotRecord& record : CharacterSlots) record = CharacterSlotRecord{};
    }
    void TearDown() override { SetUp(); }
    SettingsFolder folder;
};

// A character with every field the file keeps set to a value of its own.
CharacterSlotRecord Hero() {
    CharacterSlotRecord r;
    std::strcpy(r.name, "Aldwynnabcdefghijklmnop");  // 23 characters: the file keeps 19
    // Only eight values are set here, but the script reads ten for this row and expects zeros in
    // the last two.
    for (int i = 0; i < 8; ++i) r.statBytes[i] = static_cast<std::uint8_t>(60 + i);
    // The script counts statBytes as row 1, so statRows[2] appears there as stat_row_4.
    for (int i = 0; i < 10; ++i) r.statRows[2][i] = static_cast<std::uint8_t>(i + 1);
    r.classId = 14;
    r.level = 37;
    r.modelValueA = 3;
    r.gender = 1;
    r.model = 0x5A5;
    r.modelValueB = 5;
    r.race = 19;
    // A negative value shows whether the sign survives the file.
    r.value128 = -123456;
    for (int i = 0; i < kWideStats; ++i) r.wideStats[i] = static_cast<std::uint16_t>(1000 + i);
    // Longer than the file keeps: it is cut after 31 characters, at "eastern ma".
    std::strcpy(r.zoneName, "The long road to the eastern marches and beyond");
    std::strcpy(r.secondText, "abcdefg");
    // Both halves of the number are in use: 7, 65543, 131079 and so on. Keeping only the low 16
    // bits would turn each one into 7.
    for (int i = 0; i < 16; ++i) r.wornModels[i] = 0x10000u * static_cast<unsigned>(i) + 7u;
    r.region = 200;
    r.realm = 3;
    r.tutorial = 1;
    // The first group runs from -2 to 2, so its negative values must survive the packing behind
    // the accessors. The second runs from 7 down to 1.
    for (int i = 0; i < kAppearanceA; ++i) SetSlotAppearanceA(r, i, i - 2);
    for (int i = 0; i < kAppearanceB; ++i) SetSlotAppearanceB(r, i, 7 - i);
    r.colours[0] = 8;
    r.colours[2] = 3;
    r.class58 = 1;
    r.flagA = 2;
    r.flagB = 1;
    r.savedModel = 77;
    return r;
}

TEST_F(SlotFile, RealmBlockMatchesAnIndependentReader) {
    CharacterSlots[20] = Hero();
    // Slots 20 and 29 must both be in the block for realm 3, while slot 0 must stay out of it.
    std::strcpy(CharacterSlots[29].name, "Last");
    std::strcpy(CharacterSlots[0].name, "OtherRealm");
    ASSERT_TRUE(WriteCharacterCache(3));
    const std::string file = folder.UserFile(kSlotFileName);
    const CommandOutput out = RunPythonScript(ReadSource("char_bin_reader.py"), "'" + file + "'");
    ASSERT_TRUE(out.Succeeded()) << out.m_kText;
    const std::string& json = out.m_kText;
    EXPECT_NE(json.find("\"name\": \"Aldwynnabcdefghijkl\""), std::string::npos) << json;
    EXPECT_EQ(json.find("OtherRealm"), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"Last\""), std::string::npos);
    EXPECT_NE(json.find("\"stat_row_1\": [60, 61, 62, 63, 64, 65, 66, 67, 0, 0]"), std::string::npos);
    EXPECT_NE(json.find("\"stat_row_4\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]"), std::string::npos);
    // The script has its own names: size is modelValueA, variant is modelValueB and stat1 is
    // value128. Model 1445 is 0x5A5.
    EXPECT_NE(json.find("\"class_id\": 14, \"level\": 37, \"size\": 3, \"gender\": 1, \"model\": 1445, "
                        "\"variant\": 5, \"race\": 19, \"stat1\": -123456"),
              std::string::npos);
    EXPECT_NE(json.find("\"location\": \"The long road to the eastern ma\""), std::string::npos);
    EXPECT_NE(json.find("\"second\": \"abcdefg\""), std::string::npos);
    EXPECT_NE(json.find("\"worn\": [7, 65543, 131079"), std::string::npos);
    // Here custom is flagA and source is flagB. The middle colour was never set and reads 0.
    EXPECT_NE(json.find("\"region\": 200, \"realm\": 3, \"tutorial\": 1, \"a\": [-2, -1, 0, 1, 2], "
                        "\"b\": [7, 6, 5, 4, 3, 2, 1], \"colours\": [8, 0, 3], \"class58\": 1, \"custom\": 2, "
                        "\"source\": 1, \"saved_model\": 77"),
              std::string::npos)
        << json;
}

TEST_F(SlotFile, ReadingBackRestoresTheRealmOnly) {
    const CharacterSlotRecord hero = Hero();
    CharacterSlots[10] = hero;
    ASSERT_TRUE(WriteCharacterCache(2));
    // Clearing first means that whatever slot 10 holds afterwards came from the file. Slot 0 is
    // named after the clearing, to show that reading realm 2 leaves realm 1 alone.
    for (CharacterSlotRecord& record : CharacterSlots) record = CharacterSlotRecord{};
    std::strcpy(CharacterSlots[0].name, "Kept");
    ASSERT_TRUE(ReadCharacterCache(2));
    const CharacterSlotRecord& back = CharacterSlots[10];
    EXPECT_STREQ(back.name, "Aldwynnabcdefghijkl");
    EXPECT_EQ(back.model, hero.model);
    EXPECT_EQ(back.value128, hero.value128);
    EXPECT_EQ(std::memcmp(back.wideStats, hero.wideStats, sizeof hero.wideStats), 0);
    EXPECT_EQ(std::memcmp(back.wornModels, hero.wornModels, sizeof hero.wornModels), 0);
    for (int i = 0; i < kAppearanceA; ++i) EXPECT_EQ(SlotAppearanceA(back, i), SlotAppearanceA(hero, i));
    for (int i = 0; i < kAppearanceB; ++i) EXPECT_EQ(SlotAppearanceB(back, i), SlotAppearanceB(hero, i));
    EXPECT_STREQ(CharacterSlots[0].name, "Kept");
}

// A file of the wrong size is not read; texts without terminators end
// within their fields.
TEST_F(SlotFile, MalformedFilesAreRefusedOrBounded) {
    std::strcpy(CharacterSlots[0].name, "Before");
    // Empty, one byte short and one byte over: each is refused, and the slot keeps its old name.
    for (const int size : {0, kSlotFileSize - 1, kSlotFileSize + 1}) {
        folder.WriteUserFile(kSlotFileName, std::string(static_cast<std::size_t>(size), 'x'));
        EXPECT_FALSE(ReadCharacterCache(1)) << size;
        EXPECT_STREQ(CharacterSlots[0].name, "Before") << size;
    }
    // At the right size the content is accepted as it is, so each text must stop at its own limit
    // without a terminator in the file.
    folder.WriteUserFile(kSlotFileName, std::string(kSlotFileSize, 'x'));
    ASSERT_TRUE(ReadCharacterCache(1));
    EXPECT_EQ(std::strlen(CharacterSlots[0].name), 19u);
    EXPECT_EQ(std::strlen(CharacterSlots[0].zoneName), 31u);
    EXPECT_EQ(std::strlen(CharacterSlots[0].secondText), 7u);
    // Realm numbers just outside 1 to 3 are refused by both calls.
    EXPECT_FALSE(WriteCharacterCache(0));
    EXPECT_FALSE(ReadCharacterCache(4));
}

}  // namespace
