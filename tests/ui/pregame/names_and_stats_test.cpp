/*
 * Checks the rules behind character creation without opening a screen: what stat points cost and
 * give back, what the class catalog holds for each realm, and how name parts are read from text
 * and joined into random names. The catalog feeds the stat tests, which take their race and its
 * recommended allocations from it. Catalogs and name tables are filled by a call before anything
 * is read from them, and the random generator is seeded where a name is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/crt_rand.h"
#include "ui/pregame/creation/class_catalog.h"
#include "ui/pregame/creation/name_script.h"
#include "ui/pregame/creation/name_table.h"
#include "ui/pregame/creation/stat_points.h"

namespace {

TEST(StatPoints, CostsAndRefundsFollowThePointsAlreadyAdded) {
    struct Case {
        int n;
        int cost;
    };
    // The first ten points cost 1 each, the next five 2 and those after that 3: 15 points cost 10
    // + 10 = 20, the 16th makes 23, and 20 points cost 20 + 15 = 35.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{10, 10}, Case{11, 12}, Case{15, 20}, Case{16, 23}, Case{20, 35}}) {
        EXPECT_EQ(CostOfPoints(c.n), c.cost) << c.n;
    }
    StatAllocation stats;
    stats.left = 100;
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(stats.AddPoint(2));
    EXPECT_EQ(stats.left, 100 - 23);
    // Points come back at the price of the last one added: the 16th returns 3, the 15th to 11th
    // return 2 each and the 10th returns 1.
    const int refunds[] = {3, 2, 2, 2, 2, 2, 1};
    for (const int refund : refunds) {
        const int before = stats.left;
        ASSERT_TRUE(stats.RemovePoint(2));
        EXPECT_EQ(stats.left - before, refund);
    }
    StatAllocation one;
    one.left = 11;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(one.AddPoint(0));
    EXPECT_EQ(one.left, 1);
    EXPECT_FALSE(one.AddPoint(0));  // the 11th costs 2
    // The price depends on the points in that stat alone, so the one point left still buys the
    // first step of another stat.
    EXPECT_TRUE(one.AddPoint(1));
    // Stat 5 has no added point to take back, and 8 is past the last of the eight stats, 0 to 7.
    EXPECT_FALSE(one.RemovePoint(5));
    EXPECT_FALSE(one.AddPoint(8));
}

TEST(StatPoints, RaceModifiersAndRecommendedAllocations) {
    ClassCatalog catalog;
    catalog.Build(1);
    StatAllocation stats;
    stats.FillBase(catalog.races[1].get());  // Avalonian
    const int expected[8] = {45, 45, 60, 70, 80, 60, 60, 60};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stats.Value(i), expected[i]) << StatKey(i);
    // Every recommended allocation of every realm spends exactly 30 points.
    for (int realm = 1; realm <= 3; ++realm) {
        catalog.Build(realm);
        for (const auto& race : catalog.races) {
            for (const ClassCombination& combination : race->combinations) {
                // Each combination starts from a new allocation with its full 30 points; reusing
                // one would carry over what the last combination spent.
                StatAllocation spent;
                spent.Allocate(combination);
                EXPECT_EQ(spent.left, 0) << race->name << " " << combination.baseClassId << "/" << combination.subclass;
            }
        }
    }
}

TEST(ClassCatalogTable, RealmsRacesAndSubclasses) {
    ClassCatalog catalog;
    for (const int realm : {0, 4}) {
        catalog.Build(realm);
        EXPECT_FALSE(catalog.loaded);
        EXPECT_TRUE(catalog.races.empty() && catalog.baseClasses.empty() && catalog.stats.empty());
    }
    catalog.Build(1);
    // Building a second time without clearing shows that the new realm replaces the old one: the
    // counts below are those of one realm, not a sum.
    catalog.Build(2);
    EXPECT_EQ(catalog.title, "Path");
    EXPECT_EQ(catalog.races.size(), 7u);
    EXPECT_EQ(catalog.baseClasses.size(), 4u);
    EXPECT_EQ(catalog.RaceId(0), 5);
    // Index 7 is one past the seven races and gives 0 instead of an id.
    EXPECT_EQ(catalog.RaceId(7), 0);
    // Minotaurs: ids 19, 20, 21, one name text, male only.
    for (int realm = 1; realm <= 3; ++realm) {
        catalog.Build(realm);
        const RaceRecord& minotaur = *catalog.races[6];
        EXPECT_EQ(minotaur.id, 18 + realm);
        EXPECT_EQ(minotaur.nameId, 2318);
        EXPECT_EQ(minotaur.genderRule, 1);
    }
    // Vampiir under all five base classes with their own numbers.
    const int vampiirNumbers[] = {4, 3, 4, 5, 3};
    // The catalog still holds realm 3 from the last turn of the loop above, and these numbers
    // belong to it.
    for (int i = 0; i < 5; ++i) {
        // Starting at 0, which is not among the expected numbers, makes a base class without the
        // subclass fail.
        int number = 0;
        for (const SubclassRecord& sub : catalog.baseClasses[i]->subclasses) {
            if (sub.name == "Vampiir") number = sub.number;
        }
        EXPECT_EQ(number, vampiirNumbers[i]) << catalog.baseClasses[i]->name;
    }
    // The Zazired Minotaur's Warrior gives Quickness points but no key stat.
    catalog.Build(2);
    const ClassCombination& warrior = catalog.races[6]->combinations[1];
    EXPECT_EQ(warrior.keyStats, (std::vector<std::string>{"Str", "Con", "Dex"}));
    EXPECT_EQ(warrior.points.size(), 4u);
}

TEST(NameFile, HeadersChooseBlockAndList) {
    struct Case {
        const char* header;
        int block;
        int list;
    };
    // Header words match in either case, and first, second and third select lists 0, 1 and 2. The
    // part itself is stored in lower case without its line end.
    const Case cases[] = {{"[Troll Second]", 8, 1}, {"[avalon first]", 1, 0}, {"[HalfOgre third]", 4, 2},
                          {"[shar first]", 17, 0}, {"[Minotaur Third]", 18, 2}};
    for (const Case& c : cases) {
        NameTable table;
        table.Read(std::string(c.header) + "\r\nBor\r\n");
        EXPECT_EQ(table.counts[c.block][c.list], 1) << c.header;
        EXPECT_STREQ(table.parts[c.block][c.list][0], "bor") << c.header;
    }
    NameTable table;
    // Lines before the first header go to block 0, list "first"; an unknown
    // header ends the file; the last line keeps its last letter without a
    // line end; parts longer than 15 characters are cut.
    table.Read("ald\n[varevo second]\nwin\nverylongnamepartoverfifteen\n[nothing]\n[varevo third]\nx\n");
    EXPECT_EQ(table.counts[0][0], 1);
    EXPECT_EQ(table.counts[0][1], 2);
    EXPECT_STREQ(table.parts[0][1][1], "verylongnamepar");
    // The x stands under a known header, but the unknown one before it had already ended the
    // reading, so the third list stays empty.
    EXPECT_EQ(table.counts[0][2], 0);
    NameTable last;
    last.Read("[celt third]\ndor");
    EXPECT_STREQ(last.parts[12][2][0], "dor");
    NameTable full;
    std::string many = "[elf first]\n";
    // Seventy parts are more than one list holds; those beyond kNamesPerList are dropped.
    for (int i = 0; i < 70; ++i) many.append("n").append(std::to_string(i)).append("\n");
    full.Read(many);
    EXPECT_EQ(full.counts[13][0], kNamesPerList);
}

TEST(NameFile, RandomNamesAreBounded) {
    NameTable empty;
    EXPECT_EQ(RandomName(empty, 3), "");
    NameTable shortOnly;
    shortOnly.Read("[kobold first]\na\n[kobold second]\nb\n[kobold third]\nc\n");
    EXPECT_EQ(RandomName(shortOnly, 9), "");
    NameTable elsewhere;
    elsewhere.Read("[sylvan first]\nOAK\n[sylvan second]\nle\n[sylvan third]\naf\n");
    CrtSrand(7);
    // Block 0 has no parts here, yet a name is made from those under sylvan: OAK, le and af are
    // joined in lower case and given a capital.
    EXPECT_EQ(RandomName(elsewhere, 0), "Oakleaf");
    EXPECT_EQ(NameBlockForRace(3, 3), 15);
    // Block 4 is the one the HalfOgre header filled above, and 18 below is the Minotaur's.
    EXPECT_EQ(NameBlockForRace(1, 5), 4);
    EXPECT_EQ(NameBlockForRace(2, 6), 18);
}

TEST(NameScript, CodePagesAndLengths) {
    // Two ASCII letters have the same bytes in both code pages, so the result does not depend on
    // how wider characters are encoded.
    EXPECT_EQ(CheckNameScript("ab", 949, false), 0);
    EXPECT_EQ(CheckNameScript("ab", 1252, true), 0);
}

}  // namespace
