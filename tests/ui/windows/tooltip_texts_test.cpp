/*
 * Checks the text side of tooltips: reading id and text rows from a CSV, composing the attribute,
 * resist, free level and champion texts of the character sheet, and building the coloured slot
 * tooltip. The sheet tests fill a TooltipSheet and compare the whole marked-up string, put
 * together from the four colour constants. Extreme field values are used to show that the sums
 * behind the texts are made in more than 32 bits. The slot tooltip test installs its own sources
 * and has to clear them at its end, since no fixture does it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "ui/pregame/text/pregame_texts.h"
#include "ui/windows/tooltips/name_tables.h"
#include "ui/windows/tooltips/sheet_tooltips.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "ui/windows/tooltips/slot_tooltip.h"
#include "ui/windows/tooltips/tooltip_texts.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

TooltipTextMap Read(const std::string& kFile)
{
    MemoryStream kStream;
    // The length is passed explicitly, so zero bytes inside the file text reach the reader instead
    // of ending it.
    kStream.InitCopy(reinterpret_cast<const std::uint8_t*>(kFile.data()), static_cast<std::int32_t>(kFile.size()));
    CsvReader kReader(kStream, 2);
    TooltipTextMap kTexts;
    ReadTooltipTexts(kReader, kTexts);
    return kTexts;
}

TEST(TooltipTexts, RowsOfTheFile)
{
    const TooltipTextMap kTexts = Read(
        "id,name,text\n"
        "header two\n"
        "5,a,First line\\nSecond line\n"
        "0,zero,ignored\n"
        "6,empty,\n"
        "7\n"
        "x,letters,id of letters is 0\n"
        "5,again,replaced\n"
        "-3,neg,negative kept\n"
        "9,b,\"quoted, with comma\"\n");
    // Three ids remain: 5, -3 and 9. The rows with id 0, with an empty text, with no text field
    // and with letters for an id (read as 0) are dropped, and the second row for 5 replaces the
    // first.
    EXPECT_EQ(kTexts.size(), 3u);
    EXPECT_EQ(kTexts.at(5), "replaced");
    EXPECT_EQ(kTexts.at(-3), "negative kept");
    EXPECT_EQ(kTexts.count(6), 0u);
    EXPECT_EQ(kTexts.count(7), 0u);
    EXPECT_TRUE(kTexts.count(9));
}

TEST(TooltipTexts, LongTextsAreCutAndEmptyFilesGiveNothing)
{
    const TooltipTextMap kLong = Read("h\nh\n12,n," + std::string(3000, 'z') + "\n");
    ASSERT_EQ(kLong.count(12), 1u);
    // 3000 characters go in and at most 1023 may come out, one less than a buffer of 1024 with its
    // terminator.
    EXPECT_LE(kLong.at(12).size(), 1023u);
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Read("only\nheaders\n").empty());
    // The explicit 12 is needed because the text starts with zero bytes and would otherwise be
    // empty. It counts the eleven written characters and the literal's own terminator.
    EXPECT_TRUE(Read(std::string("\0\0\0,\n\n,,,,\n", 12)).empty());
}

// Fills one attribute and leaves the rest at their defaults. The index is not checked here, so it
// must lie within the sheet's array.
TooltipSheet OneAttribute(int index, const AttributeValues& values)
{
    TooltipSheet kSheet;
    kSheet.attributes[index] = values;
    return kSheet;
}

// Colour marks of the expected texts: white for plain values, grey for labels, green for gains and
// red for losses. A mark holds until the next one, so each value and label brings its own.
const std::string W = "{{!color=255,255,255,255}}";
const std::string G = "{{!color=200,200,200,255}}";
const std::string Gr = "{{!color=0,255,0,255}}";
const std::string R = "{{!color=245,0,0,255}}";

TEST(SheetTooltips, Attributes)
{
    // The values run total, buff, realm ability, item bonus, item cap, vampiir. The base is the
    // total less everything else, with the item bonus counted only up to its cap: 100 - 25 = 75
    // for a bonus of 30 capped at 25, and 120 - 10 - 6 - 20 - 4 = 80 for the last row. A debuff
    // raises the base: 50 + 5 = 55.
    const struct {
        const char* what;
        TooltipSheet sheet;
        int attribute;
        std::string want;
    } kCases[] = {
        {"debuffed", OneAttribute(0, {50, -5, 0, 0, 0, 0}), 0,
         "50 " + G + "Strength Total\n" + W + "55 " + G + "Base\n" + R + "-5 " + G + "Buffs/Debuffs"},
        {"over cap", OneAttribute(1, {100, 0, 0, 30, 25, 0}), 1,
         "100 " + G + "Dexterity Total\n" + W + "75 " + G + "Base\n" + Gr + "+25" + G + "/" + W + "25 " + G +
             "Item Bonus (" + W + "5 " + G + "over cap)"},
        {"every bonus", OneAttribute(3, {120, 10, 6, 20, 50, 4}), 3,
         "120 " + G + "Quickness Total\n" + W + "80 " + G + "Base\n" + Gr + "+20" + G + "/" + W + "50 " + G +
             "Item Bonus\n" + Gr + "+6 " + G + "Realm Ability Bonus\n" + Gr + "+10 " + G + "Buffs/Debuffs\n" + Gr +
             "+4 " + G + "Vampiir Bonus"},
    };
    for (const auto& kCase : kCases)
        EXPECT_EQ(AttributeTooltip(kCase.sheet, kCase.attribute), kCase.want) << kCase.what;
    // Attribute 8 is past the last one and gives an empty text.
    EXPECT_EQ(AttributeTooltip(TooltipSheet{}, 8), "");
}

TEST(SheetTooltips, ConstitutionLoss)
{
    TooltipSheet kSheet = OneAttribute(2, {60, 0, 0, 0, 0, 0});
    // The loss has already been taken from the total, so the base adds it back: 60 + 3 = 63.
    kSheet.constitutionLoss = 3;
    EXPECT_EQ(AttributeTooltip(kSheet, 2),
              "60 " + G + "Constitution Total\n" + W + "63 " + G + "Base\n" + R + "-3 " + G + "Con Loss");
}

TEST(SheetTooltips, Resists)
{
    TooltipSheet kSheet;
    // The values run first total, second total, buff, item bonus, item cap. The base comes from
    // the first total: -10 + 12 - 2 = 0, where the bonus of 4 counts as its cap of 2 and the other
    // 2 are shown as over cap.
    kSheet.resists[3] = {-10, 5, -12, 4, 2};
    EXPECT_EQ(ResistTooltip(kSheet, 3), "-10% / +5% " + G + "Heat Total\n" + W + "0% " + G + "Base\n" + Gr + "+2%" +
                                            G + " / " + W + "2% " + G + "Item Bonus (" + W + "2% " + G +
                                            "over cap)\n" + R + "-12% " + G + "Buffs/Debuffs");
    kSheet.resists[0] = {0, 0, 0, 0, 0};
    // Zero buffs and bonuses drop their lines, but the total and base lines stay.
    EXPECT_EQ(ResistTooltip(kSheet, 0), "0% / 0% " + G + "Crush Total\n" + W + "0% " + G + "Base");
    EXPECT_EQ(ResistTooltip(kSheet, 9), "");
}

// The boundary values of a sheet field.
constexpr int kBoundaries[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX};

// Takes a long long so that expected values beyond the int range, such as the negation of INT_MIN,
// can be written.
std::string Number(long long value) { return std::to_string(value); }

TEST(SheetTooltips, AttributesShowEveryValueOfTheirFields)
{
    for (const int v : kBoundaries) {
        EXPECT_EQ(AttributeTooltip(OneAttribute(0, {v, 0, 0, 0, 0, 0}), 0),
                  Number(v) + " " + G + "Strength Total\n" + W + Number(v) + " " + G + "Base")
            << "total " << v;
        // The sign and the magnitude are built apart, and the negation is done in long long
        // because -INT_MIN does not fit an int. A zero buff has no line at all.
        const std::string kBuff =
            v == 0 ? "" : "\n" + (v > 0 ? Gr + "+" : R + "-") + Number(v < 0 ? -1LL * v : v) + " " + G + "Buffs/Debuffs";
        EXPECT_EQ(AttributeTooltip(OneAttribute(0, {0, v, 0, 0, 0, 0}), 0),
                  "0 " + G + "Strength Total\n" + W + Number(-1LL * v) + " " + G + "Base" + kBuff)
            << "buff " << v;
    }
    // Sums that leave the int range: INT_MIN - INT_MAX is -4294967295, and taking INT_MAX away
    // four times gives -10737418236. In the last row the cap INT_MIN is what counts, so the base
    // is 2147483648, the excess is 4294967295, and the fixed plus sign stands before a negative
    // number.
    const struct {
        const char* what;
        AttributeValues values;
        std::string want;
    } kCases[] = {
        {"total and buff at opposite ends", {INT_MIN, INT_MAX, 0, 0, 0, 0},
         "-2147483648 " + G + "Strength Total\n" + W + "-4294967295 " + G + "Base\n" + Gr + "+2147483647 " + G +
             "Buffs/Debuffs"},
        {"every bonus at its largest", {INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         "-2147483648 " + G + "Strength Total\n" + W + "-10737418236 " + G + "Base\n" + Gr + "+2147483647" + G +
             "/" + W + "2147483647 " + G + "Item Bonus\n" + Gr + "+2147483647 " + G + "Realm Ability Bonus\n" + Gr +
             "+2147483647 " + G + "Buffs/Debuffs\n" + Gr + "+2147483647 " + G + "Vampiir Bonus"},
        {"an item bonus far over a negative cap", {0, 0, 0, INT_MAX, INT_MIN, 0},
         "0 " + G + "Strength Total\n" + W + "2147483648 " + G + "Base\n" + Gr + "+-2147483648" + G + "/" + W +
             "-2147483648 " + G + "Item Bonus (" + W + "4294967295 " + G + "over cap)"},
    };
    for (const auto& kCase : kCases)
        EXPECT_EQ(AttributeTooltip(OneAttribute(0, kCase.values), 0), kCase.want) << kCase.what;
    TooltipSheet kLoss = OneAttribute(kConstitution, {INT_MAX, 0, 0, 0, 0, 0});
    // Total and loss add up to 4294967294, twice INT_MAX.
    kLoss.constitutionLoss = INT_MAX;
    EXPECT_EQ(AttributeTooltip(kLoss, kConstitution), "2147483647 " + G + "Constitution Total\n" + W +
                                                          "4294967294 " + G + "Base\n" + R + "-2147483647 " + G +
                                                          "Con Loss");
}

TEST(SheetTooltips, ResistsShowEveryValueOfTheirFields)
{
    // Resist values carry their sign, and zero has none, unlike the attribute totals, which show
    // no plus.
    const auto Signed = [](long long value) { return (value > 0 ? "+" : value < 0 ? "-" : "") + Number(value < 0 ? -value : value); };
    for (const int v : kBoundaries) {
        TooltipSheet kSheet;
        kSheet.resists[0] = {v, v, 0, 0, 0};
        EXPECT_EQ(ResistTooltip(kSheet, 0), Signed(v) + "% / " + Signed(v) + "% " + G + "Crush Total\n" + W +
                                                Signed(v) + "% " + G + "Base")
            << "total " << v;
        kSheet.resists[0] = {0, 0, v, 0, 0};
        const std::string kBuff = v == 0 ? "" : "\n" + (v > 0 ? Gr : R) + Signed(v) + "% " + G + "Buffs/Debuffs";
        EXPECT_EQ(ResistTooltip(kSheet, 0),
                  "0% / 0% " + G + "Crush Total\n" + W + Signed(-1LL * v) + "% " + G + "Base" + kBuff)
            << "buff " << v;
    }
    TooltipSheet kSheet;
    // Resist 8 is the last one. Its base is INT_MAX - INT_MIN - INT_MIN = 6442450943, since the
    // bonus is cut to its cap of INT_MIN.
    kSheet.resists[8] = {INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN};
    EXPECT_EQ(ResistTooltip(kSheet, 8), "+2147483647% / -2147483648% " + G + "Energy Total\n" + W + "+6442450943% " +
                                            G + "Base\n" + Gr + "+-2147483648%" + G + " / " + W + "-2147483648% " +
                                            G + "Item Bonus (" + W + "4294967295% " + G + "over cap)\n" + R +
                                            "-2147483648% " + G + "Buffs/Debuffs");
}

TEST(SheetTooltips, FreeLevelAndChampion)
{
    // The placeholder stays in the text; FreeLevelTime makes the words for a time separately.
    EXPECT_EQ(FreeLevelTooltip(3), "%time% until a free level");
    EXPECT_EQ(FreeLevelTooltip(6), "");
    // The time is in minutes: 1440 make one day, and the remaining 125 are 2 hours and 5 minutes.
    // The unit stays plural even for 1.
    EXPECT_EQ(FreeLevelTime(1440 + 125), "1 days 2 hours 5 minutes");
    // Experience moves the named level on: 2500 at level 3 names level 5, while 2000 at level 9
    // gives the maximum text. Level 12 is out of range and gives nothing.
    const struct {
        int level, experience;
        const char* want;
    } kCases[] = {
        {0, 0, "You are not yet on the path of the champion."},
        {1, 0, "Earning champion level 1 experience"},
        {3, 2500, "Earning champion level 5 experience"},
        {9, 2000, "You have earned the maximum amount of champion level experience."},
        {11, 0, "You have mastered the path of the champion."},
        {12, 0, ""},
    };
    for (const auto& kCase : kCases)
        EXPECT_EQ(ChampionTooltip(kCase.level, kCase.experience), kCase.want) << kCase.level;
}

bool ProtectionEffect(int index, EffectEntry& out)
{
    std::strcpy(out.name, "Stun");
    out.kind = index;
    std::strcpy(out.codes, "\x01\x01");
    return true;
}

// The index becomes the item level, so the test sets how far the item stands above the player's
// level 50.
bool ChainItem(int, int index, DelveItem& out)
{
    std::strcpy(out.name, "Mail");
    out.typeByte = 34;
    out.level = index;
    out.e = 50;
    out.weight = 10;
    return true;
}

TEST(SlotTooltip, ColoursAndLines)
{
    LoadLocalizedTexts();
    BuildNameTables();
    SlotSources kSources;
    kSources.playerLevel = [] { return 50; };
    kSources.effect = ProtectionEffect;
    kSources.abilityName = [](int) -> const char* { return "Guard"; };
    kSources.kindItem = ChainItem;
    SetSlotSources(kSources);
    // Index 2 becomes the effect kind, and both codes are 1, so the same ability is listed twice.
    // The title is white and the abilities below it grey.
    EXPECT_EQ(BuildSlotTooltip(11, 2), W + "Protected by:\n" + G + "Guard\n" + G + "Guard");
    // Level 60 against the player's 50 turns the name red, with "++" behind it; the other lines
    // stay white.
    EXPECT_EQ(BuildSlotTooltip(22, 60), "{{!color=245,0,0,255}}Mail++\n" + W + "Studded Armor\n" + W + "Factor: 50\n" +
                                            W + "Weight: 1.0 lbs");
    // SlotTooltipText gives the text built last. The operands may run in either order, but the
    // line above has already built the same text.
    EXPECT_EQ(SlotTooltipText(), BuildSlotTooltip(22, 60));
    EXPECT_EQ(BuildSlotTooltip(34, 0), "");
    SetSlotSources({});
}

TEST(SlotTooltip, SourceKindsAndMarks)
{
    // Source numbers and description kinds differ for some windows, such as 22 and 4, while 5 and
    // 151 map to themselves.
    const struct {
        int source, kind;
    } kCases[] = {{2, 1}, {11, 10}, {22, 4}, {63, 43}, {102, 42}, {94, 37}, {151, 151}, {5, 5}};
    for (const auto& kCase : kCases)
        EXPECT_EQ(SlotKindOfSource(kCase.source), kCase.kind) << kCase.source;
    EXPECT_STREQ(SlotColourMark(-2), "{{!color=165,165,165,255}}");
    EXPECT_STREQ(SlotColourMark(4), "{{!color=173,41,242,255}}");
    EXPECT_STREQ(SlotColourMark(10), W.c_str());
}

}  // namespace
