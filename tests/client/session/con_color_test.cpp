/*
 * Checks the colour number GetConColor gives an object, which depends on relation, group,
 * affiliation and level. A table pairs a player level with a function that builds the object, and
 * the loop restarts the fixture and blanks the player's records before calling it. Two further
 * tests cover a level offset that applies in one region only and a player without a name record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/state/con_color.h"
#include "client/state/client_state.h"
#include "game/figures/plates/name_plates.h"
#include "game/state/relations/group_members.h"
#include "game/state/relations/object_relations.h"
#include "tests/client/session/object_helpers_fixture.h"
#include "game/state/player/player_session.h"

namespace {

using ConColor = ObjectHelpersTest;

// The object is given as a function and not as an id, because it can only be created once the loop
// has restarted the fixture for its case.
struct ColourCase {
    std::string what;
    int playerLevel;
    std::function<int()> makeObject;
    int colour;
};

TEST_F(ConColor, ColourClassOfEachRelation) {
    const ColourCase cases[] = {
        {"own object", 1, [this]() {
             const int id = AddObject(kPlayerFigureKind, 100);
             state_.ownObjectId = id;
             return id;
         }, 0},
        {"dead creature", 10, []() {
             // The creature has the player's own level, yet being dead decides the colour.
             const int id = AddCreature(101, 10);
             Object(id).dead = 1;
             return id;
         }, 8},
        {"special plate", 10, []() {
             const int id = AddObject(kPlayerFigureKind, 102);
             Object(id).namePlate = 12;
             NamePlateSetKind(kSpecialPlateKind, 12);
             return id;
         }, 8},
        {"friendly creature", 10, []() {
             const int id = AddCreature(103, 60);
             // The matching realm decides here, although the creature is 50 levels above the
             // player.
             Object(id).realm = 1;
             Relations().ruleSet = [] { return 0; };
             Relations().playerRealm = [] { return 1; };
             return id;
         }, 11},
        {"level-50 creature for a level-1 player", 1, []() { return AddCreature(104, 50); }, 7},
        {"creature of the player's level", 20, []() { return AddCreature(105, 20); }, 4},
        {"creature far below", 20, []() { return AddCreature(106, 2); }, 1},
        {"creature on the highest threshold", 40, []() { return AddCreature(107, 50); }, 6},
        {"level-60 player, level-61 creature: level-50 row", 60, []() { return AddCreature(108, 61); }, 7},
        {"level-60 player, level-50 creature: level-50 row", 60, []() { return AddCreature(109, 50); }, 4},
        {"group member", 10, []() {
             // The id sits in slot 3 with the slots before it unset, so looking at the first slot
             // alone would not find it.
             GroupServerIds[3] = 110;
             return AddObject(kPlayerFigureKind, 110);
         }, 13},
        {"creature carrying a group member's id", 20, []() {
             // Group membership counts for players only: a creature with a listed id still gets
             // the colour of its level, 4 for an equal level.
             GroupServerIds[0] = 118;
             return AddCreature(118, 20);
         }, 4},
        {"enemy", 10, []() {
             const int id = AddObject(kPlayerFigureKind, 111);
             Object(id).realm = 2;
             Relations().ruleSet = [] { return 0; };
             Relations().playerRealm = [] { return 1; };
             return id;
         }, 12},
        {"enemy guardian by level, 7/8", 20, []() {
             const int id = AddObject(kPlayerFigureKind, 112);
             Object(id).level = 24;  // 21: above 20, not above 22
             // The caption picks the fraction of the level that counts. Caption 2 takes 7/8, so 24
             // becomes 21; caption 3 in the next case takes 3/4, so 24 becomes 18 and the colour
             // drops from 5 to 3.
             Object(id).caption = 2;
             Object(id).realm = 2;
             Relations().ruleSet = [] { return 0; };
             Relations().playerRealm = [] { return 1; };
             return id;
         }, 5},
        {"enemy guardian by level, 3/4", 20, []() {
             const int id = AddObject(kPlayerFigureKind, 113);
             Object(id).level = 24;  // 18: not above 18
             Object(id).caption = 3;
             Object(id).realm = 2;
             Relations().ruleSet = [] { return 0; };
             Relations().playerRealm = [] { return 1; };
             return id;
         }, 3},
        {"same affiliation", 10, [this]() {
             names_.affiliationId = 77;
             names_.affiliationByte = 2;
             const int id = AddObject(kPlayerFigureKind, 114);
             // Both the id and the byte must match the player's for colour 10; the next case
             // changes only the byte and gets 0. Ids that are zero on both sides are no match
             // either.
             Object(id).guildId = 77;
             Object(id).groupMarker = 2;
             return id;
         }, 10},
        {"same affiliation id, other byte", 10, [this]() {
             names_.affiliationId = 77;
             names_.affiliationByte = 2;
             const int id = AddObject(kPlayerFigureKind, 115);
             Object(id).guildId = 77;
             Object(id).groupMarker = 3;
             return id;
         }, 0},
        {"no affiliation on either side", 10, []() { return AddObject(kPlayerFigureKind, 116); }, 0},
        {"ground object", 10, []() { return AddObject(kGroundObjectKind, 117); }, 0},
    };
    for (const ColourCase& c : cases) {
        // The framework sets the fixture up once per test, so the loop restarts it by hand for
        // each case. The framework's own SetUp before the first case and TearDown after the last
        // keep the calls paired.
        TearDown();
        SetUp();
        names_ = PlayerNameRecord{};
        state_ = PlayerState{};
        // The level has to follow the blanking above, which would erase it, and makeObject has to
        // follow both because some cases write to these records.
        names_.level = c.playerLevel;
        const int object = c.makeObject();
        EXPECT_EQ(GetConColor(object), c.colour) << c.what;
        // The special plate case changes the kind of plate 12, which is set back here so that it
        // cannot affect later cases.
        NamePlateSetKind(0, 12);
    }
}

TEST_F(ConColor, LevelOffsetCountsOnlyInItsRegion) {
    names_.level = 20;
    const int creature = AddCreature(120, 25);
    // In region 27 the offset is taken off the creature's level: 25 - 5 = 20 equals the player's
    // level and gives 4. Elsewhere the full 25 counts and gives 6.
    Object(creature).conLevelOffset = 5;
    EXPECT_EQ(GetConColor(creature), 6);
    Client().choice.currentRegion = 27;
    EXPECT_EQ(GetConColor(creature), 4);
}

TEST_F(ConColor, MissingNameRecordComparesAgainstRowZero) {
    Session().records.name = nullptr;
    // Without a name record even a level-1 creature gets the top colour 7, and level 0 gets 1
    // instead of the 4 that equal levels give at 20.
    EXPECT_EQ(GetConColor(AddCreature(121, 1)), 7);
    EXPECT_EQ(GetConColor(AddCreature(122, 0)), 1);
}

}  // namespace
