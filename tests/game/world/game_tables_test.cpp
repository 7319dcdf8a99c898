// The start-up tables of gamedata.mpk read into their records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/records/game_records.h"
#include "game/world/tables/game_tables.h"
#include "tests/game/world/zone_install.h"

namespace {

// CSV text is packed into gamedata.mpk, a loader runs, and the test reads the records it filled by
// row id. Install must come before the loader, and the records are global, so the fixture clears
// them around each test. Columns are numbered from 1, with the id first. The rows mix ordinary
// values with ones too wide for their column, missing, or under ids the loader skips, to pin down
// what is stored then.
std::string Header() { return "h1\nh2\n"; }

// Most columns hold their own number, so a value read from the wrong column shows up at once. The
// row ends after column 95, because the loop breaks at 96.
std::string ObjectRow(int id) {
    std::string row = std::to_string(id) + ",name";
    for (int column = 3; column <= 97; ++column) {
        int value = column;
        if (column == 3) value = 70000;       // 16-bit: 70000 - 65536
        if (column == 14) value = 300;        // 8-bit: 300 - 256
        if (column == 46) value = 100000;     // 32-bit
        if (column == 93) value = 0;          // preload flag
        if (column >= 96) break;              // column 96 missing: default -1
        row.append(",").append(std::to_string(value));
    }
    return row + "\n";
}

class GameTableLoad : public ::testing::Test {
protected:
    void SetUp() override { ClearGameRecords(); }
    void TearDown() override { ClearGameRecords(); }

    void Install(const std::vector<ZoneInstall::Entry>& entries) { install_.Archive("gamedata.mpk", entries); }

    ZoneInstall install_;
};

TEST_F(GameTableLoad, ObjectColumnsKeepTheirWidthsAndTintsTakeTheLastTriple) {
    Install({{"objects.csv", ZoneInstall::Text(Header() + ObjectRow(7) + ObjectRow(4500) + ObjectRow(0))},
             {"tints.csv", ZoneInstall::Text(Header() + "1,x,1,2,3\n2,x,255,0,0,0,0,255\n3,x,1,2,3,4\n"
                                                        "200,x,9,9,9\n")},
             {"bowsprit.csv", ZoneInstall::Text("h\n1,x,40\n14,x,41\n15,x,42\n")}});
    ASSERT_TRUE(WldLoadObjects());
    const ObjectRecord& record = ObjectRecordTable()[7];
    // Narrow columns wrap instead of clamping: 70000 is kept as 4464 and, in the 8-bit column
    // below, 300 as 44.
    EXPECT_EQ(record.column[3], 70000 - 65536);
    EXPECT_EQ(record.column[14], 300 - 256);
    EXPECT_EQ(record.column[46], 100000);
    EXPECT_EQ(record.column[95], 95);
    EXPECT_EQ(record.column[96], -1);
    EXPECT_EQ(record.hasColumns57To59, 1);
    // The first value of a triple is the high byte, red.
    EXPECT_EQ(WldGetTintColor(1), 0x010203u);
    // The row holds 255,0,0 and then 0,0,255; the second triple replaces the first.
    EXPECT_EQ(WldGetTintColor(2), 0x0000FFu);
    // A missing value of a later triple keeps the one before.
    EXPECT_EQ(WldGetTintColor(3), 0x040203u);
    // Row 200 is in the file with 9,9,9, yet the lookup gives white, as it does for id 0.
    EXPECT_EQ(WldGetTintColor(200), 0xFFFFFFu);
    EXPECT_EQ(WldGetTintColor(0), 0xFFFFFFu);
    EXPECT_EQ(WldGetBowspritEntry(14), 41);
    // The file has 42 for row 15, but 14 is the last entry kept.
    EXPECT_EQ(WldGetBowspritEntry(15), 0);
}

TEST_F(GameTableLoad, MissingTablesFailTheirLoaders) {
    Install({{"objects.csv", ZoneInstall::Text(Header() + ObjectRow(7))}});
    // The object table itself is present; one absent companion table is enough to fail the whole
    // loader.
    EXPECT_FALSE(WldLoadObjects());  // no tints.csv
    EXPECT_FALSE(WldLoadSiege());
    EXPECT_FALSE(WldLoadStyles());
    EXPECT_FALSE(WldLoadHair());
    EXPECT_FALSE(WldLoadGameTables());
}

TEST_F(GameTableLoad, SpellsSkipOutOfRangeIdsAndMonsterEffectsStopAtThem) {
    // Id 15000 comes first, so reading Bolt and Ward proves the loader went on past it. In
    // MonEffects.csv the row 1000 ends the reading, and "Late" after it is never stored.
    Install({{"spells.csv", ZoneInstall::Text(Header() + "15000,Far\n5,Bolt,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"
                                                         "18,19,20,a2x\n6,Ward,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,B3\n")},
             {"speffects.csv", ZoneInstall::Text(Header() + "4,Glow,3,text,5,6,7,8,300,10,70000,12,13,14,15\n")},
             {"MonEffects.csv", ZoneInstall::Text(Header() + "2,Roar,3,t,0,6,7,8,9,10,5\n1000,x\n3,Late,1\n")},
             {"MonEffectSets.csv", ZoneInstall::Text(Header() + "9,x,1,2,3,4,5,6\n")},
             {"spweapons.csv", ZoneInstall::Text(Header() + "3,Staff,7,9\n")}});
    bool error = false;
    ASSERT_TRUE(WldLoadSpells(&error));
    EXPECT_FALSE(error);
    const SpellRecord& bolt = SpellRecordTable()[5];
    EXPECT_STREQ(bolt.name, "Bolt");
    EXPECT_EQ(bolt.column[20], 20);
    // The last column is read character by character: a sets the first flag and 2 the third, while
    // x sets none. In Ward's "B3", B sets the second and 3 the fourth.
    EXPECT_EQ(bolt.flags, (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(SpellRecordTable()[6].flags, (std::array<std::uint8_t, 4>{0, 1, 0, 1}));
    const SpellEffectRecord& glow = SpellEffectRecordTable()[4];
    EXPECT_STREQ(glow.text, "text");
    EXPECT_EQ(glow.column[9], 300 - 256);
    EXPECT_EQ(glow.column[11], 70000 - 65536);
    const ::GameTables& tables = StartupTables();
    // The file has 0 in this column; it is stored as 1024.
    EXPECT_EQ(tables.monsterEffects[2].column[5], 1024);
    // Kept as a yes or no: the file's 5 becomes 1, as does the 9 in column 4 of the spell weapon
    // below.
    EXPECT_EQ(tables.monsterEffects[2].column[11], 1);
    EXPECT_STREQ(tables.monsterEffects[3].name, "");
    EXPECT_EQ(tables.monsterEffectSets[9][5], 6);
    EXPECT_EQ(tables.spellWeapons[3].column4, 1);
}

TEST_F(GameTableLoad, StylesHairPatternsAndJumpPoints) {
    // The number of lines before the data differs: two for styles and patterns, one for hair, none
    // for jump points.
    Install({{"styles.csv", ZoneInstall::Text(Header() + "12,Slash,3,4,5,6,7,8,9,10,11,5\n")},
             {"hair.csv", ZoneInstall::Text("h\n3,x,1,2,3,4,5,6,7,8\n32,x,1\n")},
             {"patterns.csv", ZoneInstall::Text(Header() + "1,15,x,10,20,30\n1,16,x,1,1,1\n2,7,x,40,50,60\n3,0,x,1\n")},
             {"jumppoints.csv", ZoneInstall::Text("4,Gate,7,100,200,300,1024,9,0\n500,x\n")}});
    ASSERT_TRUE(WldLoadStyles());
    EXPECT_EQ(StyleRecordTable()[12].column[11], 11);
    EXPECT_EQ(StyleRecordTable()[12].column[12], 1);
    ASSERT_TRUE(WldLoadHair());
    EXPECT_EQ(StartupTables().hairSets[3][7], 8);
    ASSERT_TRUE(WldLoadPatterns());
    // The first column of a pattern row picks the table, 1 for primary and 2 for secondary
    // colours, and the second is the index in it.
    EXPECT_EQ(StartupTables().primaryColours[15].blue, 30);
    EXPECT_EQ(StartupTables().secondaryColours[7].red, 40);
    ASSERT_TRUE(WldLoadJumpPoints());
    const JumpPoint& gate = StartupTables().jumpPoints[4];
    EXPECT_STREQ(gate.name, "Gate");
    EXPECT_EQ(gate.heading, 1024);
    EXPECT_EQ(gate.zoneM, 9);
    // Clearing empties the entries in place, so index 4 can still be read and its zone is 0.
    ClearJumpPoints();
    EXPECT_EQ(StartupTables().jumpPoints[4].zone, 0);
}

}  // namespace
