/*
 * Checks the lookups that turn server ids, session ids, group slots and endpoint ids into table
 * indices. The tests fill the shared tables directly, often with several objects under one server
 * id, to show which one a lookup picks. Most lookups report a miss as 0, but FindNonPlayerObject
 * uses -1, so callers cannot treat the results alike.
 */
#include <gtest/gtest.h>

#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/relations/group_members.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/session/object_helpers_fixture.h"

namespace {

// Adds the session and endpoint tables to what the base fixture resets, clearing them on both
// sides of a test.
class ObjectLookups : public ObjectHelpersTest {
protected:
    void SetUp() override {
        ObjectHelpersTest::SetUp();
        ClearSessionTable();
        ClearServerEndpoints();
    }
    void TearDown() override {
        ClearSessionTable();
        ClearServerEndpoints();
        ObjectHelpersTest::TearDown();
    }
};

TEST_F(ObjectLookups, ServerIdsFindOnlyObjectsInUse) {
    EXPECT_EQ(FindObjectByServerId(0), 0);
    // Shares server id 300 with the object below and comes first, so a lookup that ignored inUse
    // would return this one.
    const int unused = AddObject(kCreatureKind, 300);
    Object(unused).inUse = 0;
    const int used = AddObject(kCreatureKind, 300);
    EXPECT_EQ(FindObjectByServerId(300), used);
    EXPECT_EQ(FindObjectByServerId(301), 0);
    // An id-0 object is never found by id 0.
    AddObject(kCreatureKind, 0);
    EXPECT_EQ(FindObjectByServerId(0), 0);
}

TEST_F(ObjectLookups, NonPlayerObjectsSkipPlayerFiguresAndCorpses) {
    AddObject(kPlayerFigureKind, 310);
    AddObject(kCorpseKind, 310);
    EXPECT_EQ(FindNonPlayerObject(310), -1);
    const int creature = AddObject(kCreatureKind, 310);
    EXPECT_EQ(FindNonPlayerObject(310), creature);
}

TEST_F(ObjectLookups, PlayerFiguresBySessionRow) {
    const int figure = AddObject(kPlayerFigureKind, 320);
    // Carries the same server id as the figure, so the lookup by session has to go by kind as well
    // as by id.
    AddObject(kCreatureKind, 320);
    const int row = AddSessionRow(55, "Aldra");
    // Holds a server id, not an index: session 55 leads to the row, the row to 320, and 320 to the
    // figure.
    Sessions().rows[row].playerObjectId = 320;
    EXPECT_TRUE(IsSessionKnown(55));
    EXPECT_EQ(FindSessionRow(55), row);
    EXPECT_EQ(FindPlayerObjectBySession(55), figure);
    EXPECT_EQ(FindSessionRowByObjectId(320), row);
    EXPECT_EQ(FindPlayerObjectBySession(56), 0);
    EXPECT_FALSE(IsSessionKnown(56));

    // The last row of the table still counts; a highest-row mark beyond the
    // table finds nothing past it.
    Sessions().rows[kSessionRows - 1].sessionId = 57;
    Sessions().rows[kSessionRows - 1].playerObjectId = 320;
    Sessions().highestRow = kSessionRows + 20;
    EXPECT_EQ(FindSessionRow(57), kSessionRows - 1);
    EXPECT_EQ(FindPlayerObjectBySession(57), figure);
    // Session 58 is in no row, so this search runs to its end and must stop at the table's size,
    // not at the mark 20 rows further on.
    EXPECT_EQ(FindPlayerObjectBySession(58), 0);
}

TEST_F(ObjectLookups, GroupSlotsGiveObjectIndices) {
    // Entry 154 is where the lookup reads the player's own server id; slot 0 below holds the same
    // 330 and so gives ownObjectId, 17.
    stats_[154] = 330;
    state_.ownObjectId = 17;
    const int member = AddObject(kPlayerFigureKind, 331);
    GroupServerIds[0] = 330;
    GroupServerIds[1] = 331;
    GroupServerIds[2] = 332;

    // The player's own id gives the own object though no object carries it.
    EXPECT_EQ(GetObjectIndexOfListSlot(0), 17);
    EXPECT_EQ(GetObjectIndexOfListSlot(1), member);
    // Slot 2 names an id that no object has, slot 3 is empty, and -1 and 8 lie outside the slots;
    // all four give 0.
    EXPECT_EQ(GetObjectIndexOfListSlot(2), 0);
    EXPECT_EQ(GetObjectIndexOfListSlot(3), 0);
    EXPECT_EQ(GetObjectIndexOfListSlot(-1), 0);
    EXPECT_EQ(GetObjectIndexOfListSlot(8), 0);
}

TEST_F(ObjectLookups, EndpointsById) {
    EXPECT_EQ(FindServerEndpoint(9), 0);
    EXPECT_EQ(CurrentEndpointIndex(), 0);
    const int first = SetServerEndpoint(9, 0, "north", false);
    const int second = SetServerEndpoint(12, 0, "south", false);
    EXPECT_EQ(FindServerEndpoint(9), first);
    EXPECT_EQ(FindServerEndpoint(12), second);
    EXPECT_EQ(CurrentEndpointIndex(), 1);

    ClearServerEndpoints();
    // With the table cleared, a second port alone is enough to make entry 1 the current one.
    ServerEndpointTable()[1].secondPort = 10500;
    EXPECT_EQ(CurrentEndpointIndex(), 1);
}

}  // namespace
