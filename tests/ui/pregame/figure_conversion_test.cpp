/*
 * Checks the conversion between classic figure models and Fig3 appearance values in both
 * directions. The fixture writes four small tables into a settings folder and loads them, after
 * which the lookups are compared with a Python script that reads the same text on its own. Further
 * tests run the conversion on a character slot record and check the summary of the version flags.
 * The loose-file switch, the slots and the version flags are global, so the tests put them back
 * when they are done.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/state/settings/character_versions.h"
#include "tests/support/python_runner.h"
#include "tests/support/settings_folder.h"
#include "ui/pregame/figures/figure_conversion.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/slots/slot_appearance.h"
#include "util/stream/loose_files.h"

namespace {

// The four tables, with rows out of range and a key given twice.
const char* const kFig3ToFig = "h\nh\n0,0,0,0,14\n0,0,1,0,32\n0,1,0,0,35\n2,0,7,15,39\n0,2,0,0,99\n21,0,0,0,98\n";
// The last row holds 9, outside the accepted 1 to 8, so it is dropped and race 0 with colour 3
// reads as having no entry.
const char* const kFig3Hair = "h\nh\n0,0,0,1\n0,1,0,2\n2,15,0,8\n0,3,0,9\n";
// Columns are the model, b1, the five shapes a1 to a5, then b4, b3 and b2. Model 40 has 8 for b1,
// above the limit of 7, which discards its whole row.
const char* const kFigToFig3 = "h\nh\n14,0,4,4,4,4,0,0,0,0\n32,1,3,5,6,7,2,7,7,15\n39,2,1,1,1,1,15,1,1,1\n40,8,1,1,1,1,1,1,1,1\n";
const char* const kFigHair = "h\nh\n0,0,0,0\n0,1,0,1\n2,7,0,15\n2,8,0,3\n";

// An independent reading of the same tables and lookups: every query line
// "kind args" is answered with one number.
const char* const kReference = R"(
import sys
def rows(text):
    return [[int(v) for v in line.split(",")] for line in text.split("\n")[2:] if line.strip()]
t = open(sys.argv[1]).read().split("|")
main = {}
for r, g, b1, b7, m in rows(t[0]):
    if 0 <= r <= 20 and 0 <= g <= 1 and 0 <= b1 <= 7 and 0 <= b7 <= 15: main[(r, g, b1, b7)] = m
hair = {}
for r, b5, _, v in rows(t[1]):
    if 0 <= r <= 20 and 0 <= b5 <= 15 and 1 <= v <= 8: hair[(r, b5)] = v
back = {}
for m, b1, a1, a2, a3, a4, a5, b4, b3, b2 in rows(t[2]):
    if 0 <= b1 <= 7 and all(0 <= a <= 15 for a in (a1, a2, a3, a4, a5)) and 0 <= b4 <= 7 and 0 <= b3 <= 7 and 0 <= b2 <= 15:
        back[m] = {"b1": b1, "a": [a1, a2, a3, a4, a5], "b4": b4, "b3": b3, "b2": b2}
backhair = {}
for r, v, _, b5 in rows(t[3]):
    if 0 <= r <= 20 and 0 <= v <= 7 and 0 <= b5 <= 15: backhair[(r, v)] = b5
for line in open(sys.argv[2]):
    kind, *args = line.split()
    a = [int(x) for x in args]
    if kind == "model": print(main.get((a[0], a[2], a[1], a[3]), 0))
    elif kind == "variant": v = hair.get((a[0], a[1]), 0); print(v - 1 if v > 0 else 0)
    elif kind == "field":
        e = back.get(a[0])
        f = a[1]
        if 10 <= f <= 14: print(e["a"][f - 10] if e else 4)
        elif e is None: print(0)
        else: print({0: e["b1"], 1: e["b2"], 2: e["b3"], 3: e["b4"], 4: e["a"][4]}.get(f, 0))
    elif kind == "hair": print(backhair.get((a[1], a[0]), 0))
)";

struct FigureConversion : ::testing::Test {
    void SetUp() override {
        // The switch has to be on before the loaders run, since the tables exist as loose files in
        // the folder and the test makes no archive named none.mpk.
        gUseLooseFiles = true;
        folder.WriteInstallFile("fig3tofigmain.csv", kFig3ToFig);
        folder.WriteInstallFile("fig3tofighaircolor.csv", kFig3Hair);
        folder.WriteInstallFile("figtofig3main.csv", kFigToFig3);
        folder.WriteInstallFile("figtofig3haircolor.csv", kFigHair);
        ASSERT_TRUE(LoadFig3ToFigMain("none.mpk"));
        ASSERT_TRUE(LoadFig3ToFigHairColor("none.mpk"));
        ASSERT_TRUE(LoadFigToFig3Main("none.mpk"));
        ASSERT_TRUE(LoadFigToFig3HairColor("none.mpk"));
    }
    void TearDown() override {
        gUseLooseFiles = false;
        ClearCharacterVersions();
    }
    SettingsFolder folder;
};

// Each lookup result is stored in the same step that writes its query line, so answer number i
// belongs to ours[i]. A new lookup must add to both, in the same order.
TEST_F(FigureConversion, LookupsAgreeWithAnIndependentReader) {
    std::ostringstream queries;
    std::vector<int> ours;
    // Races -1 and 21 lie just outside the range 0 to 20; the inner loops likewise step one past
    // their limits with 8, 2 and 16.
    for (int race : {-1, 0, 2, 20, 21}) {
        for (int b1 : {0, 1, 7, 8}) {
            for (int gender : {0, 1, 2}) {
                for (int b7 : {0, 15, 16}) {
                    // The query names b1 before gender while the table has gender first, and the
                    // script swaps them back: "model 2 7 0 15" finds the row 2,0,7,15 and answers
                    // 39.
                    queries << "model " << race << " " << b1 << " " << gender << " " << b7 << "\n";
                    ours.push_back(Fig3ToClassicModel(race, b1, gender, b7));
                }
            }
        }
        for (int b5 : {0, 1, 3, 15, 16}) {
            queries << "variant " << race << " " << b5 << "\n";
            // The table counts variants from 1 and the lookup from 0: race 2 with colour 15 holds
            // 8 and gives 7, and a missing entry gives 0.
            ours.push_back(Fig3ToClassicVariant(race, b5));
        }
        for (int variant : {0, 1, 7, 8}) {
            queries << "hair " << variant << " " << race << "\n";
            ours.push_back(ClassicToFig3HairColor(variant, race));
        }
    }
    // Model 40 was dropped for its range and 41 has no row, so both give 4 for fields 10 to 14 and
    // 0 for the others. Fields 4 and 14 read the same column and differ only in that default.
    for (int model : {14, 32, 39, 40, 41}) {
        for (int field : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14}) {
            queries << "field " << model << " " << field << "\n";
            ours.push_back(ClassicToFig3(model, field));
        }
    }
    folder.WriteInstallFile("tables.txt", std::string(kFig3ToFig) + "|" + kFig3Hair + "|" + kFigToFig3 + "|" + kFigHair);
    folder.WriteInstallFile("queries.txt", queries.str());
    const std::string tables = folder.InstallFile("tables.txt");
    const CommandOutput out = RunPythonScript(kReference, "'" + tables + "' '" + folder.InstallFile("queries.txt") + "'");
    ASSERT_TRUE(out.Succeeded()) << out.m_kText;
    std::istringstream answers(out.m_kText);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // If the script prints too few answers, the read leaves -99 in place and the comparison
        // fails instead of passing by chance.
        int expected = -99;
        answers >> expected;
        EXPECT_EQ(ours[i], expected) << "query " << i;
    }
}

TEST_F(FigureConversion, SlotRecordsConvertBothWays) {
    // This refers to the global slot itself, so the conversions below, which are given only the
    // slot number, change what the record shows.
    CharacterSlotRecord& record = CharacterSlots[4];
    record = CharacterSlotRecord{};
    record.race = 1;
    record.model = 32;
    record.modelValueB = 1;
    ConvertSlotAppearance(4, 0);
    // The shapes of the row for model 32. The record's race 1 corresponds to race 0 in the tables,
    // which is why the hair row 0,1,0,1 supplies the 1 expected at index 4.
    const int expectedA[5] = {3, 5, 6, 7, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SlotAppearanceA(record, i), expectedA[i]) << i;
    EXPECT_EQ(SlotAppearanceB(record, 0), 1);
    EXPECT_EQ(SlotAppearanceB(record, 1), 15);
    EXPECT_EQ(SlotAppearanceB(record, 6), 3);
    EXPECT_EQ(SlotAppearanceB(record, 4), 1);
    // A model without an entry gets the neutral shapes.
    record.model = 500;
    ConvertSlotAppearance(4, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SlotAppearanceA(record, i), 4);
    EXPECT_EQ(SlotAppearanceB(record, 6), 1);
    // Toward the classic figure with creation's mode while the new figures
    // are on for the race.
    SetSkellmoorFigures(1);
    SetCharacterVersion(0, 0, 1);
    // The model is still 500 here, so the 32 expected below can come only from the conversion,
    // through the row 0,0,1,0,32. Hair colour 1 finds 2 in the table, which less one is variant 1.
    SetSlotAppearanceB(record, 0, 1);
    SetSlotAppearanceB(record, 6, 1);
    SetSlotAppearanceB(record, 4, 1);
    ConvertSlotAppearance(4, -1);
    EXPECT_EQ(record.model, 32);
    EXPECT_EQ(record.modelValueB, 1);
    record = CharacterSlotRecord{};
}

TEST_F(FigureConversion, CharacterVersionSummary) {
    for (int race = 0; race < kCharacterVersionRaces; ++race) {
        SetCharacterVersion(race, 0, 1);
        SetCharacterVersion(race, 1, 1);
    }
    SetCharacterVersion(kHorseVersionRow, 0, 1);
    EXPECT_EQ(GetCharacterVersionSummary(), 1);
    // One flag switched off among those set is enough to move the summary from 1, all on, to 2,
    // mixed; after the clear it is 0.
    SetCharacterVersion(7, 1, 0);
    EXPECT_EQ(GetCharacterVersionSummary(), 2);
    ClearCharacterVersions();
    EXPECT_EQ(GetCharacterVersionSummary(), 0);
    EXPECT_EQ(GetCharacterVersion(21, 0), 1);
}

// Uses a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one.
TEST(FigureConversionTables, MissingTablesLeaveNeutralValues) {
    SettingsFolder folder;
    gUseLooseFiles = true;
    EXPECT_FALSE(LoadFigToFig3Main("missing.mpk"));
    EXPECT_FALSE(LoadFig3ToFigMain("missing.mpk"));
    gUseLooseFiles = false;
    EXPECT_EQ(ClassicToFig3(14, kFig3A1), 4);
    EXPECT_EQ(ClassicToFig3(14, kFig3B2), 0);
    // With the fixture's tables this lookup would give 14, so 0 also shows that no rows are in use
    // after the failed loads.
    EXPECT_EQ(Fig3ToClassicModel(0, 0, 0, 0), 0);
}

}  // namespace
