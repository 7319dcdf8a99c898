// Emptying the game-data tables by the rows the loaders filled.

#include <gtest/gtest.h>

#include "game/state/records/game_records.h"

namespace {

class FilledRecords : public ::testing::Test {
protected:
    // The tables outlive a test, so they are emptied on both sides of each one; a leftover row
    // would fail the emptiness checks.
    void SetUp() override { ClearGameRecords(); }
    void TearDown() override { ClearGameRecords(); }
};

TEST_F(FilledRecords, TheNotedRowsAndTheStartUpTablesAreEmptied) {
    FillRow(SpellRecordTable(), 14999).column[3] = 7;
    FillRow(MonNifRecordTable(), 1000).offsets[5] = 0.5f;
    FillRow(ObjectRecordTable(), 1).hasColumns57To59 = 1;
    // This write goes past FillRow, yet ClearFilledGameRecords must still empty it: the start-up
    // tables need no note.
    StartupTables().jumpPoints[4].zone = 9;
    EXPECT_FALSE(GameRecordsAreEmpty());
    ClearFilledGameRecords();
    EXPECT_TRUE(GameRecordsAreEmpty());

    // A row written without its note stays, and the check sees it.
    StyleRecordTable()[12].column[2] = 3;
    ClearFilledGameRecords();
    EXPECT_EQ(StyleRecordTable()[12].column[2], 3);
    EXPECT_FALSE(GameRecordsAreEmpty());
    ClearGameRecords();
    EXPECT_TRUE(GameRecordsAreEmpty());
}

TEST_F(FilledRecords, PastTheNoteLimitEverythingIsEmptied) {
    // Noting row 1 over and over takes a log entry each time, so the log is full after
    // kNotedRowLimit calls and the note for row 2 overflows it.
    for (std::size_t i = 0; i < kNotedRowLimit; ++i) FillRow(SpellRecordTable(), 1);
    FillRow(SpellRecordTable(), 2).column[4] = 1;
    SpellRecordTable()[3].column[4] = 1;
    ClearFilledGameRecords();
    EXPECT_TRUE(GameRecordsAreEmpty()) << "the overflow empties the unnoted row too";
    FillRow(SpellRecordTable(), 2).column[4] = 1;
    ClearFilledGameRecords();
    EXPECT_TRUE(GameRecordsAreEmpty()) << "and the log starts again";
}

}  // namespace
