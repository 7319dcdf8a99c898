/*
 * Checks the text lines and colour codes that the delve tooltips show for items, abilities,
 * concentration effects and levels. The helpers Item and Ability build an entry from a few
 * numbers, a Compose function fills a DelveText from it, and Lines turns the result into strings
 * to compare. The layout tests run in a fixture, because the composed lines take words from the
 * name tables. The colour and marker tests work on plain numbers and buffers and need no such
 * setup.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/pregame/text/pregame_texts.h"
#include "ui/windows/tooltips/ability_lines.h"
#include "ui/windows/tooltips/delve_text.h"
#include "ui/windows/tooltips/name_tables.h"

namespace {

class DelveTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables take over localized names while they are being built, so the texts are loaded
        // first.
        LoadLocalizedTexts();
        BuildNameTables();
    }
};

// Lines 1..10 as strings.
std::vector<std::string> Lines(const DelveText& text)
{
    std::vector<std::string> kLines;
    for (int n = 1; n <= kDelveLines; ++n)
        kLines.emplace_back(text.Line(n));
    return kLines;
}

// Builds an item named "Thing" from raw field values. The meaning of b and e depends on the type:
// for a weapon they give speed and damage per second, for armour absorption and factor. Condition,
// durability, quality and bonus keep their defaults.
DelveItem Item(int type, int damage, int b, int e, int level, int flags, int weight)
{
    DelveItem kItem;
    // The type sits in the low six bits and the damage kind above them, so type 2 with damage 1
    // gives 2 | 64 = 66. A type must stay below 64 or it would spill into the damage kind.
    kItem.typeByte = type | (damage << 6);
    kItem.b = b;
    kItem.e = e;
    kItem.level = level;
    kItem.flags = flags;
    kItem.weight = weight;
    std::snprintf(kItem.name, sizeof kItem.name, "Thing");
    return kItem;
}

TEST(ItemConColour, PlayerLevelFifty)
{
    // The rows hold the edges of each band for a level 50 player: code -1 covers item levels 33 to
    // 38, 0 covers 39 to 44, 1 covers 45 to 51, 2 covers 52 to 57 and 3 covers 58 to 63. Below and
    // above lie -2 and 4.
    const struct {
        int itemLevel, code;
    } kCases[] = {{0, -2},  {32, -2}, {33, -1}, {38, -1}, {39, 0}, {44, 0},  {45, 1},
                  {51, 1},  {52, 2},  {57, 2},  {58, 3},  {63, 3}, {64, 4},  {200, 4}};
    for (const auto& kCase : kCases)
        EXPECT_EQ(ItemConColour(kCase.itemLevel, 50), kCase.code) << kCase.itemLevel;
}

TEST(ItemConColour, RowsAtTheEnds)
{
    EXPECT_EQ(ItemConColour(-3, 0), -2);
    EXPECT_EQ(ItemConColour(-2, 0), -1);
    EXPECT_EQ(ItemConColour(0, 0), 1);
    EXPECT_EQ(ItemConColour(1, 0), 1);
    EXPECT_EQ(ItemConColour(2, 0), 2);
    EXPECT_EQ(ItemConColour(4, 0), 4);
    // A player level past the end uses the last row, so item level 64 gets the code 4 it also has
    // at level 50. A negative player level falls back to the first row in the same way.
    EXPECT_EQ(ItemConColour(64, 99), 4);
    EXPECT_EQ(ItemConColour(32, -5), 4);
}

TEST(AppendConMarker, CodesAndBounds)
{
    // Code 1 adds no marker, and neither do codes outside -2 to 4.
    const struct {
        int code;
        const char* want;
    } kCases[] = {{-2, "Sword---"}, {-1, "Sword--"}, {0, "Sword-"}, {1, "Sword"},
                  {2, "Sword+"},    {3, "Sword++"},  {4, "Sword+++"}, {10, "Sword"}, {-3, "Sword"}};
    for (const auto& kCase : kCases) {
        char acName[kDelveLineSize] = "Sword";
        AppendConMarker(acName, kCase.code);
        EXPECT_STREQ(acName, kCase.want) << kCase.code;
    }
    char acFull[kDelveLineSize];
    std::memset(acFull, 'a', sizeof acFull - 1);
    // The buffer is now full up to its terminator. The marker for code 4 has no room left, and the
    // length must not grow.
    acFull[kDelveLineSize - 1] = '\0';
    AppendConMarker(acFull, 4);
    EXPECT_EQ(std::strlen(acFull), size_t(kDelveLineSize - 1));
}

TEST_F(DelveTextTest, ItemLayouts)
{
    using L = std::vector<std::string>;
    const struct {
        const char* what;
        // In the first row b 37 reads as speed 3.7, e 165 as 16.5 damage per second and weight 35
        // as 3.5 lbs. The longbow's b is 45 + 128 and still shows 4.5, so the top bit is not part
        // of the speed. For thrown weapons the low four bits of b are the count: 0x35 gives 5.
        // Flags 0x80 mean the left hand, but 0xC0 shows only the two-handed text.
        DelveItem item;
        int playerLevel;
        // The code that ItemConColour gives for the item at this player level; it also decides the
        // marker behind the name. Level 30 at 50 gives -2 and "Thing---".
        int colour;
        // Ammunition splits b into two-bit fields: 0x16 holds 2, 1 and 1 from the low end, shown
        // as Heavy, Medium and Normal. A garden object takes its width from the low four bits of b
        // and its height from those of the flags, so 0x23 and 0x15 give 3 and 5. Type 0 counts
        // with b as the high part: 2 * 256 + 3 = 515.
        L lines;
    } kCases[] = {
        {"level 45 weapon at 50", Item(2, 1, 37, 165, 45, 0, 35), 50, 1,
         {"Thing", "Crushing Weapon", "Crush Damage", "Dps: 16.5  Spd: 3.7", "Weight: 3.5 lbs", "", "", "", "", ""}},
        {"level 30 staff", Item(8, 1, 30, 100, 30, 0, 40), 50, -2,
         {"Thing---", "Staff Weapon", "Crush Damage", "Dps: 10.0  Spd: 3.0", "Weight: 4.0 lbs", "", "", "", "", ""}},
        {"longbow has no damage line", Item(9, 3, 45 + 128, 150, 50, 0x80, 30), 50, 1,
         {"Thing", "Longbow Weapon", "", "Dps: 15.0  Spd: 4.5", "Weight: 3.0 lbs", "", "", "Usable in Left Hand", "",
          ""}},
        {"thrown shows the count", Item(16, 3, 0x35, 55, 50, 0, 1), 50, 1,
         {"Thing", "Thrown Weapon", "Thrust Damage", "Dps: 5.5  Num: 5", "Weight: 0.1 lbs", "", "", "", "", ""}},
        {"left hand and two-handed", Item(6, 2, 50, 200, 50, 0xC0, 100), 50, 1,
         {"Thing", "2-Handed Weapon", "Slash Damage", "Dps: 20.0  Spd: 5.0", "Weight: 10.0 lbs", "", "", "Two-Handed", "",
          ""}},
        {"weapon type 30 has no name", Item(30, 0, 0, 0, 50, 0, 0), 50, 1,
         {"Thing", " Weapon", "Elemental Damage", "Dps: 0.0  Spd: 0.0", "Weight: 0.0 lbs", "", "", "", "", ""}},
        {"armour", Item(31, 0, 10, 75, 50, 0, 120), 50, 1,
         {"Thing", "Generic Armor", "Factor: 75", "Absorb: 10%", "Weight: 12.0 lbs", "", "", "", "", ""}},
        {"magical item", Item(41, 0, 0, 0, 52, 0, 5), 50, 2,
         {"Thing+", "Magical Item", "Level 52 Item", "", "Weight: 0.5 lbs", "", "", "", "", ""}},
        {"shield", Item(42, 0, 0, 2, 50, 0, 60), 50, 1,
         {"Thing", "Medium Shield", "", "", "Weight: 6.0 lbs", "Level: 50", "", "", "", ""}},
        {"shield size outside the table", Item(42, 0, 0, 10, 50, 0, 60), 50, 1,
         {"Thing", "", "", "", "Weight: 6.0 lbs", "Level: 50", "", "", "", ""}},
        {"one bolt is singular", Item(44, 2, 0xFF, 1, 50, 0, 1), 50, 1,
         {"Thing", "1 Bolt", "Slash Damage", "Weight: 0.1 lbs", "Damage: X-Heavy", "Range: X-Long",
          "Accuracy: Enhanced", "", "", ""}},
        {"arrows", Item(43, 3, 0x16, 20, 50, 0, 10), 50, 1,
         {"Thing", "20 Arrows", "Thrust Damage", "Weight: 1.0 lbs", "Damage: Heavy", "Range: Medium",
          "Accuracy: Normal", "", "", ""}},
        {"instrument", Item(45, 0, 0, 3, 50, 0, 20), 50, 1,
         {"Thing", "Flute Instrument", "", "", "Weight: 2.0 lbs", "", "", "", "", ""}},
        {"poison", Item(46, 0, 0, 5, 50, 0, 1), 50, 1,
         {"Thing", "Poison", "5 count", "Level 50", "Weight: 0.1 lbs", "", "", "", "", ""}},
        {"garden object", Item(49, 0, 0x23, 0, 50, 0x15, 9), 50, 1,
         {"Thing", "Garden object", "Width 3", "Height 5", "Weight: 0.9 lbs", "", "", "", "", ""}},
        {"plain type 55", Item(55, 0, 0, 0, 50, 0, 9), 50, 1,
         {"Thing", "", "", "", "Weight: 0.9 lbs", "", "", "", "", ""}},
        {"type 0 counts with b", Item(0, 0, 2, 3, 50, 0, 0), 50, 1,
         {"Thing", "515 count", "", "", "Weight: 0.0 lbs", "", "", "", "", ""}},
    };
    for (const auto& kCase : kCases) {
        // A fresh text for each row, so that a line left over from the previous item cannot hide a
        // missing one.
        DelveText kText;
        ComposeItemDelve(kText, kCase.item, kCase.playerLevel);
        EXPECT_EQ(kText.colour, kCase.colour) << kCase.what;
        EXPECT_EQ(Lines(kText), kCase.lines) << kCase.what;
    }
}

TEST_F(DelveTextTest, TenthsShowEveryValueOfTheirField)
{
    // A weapon's damage per second and every item's weight are tenths.
    const struct {
        // The same number goes into damage per second and weight. -1 needs its sign kept although
        // its whole part is 0, and INT_MIN has no positive counterpart in an int, so simply
        // negating it would overflow.
        int tenths;
        const char* number;
    } kCases[] = {
        {INT_MIN, "-214748364.8"}, {INT_MIN + 1, "-214748364.7"}, {-15, "-1.5"}, {-1, "-0.1"}, {0, "0.0"},
        {1, "0.1"},                {15, "1.5"},                   {INT_MAX, "214748364.7"},
    };
    for (const auto& kCase : kCases) {
        DelveText kText;
        ComposeItemDelve(kText, Item(2, 1, 37, kCase.tenths, 45, 0, kCase.tenths), 50);
        EXPECT_EQ(std::string(kText.Line(4)), std::string("Dps: ") + kCase.number + "  Spd: 3.7") << kCase.tenths;
        EXPECT_EQ(std::string(kText.Line(5)), std::string("Weight: ") + kCase.number + " lbs") << kCase.tenths;
        DelveText kThrown;
        // Thrown weapons end the line with a count instead of a speed, so their damage per second
        // is checked separately.
        ComposeItemDelve(kThrown, Item(16, 3, 0x35, kCase.tenths, 50, 0, 1), 50);
        EXPECT_EQ(std::string(kThrown.Line(4)), std::string("Dps: ") + kCase.number + "  Num: 5") << kCase.tenths;
    }
}

TEST_F(DelveTextTest, ConditionLinesOnlyWithACondition)
{
    DelveItem kItem = Item(34, 0, 27, 100, 50, 0, 200);
    DelveText kBare;
    ComposeItemDelve(kBare, kItem, 50);
    // The condition was left at its default here, and then the line stays empty instead of showing
    // zeros.
    EXPECT_STREQ(kBare.Line(6), "");
    kItem.condition = 95;
    kItem.durability = 80;
    kItem.quality = 99;
    kItem.bonus = 35;
    DelveText kText;
    ComposeItemDelve(kText, kItem, 50);
    EXPECT_STREQ(kText.Line(6), "Con: 95%  Dur: 80%");
    EXPECT_STREQ(kText.Line(7), "Qua: 99%  Bon: 35%");
}

// Builds a list entry named "Skill". The tests read the opening for kind 2, a combat style, and
// use the requirement as an index into the song requirements for kind 4.
ListedAbility Ability(int kind, int level, int opening, int requirement)
{
    ListedAbility kEntry;
    std::snprintf(kEntry.name, sizeof kEntry.name, "Skill");
    kEntry.kind = kind;
    kEntry.level = level;
    kEntry.opening = opening;
    kEntry.requirement = requirement;
    return kEntry;
}

TEST_F(DelveTextTest, AbilityLayouts)
{
    using L = std::vector<std::string>;
    const struct {
        const char* what;
        // Openings from 100 name a defender's action and those from 200 a position, so 103 is
        // entry 3 of the first table and 203 entry 3 of the second. 150 belongs to neither and
        // leaves the line empty, as does song requirement 20.
        ListedAbility ability;
        // The layout chooses the word for a kind: kind 5 is a realm ability in one and a magical
        // ability in the other.
        const AbilityLayout* layout;
        L lines;
    } kCases[] = {
        {"plain ability", Ability(1, 3, 0, 0), &kDelveAbilityLayout, {"Skill", "3rd Level", "Ability", "", ""}},
        {"opening 0 names None", Ability(2, 0, 0, 0), &kDelveAbilityLayout,
         {"Skill", "", "Combat Style", "", "Opening: None"}},
        {"defender opening", Ability(2, 12, 103, 0), &kDelveAbilityLayout,
         {"Skill", "12th Level", "Combat Style", "", "Opening: You Parry"}},
        {"positional 203", Ability(2, 1, 203, 0), &kDelveAbilityLayout,
         {"Skill", "1st Level", "Combat Style", "", "Positional: Side"}},
        {"opening outside the ranges", Ability(2, 1, 150, 0), &kDelveAbilityLayout,
         {"Skill", "1st Level", "Combat Style", "", ""}},
        {"song", Ability(4, 2, 0, 5), &kDelveAbilityLayout, {"Skill", "2nd Level", "Song", "", "Lute, Horn"}},
        {"song requirement outside", Ability(4, 2, 0, 20), &kDelveAbilityLayout, {"Skill", "2nd Level", "Song", "", ""}},
        {"realm ability", Ability(5, 0, 0, 0), &kDelveAbilityLayout, {"Skill", "", "Realm Ability", "", ""}},
        {"spell kind 5 is magical", Ability(5, 0, 0, 0), &kDelveSpellLayout, {"Skill", "", "Magical Ability", "", ""}},
        {"kind 6 has no word", Ability(6, 0, 0, 0), &kDelveAbilityLayout, {"Skill", "", "", "", ""}},
    };
    for (const auto& kCase : kCases) {
        DelveText kText;
        ComposeAbilityLines(kText, kCase.ability, *kCase.layout, nullptr);
        L kGot = Lines(kText);
        kGot.resize(5);
        EXPECT_EQ(kGot, kCase.lines) << kCase.what;
    }
}

TEST_F(DelveTextTest, StyleRequirements)
{
    DelveText kAbility;
    ComposeAbilityLines(kAbility, Ability(2, 5, 2, 103), kDelveAbilityLayout, "Taunt");
    EXPECT_STREQ(kAbility.Line(6), "Previous Style Req.");
    EXPECT_STREQ(kAbility.Line(7), "Taunt");
    DelveText kLow;
    // Under the ability layout a requirement of 100 does not yet name a previous style, while 103
    // above does.
    ComposeAbilityLines(kLow, Ability(2, 5, 2, 100), kDelveAbilityLayout, "Taunt");
    EXPECT_STREQ(kLow.Line(6), "");
    DelveText kSpell;
    // The spell layout shows the heading already for requirement 7, but leaves out the style name
    // even though one is passed.
    ComposeAbilityLines(kSpell, Ability(2, 5, 2, 7), kDelveSpellLayout, "Taunt");
    EXPECT_STREQ(kSpell.Line(6), "Previous Style Req.");
    EXPECT_STREQ(kSpell.Line(7), "");
}

TEST_F(DelveTextTest, ConcentrationAndLevel)
{
    DelveText kConc;
    ComposeConcentrationDelve(kConc, "Shield", 4, "Brena");
    EXPECT_EQ(Lines(kConc), (std::vector<std::string>{"Shield", "", "", "", "4 Conc. Pts", "Target: Brena", "", "", "", ""}));
    DelveText kLevel;
    ComposeLevelDelve(kLevel, 22, "Slash");
    EXPECT_STREQ(kLevel.Line(2), "22nd Level");
    EXPECT_EQ(kLevel.colour, kNoConColour);
}

TEST_F(DelveTextTest, HugeCountsAreHeldToTheIntRange)
{
    DelveText kText;
    // The count is b * 256 + e, which is far beyond an int here. It must be held at the largest
    // value instead of wrapping round, and at the smallest one for the negative b below.
    ComposeItemDelve(kText, Item(62, 0, 0x7FFFFFFF, 0x7FFFFFFF, 50, 0, 0), 50);
    EXPECT_STREQ(kText.Line(2), "2147483647 count");
    DelveText kLow;
    ComposeItemDelve(kLow, Item(63, 0, -0x7FFFFFFF, 0, 50, 0, 0), 50);
    EXPECT_STREQ(kLow.Line(2), "-2147483648 count");
}

TEST(DelveText, LinesAreBounded)
{
    DelveText kText;
    const std::string kLong(300, 'y');
    kText.Set(1, "%s", kLong.c_str());
    // Lines are numbered 1 to 10. Writing to 0 or 11 is ignored, and reading them gives an empty
    // string, not null.
    kText.Set(0, "%s", "never");
    kText.Set(11, "%s", "never");
    EXPECT_EQ(std::strlen(kText.Line(1)), size_t(kDelveLineSize - 1));
    EXPECT_STREQ(kText.Line(0), "");
    EXPECT_STREQ(kText.Line(11), "");
}

}  // namespace
