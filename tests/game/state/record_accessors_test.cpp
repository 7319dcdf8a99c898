/*
 * Checks that the record accessors read the right row and column and give an empty row for ids
 * outside a table. The tests write straight into the tables and read back through the accessors.
 */
#include <gtest/gtest.h>

#include "game/state/records/record_accessors.h"

namespace {

class RecordAccessorsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearGameRecords(); }
    void TearDown() override { ClearGameRecords(); }

    static MonsterRecord& Monster(int id) { return MonsterRecordTable()[static_cast<std::size_t>(id)]; }
    static MonNifRecord& Model(int id) { return MonNifRecordTable()[static_cast<std::size_t>(id)]; }
};

TEST_F(RecordAccessorsTest, IdsOutsideTheirTablesGiveOneSharedEmptyRow) {
    MonsterRecordTable()[2499].column[3] = 7;
    ObjectRecordTable()[4499].column[3] = 9;
    SpellEffectRecordTable()[0].column[3] = 5;
    EXPECT_EQ(GetMonsterRecord(2499).column[3], 7);
    EXPECT_EQ(GetObjectRecord(4499).column[3], 9);
    // Too high and negative ids share one row, so the addresses match; a write through it would
    // show up for every bad id.
    EXPECT_EQ(&GetMonsterRecord(2500), &GetMonsterRecord(-1));
    EXPECT_EQ(GetMonsterRecord(2500).column[3], 0);
    EXPECT_EQ(GetObjectRecord(4500).column[3], 0);
    EXPECT_EQ(GetSpellEffectRecord(0).column[3], 0);  // effect ids start at 1
    EXPECT_EQ(GetMonNifRecord(1000).column[28], 0);
    EXPECT_EQ(GetStyleRecord(1000).column[3], 0);
}

TEST_F(RecordAccessorsTest, ModelRowKind) {
    // An empty row is neither; column 13 at 3 or the alternate flag is enough alone.
    EXPECT_FALSE(IsMonNifType3OrAlternate(10));
    Model(10).column[13] = 3;
    EXPECT_TRUE(IsMonNifType3OrAlternate(10));
    Model(11).usedAsAlternate = 1;
    EXPECT_TRUE(IsMonNifType3OrAlternate(11));
}

TEST_F(RecordAccessorsTest, MountAndTextureColumns) {
    // Three different values, so that swapped columns would show.
    Monster(9).column[98] = 4;
    Monster(9).column[99] = 5;
    Monster(9).column[100] = 6;
    EXPECT_EQ(GetMonsterMountModel(9), 4);
    EXPECT_EQ(GetMonsterTextureA(9), 5);
    EXPECT_EQ(GetMonsterTextureB(9), 6);
}

}  // namespace
