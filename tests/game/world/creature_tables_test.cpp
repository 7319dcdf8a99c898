// monsters.csv and monnifs.csv read into their records.

#include <gtest/gtest.h>

#include <string>

#include "game/state/records/game_records.h"
#include "game/world/tables/creature_tables.h"
#include "tests/game/world/zone_install.h"

namespace {

// Builds a row of 100 columns, counted from 1, with the id and the name in the first two. Apart
// from columns 4, 39 and 68, each column holds its own number, so a reader that is off by one
// shows at once.
std::string MonsterRow(int id, int column4, int column39, int alternate) {
    std::string row = std::to_string(id) + ",Wolf";
    for (int column = 3; column <= 100; ++column) {
        const int value = column == 4 ? column4 : column == 39 ? column39 : column == 68 ? alternate : column;
        row.append(",").append(std::to_string(value));
    }
    return row + "\n";
}

// Works like MonsterRow with 30 columns; column 22 holds 1500 to give the first offset a value of
// its own.
std::string MonNifRow(int id, const char* file) {
    std::string row = std::to_string(id) + ",x," + file;
    for (int column = 4; column <= 30; ++column) {
        row.append(",").append(std::to_string(column == 22 ? 1500 : column));
    }
    return row + "\n";
}

TEST(CreatureTables, RowsFillTheirRecordsUntilTheFirstIdOutOfRange) {
    ClearGameRecords();
    ZoneInstall install;
    // Both tables start with two heading lines. Ids 2500 and 1001 are out of range, and each is
    // followed by a valid row that must stay unread.
    install.Archive("gamedata.mpk",
                    {{"monsters.csv", ZoneInstall::Text("h\nh\n" + MonsterRow(3, 44, 0, 7) + MonsterRow(4, 44, 9, 0) +
                                                        MonsterRow(2500, 1, 1, 0) + MonsterRow(5, 1, 1, 0))},
                     {"monnifs.csv", ZoneInstall::Text("h\nh\n" + MonNifRow(7, "wolf") + MonNifRow(1001, "late") +
                                                       MonNifRow(8, "never"))}});
    // The models' NIF files are not installed, so their registration as
    // figure templates fails and is reported; the rows are read all the same.
    EXPECT_FALSE(LoadCreatureTables(false));
    EXPECT_STREQ(MonsterRecordTable()[3].name, "Wolf");
    EXPECT_EQ(MonsterRecordTable()[3].column[39], 44);  // column 39 empty: column 4's value
    EXPECT_EQ(MonsterRecordTable()[4].column[39], 9);
    EXPECT_EQ(MonsterRecordTable()[3].column[100], 100);
    EXPECT_STREQ(MonsterRecordTable()[5].name, "");     // after id 2500 nothing is read
    const MonNifRecord& wolf = MonNifRecordTable()[7];
    EXPECT_STREQ(wolf.fileName, "wolf");
    // Monster 3 names model 7 in column 68, which marks the model as an alternate.
    EXPECT_EQ(wolf.usedAsAlternate, 1);
    EXPECT_EQ(wolf.column[13], 13);
    EXPECT_EQ(wolf.column[29], 29);
    // Offsets are stored in thousandths: column 22 gives 1500 / 1000 = 1.5, and column 27 gives
    // 0.027.
    EXPECT_FLOAT_EQ(wolf.offsets[0], 1.5f);
    EXPECT_FLOAT_EQ(wolf.offsets[5], 0.027f);
    EXPECT_STREQ(MonNifRecordTable()[8].fileName, "");
    ClearGameRecords();
}

TEST(CreatureTables, MissingTablesFail) {
    ZoneInstall install;
    // Only the monster table exists, so the load must fail for want of monnifs.csv with either
    // argument.
    install.Archive("gamedata.mpk", {{"monsters.csv", ZoneInstall::Text("h\nh\n")}});
    EXPECT_FALSE(LoadCreatureTables(false));
    EXPECT_FALSE(LoadCreatureTables(true));
}

}  // namespace
