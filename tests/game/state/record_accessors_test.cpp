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
    EXPECT_EQ(&GetMonsterRecord(2500), &GetMonsterRecord(-1));
    EXPECT_EQ(GetMonsterRecord(2500).column[3], 0);
    EXPECT_EQ(GetObjectRecord(4500).column[3], 0);
    EXPECT_EQ(GetSpellEffectRecord(0).column[3], 0);  // effect ids start at 1
    EXPECT_EQ(GetMonNifRecord(1000).column[28], 0);
    EXPECT_EQ(GetStyleRecord(1000).column[3], 0);
}

TEST_F(RecordAccessorsTest, ModelChoiceAndScales) {
    struct Case {
        const char* what;
        int alternate, alternateAllowed, baseScale, alternateScale;
        bool baseOnly;
        int model, scale;
    };
    const Case cases[] = {
        {"no alternate", 0, 1, 0, 90, false, 10, 100},
        {"alternate without template or permission", 20, 0, 80, 90, false, 10, 80},
        {"alternate allowed by column 98", 20, 1, 80, 90, false, 20, 90},
        {"alternate without its own scale", 20, 1, 80, 0, false, 20, 80},
        {"base only", 20, 1, 80, 90, true, 10, 80},
    };
    for (const Case& c : cases) {
        MonsterRecord& m = Monster(5);
        m.column[3] = 10;
        m.column[68] = c.alternate;
        m.column[98] = c.alternateAllowed;
        m.column[13] = c.baseScale;
        m.column[82] = c.alternateScale;
        EXPECT_EQ(GetMonsterNif(5, c.baseOnly), c.model) << c.what;
        EXPECT_EQ(GetMonsterModelScale(5, c.baseOnly), c.scale) << c.what;
    }
}

TEST_F(RecordAccessorsTest, ModelRowScaleAndKind) {
    Monster(5).column[3] = 10;
    Model(10).column[28] = 120;
    EXPECT_EQ(GetMonNifScale(5, false), 120);
    Model(10).column[28] = -3;
    EXPECT_EQ(GetMonNifScale(5, false), 100);
    EXPECT_EQ(GetMonNifScale(6, false), 100);  // no model at all

    EXPECT_FALSE(IsMonNifType3OrAlternate(10));
    Model(10).column[13] = 3;
    EXPECT_TRUE(IsMonNifType3OrAlternate(10));
    Model(11).usedAsAlternate = 1;
    EXPECT_TRUE(IsMonNifType3OrAlternate(11));
}

TEST_F(RecordAccessorsTest, MountAndTextureColumns) {
    Monster(9).column[98] = 4;
    Monster(9).column[99] = 5;
    Monster(9).column[100] = 6;
    EXPECT_EQ(GetMonsterMountModel(9), 4);
    EXPECT_EQ(GetMonsterTextureA(9), 5);
    EXPECT_EQ(GetMonsterTextureB(9), 6);
}

}  // namespace
