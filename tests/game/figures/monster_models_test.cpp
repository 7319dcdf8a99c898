/*
 * These tests fill single rows of the shared monster and model tables and check which model a
 * monster gets and how large it is drawn. Both fixture steps clear the tables, so unset columns
 * read as zero.
 */
#include <gtest/gtest.h>

#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"

namespace {

class MonsterModelsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearGameRecords(); }
    void TearDown() override { ClearGameRecords(); }

    static MonsterRecord& Monster(int id) { return MonsterRecordTable()[static_cast<std::size_t>(id)]; }
    static MonNifRecord& Model(int id) { return MonNifRecordTable()[static_cast<std::size_t>(id)]; }
};

TEST_F(MonsterModelsTest, ModelChoiceAndScales) {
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
    // Each pass rewrites all five columns, so no case inherits a value. An alternate scale of 90
    // counts only when the alternate model is chosen; if it is 0 the base scale of 80 is used, and
    // a base scale of 0 means 100.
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

TEST_F(MonsterModelsTest, ModelRowScale) {
    Monster(5).column[3] = 10;
    Model(10).column[28] = 120;
    EXPECT_EQ(GetMonNifScale(5, false), 120);
    // A negative scale falls back to 100.
    Model(10).column[28] = -3;
    EXPECT_EQ(GetMonNifScale(5, false), 100);
    EXPECT_EQ(GetMonNifScale(6, false), 100);  // no model at all
}

}  // namespace
