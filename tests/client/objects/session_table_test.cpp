/*
 * Checks how session rows are handed out, freed and replaced, and that a replaced row takes its
 * player figure along.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/objects/object_payloads.h"

namespace {

using SessionTableTest = ObjectMessageTest;

TEST_F(SessionTableTest, RowsAreTakenFromOneAndTheHighestRowFollows) {
    EXPECT_EQ(AddSessionRow(5, "Ann"), 1);
    EXPECT_EQ(AddSessionRow(6, "Bob"), 2);
    EXPECT_EQ(AddSessionRow(7, "Cid"), 3);
    EXPECT_EQ(Sessions().highestRow, 3);
    EXPECT_EQ(RemoveSessionRow(7), 1);
    EXPECT_EQ(Sessions().highestRow, 2);
    EXPECT_EQ(RemoveSessionRow(7), 0);
    // Freeing row 1 leaves row 2 in use, so the highest row stays at 2 and the next session fills
    // the gap.
    EXPECT_EQ(RemoveSessionRow(5), 1);
    EXPECT_EQ(Sessions().highestRow, 2);
    EXPECT_EQ(AddSessionRow(8, "Dee"), 1);
    // Session 6 holds row 2 and session 8 row 1, so this empties the table and the highest row
    // falls to 0.
    RemoveSessionRow(6);
    RemoveSessionRow(8);
    EXPECT_EQ(Sessions().highestRow, 0);
}

TEST_F(SessionTableTest, ARowAddedAgainDropsTheSessionsFigure) {
    PlayerCreateFields fields;
    fields.session = 9;
    Dispatch(75, PlayerCreatePayload(fields));
    ASSERT_GT(FindObjectByServerId(400), 0);
    // 25 characters are cut to the 20 that the row keeps.
    const int row = AddSessionRow(9, std::string(25, 'z').c_str());
    EXPECT_EQ(FindSessionRow(9), row);
    EXPECT_EQ(FindObjectByServerId(400), 0);
    EXPECT_EQ(Sessions().rows[row].playerObjectId, 0);
    EXPECT_EQ(std::string(Sessions().rows[row].name), std::string(20, 'z'));
}

}  // namespace
