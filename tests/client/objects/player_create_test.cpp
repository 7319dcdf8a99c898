/*
 * Sends code 75 messages and checks the session row, the player figure and the horse that come out
 * of them. The first tests cover how a new message meets an existing row or a full table; the
 * later ones cover how monster records and message bytes turn into object fields. Monster rows
 * have to be filled before the dispatch, because size, radius and hover height are worked out
 * while the figure is created.
 */
#include <gtest/gtest.h>

#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/objects/object_payloads.h"

namespace {

using PlayerCreate = ObjectMessageTest;

constexpr int kMonster = 33;

// A radius column of 0 makes the radius come from the size instead. The row stays filled for later
// messages, until the fixture clears the records.
void FillMonster(int size, int radius, int hoverLow, int hoverHigh) {
    MonsterRecord& row = MonsterRecordTable()[kMonster];
    row.column[14] = size;
    row.column[36] = radius;
    row.column[33] = hoverLow;
    row.column[34] = hoverHigh;
}

TEST_F(PlayerCreate, ARowUnderAnotherNameGoesWithItsFigureFirst) {
    Dispatch(75, PlayerCreatePayload({}));
    const int first = FindObjectByServerId(400);
    ASSERT_GT(first, 0);
    const int row = FindSessionRow(12);
    // Marks the row, so that a dead value of 0 later shows it was made afresh and not carried
    // over.
    Sessions().rows[row].dead = 1;

    PlayerCreateFields renamed;
    renamed.serverId = 401;
    renamed.names[0] = "Bob";
    Dispatch(75, PlayerCreatePayload(renamed));
    EXPECT_EQ(FindObjectByServerId(400), 0);
    const int newRow = FindSessionRow(12);
    ASSERT_GT(newRow, 0);
    EXPECT_STREQ(Sessions().rows[newRow].name, "Bob");
    EXPECT_EQ(Sessions().rows[newRow].dead, 0);
    // The session must lead to the new figure, not to the one removed with the old row.
    EXPECT_EQ(FindPlayerObjectBySession(12), FindObjectByServerId(401));
}

TEST_F(PlayerCreate, TheSameNameKeepsTheRowAndReplacesTheFigure) {
    // Names longer than the row's 20 bytes and in another case still match.
    PlayerCreateFields fields;
    fields.names[0] = "Aldebrandina-Silverleaf";
    Dispatch(75, PlayerCreatePayload(fields));
    const int row = FindSessionRow(12);
    ASSERT_GT(row, 0);
    // Here the mark has to survive, because the row is kept and only the figure is replaced. The
    // name has 23 characters, so the stored copy is shorter than the one sent.
    Sessions().rows[row].dead = 1;

    fields.serverId = 402;
    fields.names[0] = "ALDEBRANDINA-SILVERLEAF";
    Dispatch(75, PlayerCreatePayload(fields));
    EXPECT_EQ(FindSessionRow(12), row);
    EXPECT_EQ(Sessions().rows[row].dead, 1);
    EXPECT_EQ(FindObjectByServerId(400), 0);
    EXPECT_EQ(FindPlayerObjectBySession(12), FindObjectByServerId(402));
}

TEST_F(PlayerCreate, TheOwnSessionAndAFullTableAreIgnored) {
    // This stat holds the player's own session number, so a create message for session 12 would be
    // about the player's own figure and makes no row.
    stats_[118] = 12;
    Dispatch(75, PlayerCreatePayload({}));
    EXPECT_FALSE(IsSessionKnown(12));

    stats_[118] = 0;
    // These 499 rows use up the table. Session 12 then gets no row, and no figure may be left
    // behind without one.
    for (int session = 1000; session < 1499; ++session) {
        ASSERT_GT(AddSessionRow(session, "x"), 0);
    }
    Dispatch(75, PlayerCreatePayload({}));
    EXPECT_FALSE(IsSessionKnown(12));
    EXPECT_EQ(FindObjectByServerId(400), 0);
}

TEST_F(PlayerCreate, SizeRadiusAndScaleFromTheMonsterRowAndBuild) {
    struct Case {
        unsigned build;
        int radiusColumn;
        int scale;
        int size;
        int radius;
    };
    // The build scales first and whole-number division follows. Build 1 gives 60 * 95 / 100 = 57
    // and a radius of 57 / 3 = 19. A radius column of 30 is scaled itself: 30 * 105 / 100 = 31.5,
    // cut to 31.
    const Case cases[] = {
        {0, 0, 100, 60, 20},
        {1, 0, 95, 57, 19},
        {2, 0, 100, 60, 20},
        {3, 0, 105, 63, 21},
        {3, 30, 105, 63, 31},
    };
    for (const Case& c : cases) {
        FillMonster(60, c.radiusColumn, 0, 0);
        PlayerCreateFields fields;
        // The monster id sits in the low bits, the build in bits 11 and 12 and the figure variant
        // from bit 13 up. Build 3 with variant 5 gives 0xA000 + 0x1800 + 0x21 = 0xB821.
        fields.model = kMonster | (c.build << 11) | (5u << 13);
        Dispatch(75, PlayerCreatePayload(fields));
        const GameObject& o = GetGameObject(FindObjectByServerId(400));
        EXPECT_EQ(o.monsterId, kMonster);
        EXPECT_EQ(o.figureVariant, 5);
        EXPECT_EQ(o.scalePercent, c.scale) << "build " << c.build;
        EXPECT_EQ(o.size, c.size) << "build " << c.build;
        EXPECT_EQ(o.radius, c.radius) << "build " << c.build << " radius column " << c.radiusColumn;
    }
}

TEST_F(PlayerCreate, HoverHeightFromTheMonsterRange) {
    // With equal bounds there is no range to pick from, and the height is exactly 10.
    FillMonster(60, 0, 10, 10);
    PlayerCreateFields fields;
    fields.model = kMonster;
    Dispatch(75, PlayerCreatePayload(fields));
    EXPECT_FLOAT_EQ(GetGameObject(FindObjectByServerId(400)).hoverHeight, 10.0f);

    // The upper bound is left out, so only 10, 11 and 12 may appear. The height is picked anew for
    // each figure, and sixty tries make it very unlikely that one of the three is missed.
    FillMonster(60, 0, 10, 13);
    bool seen[3] = {};
    for (int i = 0; i < 60; ++i) {
        Dispatch(75, PlayerCreatePayload(fields));
        const float hover = GetGameObject(FindObjectByServerId(400)).hoverHeight;
        ASSERT_GE(hover, 10.0f);
        ASSERT_LT(hover, 13.0f);
        seen[static_cast<int>(hover) - 10] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(PlayerCreate, AppearanceValuesAndIndices) {
    struct Case {
        std::uint8_t fifthNibble;
        int fifth;
    };
    // Nibbles 1 and 4 come out one lower, 0 comes out as 4, and 5 and 15 pass through unchanged.
    const Case cases[] = {{0, 4}, {1, 0}, {4, 3}, {5, 5}, {15, 15}};
    for (const Case& c : cases) {
        PlayerCreateFields fields;
        // Most bytes hold two values, high nibble first: 0x12 gives 1 and 2, and 0xAB gives 10 and
        // 11. The third byte's low nibble is filled with 0x0F so that a mix-up with the tested
        // high nibble would show.
        const std::uint8_t appearance[8] = {0x12, 0x34, static_cast<std::uint8_t>(c.fifthNibble << 4 | 0x0F),
                                            0x56, 9, 0x07, 0x89, 0xAB};
        std::copy(std::begin(appearance), std::end(appearance), fields.appearance);
        // Replaces the 9 from the array. This byte is read whole, as the level, and not as two
        // nibbles.
        fields.appearance[4] = 42;
        Dispatch(75, PlayerCreatePayload(fields));
        const GameObject& o = GetGameObject(FindObjectByServerId(400));
        EXPECT_EQ(o.playerAppearance[0], 1);
        EXPECT_EQ(o.playerAppearance[1], 2);
        EXPECT_EQ(o.playerAppearance[2], 3);
        EXPECT_EQ(o.playerAppearance[3], 4);
        EXPECT_EQ(o.playerHairStyle, static_cast<std::uint32_t>(c.fifth)) << "nibble " << int{c.fifthNibble};
        EXPECT_EQ(o.appearanceNibble, 4);
        EXPECT_EQ(o.level, 42);
        EXPECT_EQ(o.appearanceA, 5);
        EXPECT_EQ(o.appearanceC, 6);
        EXPECT_EQ(o.appearanceD, 7);
        EXPECT_EQ(o.appearanceE, 8);
        EXPECT_EQ(o.appearanceF, 9);
        EXPECT_EQ(o.colourScheme, 10);
        EXPECT_EQ(o.colourVariant, 11);
    }
}

TEST_F(PlayerCreate, FlagsNamesAndAJumpToThePosition) {
    PlayerCreateFields fields;
    fields.x = 500;
    fields.y = 700;
    // Bits 0x04, 0x10 and 0x80 stay clear, so the checks below see unset results as well as set
    // ones.
    fields.flags = 0x01 | 0x02 | 0x08 | 0x20 | 0x40;
    fields.names[1] = "Guild";
    fields.names[2] = "Last";
    fields.names[3] = "Sir";
    fields.names[4] = "Extra";
    Dispatch(75, PlayerCreatePayload(fields));
    const int object = FindObjectByServerId(400);
    const GameObject& o = GetGameObject(object);
    EXPECT_EQ(o.kind, kPlayerFigureKind);
    EXPECT_EQ(o.dead, 1);
    EXPECT_EQ(o.terrainOnly, 1);
    EXPECT_EQ(o.realm, 2);
    EXPECT_EQ(o.partToggle1, 1);
    EXPECT_EQ(o.partToggle2, 0);
    EXPECT_EQ(o.specialFigure, 1);
    EXPECT_EQ(o.stepHeight, 128);
    EXPECT_EQ(o.zoneId, 1);
    EXPECT_FLOAT_EQ(o.x, 500.0f);
    EXPECT_FLOAT_EQ(o.y, 700.0f);
    // A newly created figure takes its position at once, with no blend or delay left to run.
    EXPECT_EQ(o.smoothLeft, 0);
    EXPECT_EQ(o.snapDelay, 0);
    // The object's name slots are in a different order from the message: the player's name is sent
    // first but read back from slot 3.
    const char* expected[5] = {"Guild", "Last", "Sir", "Ann", "Extra"};
    for (int slot = 0; slot < 5; ++slot) {
        char name[48];
        GetGameObjectName(slot, object, name, sizeof(name));
        EXPECT_STREQ(name, expected[slot]) << "slot " << slot;
    }
}

TEST_F(PlayerCreate, TheHorseTakesItsBytesInTheRidersOrder) {
    PlayerCreateFields fields;
    // The kind 7 comes first. Of the four bytes after it, the third and first become the two
    // textures (33, 11) and the fourth and second the two appearance values (44, 22).
    fields.horse = {7, 11, 22, 33, 44};
    Dispatch(75, PlayerCreatePayload(fields));
    const int rider = FindObjectByServerId(400);
    ASSERT_GT(rider, 0);
    EXPECT_EQ(GetGameObject(rider).ridingHorse, 1);
    // The horse's kind belongs to the separate horse object, so the rider's own mount model stays
    // 0.
    EXPECT_EQ(GetGameObject(rider).mountModel, 0u);
    const int horse = static_cast<int>(GetGameObject(rider).horseId);
    ASSERT_TRUE(IsGameObjectActive(horse));
    const GameObject& h = GetGameObject(horse);
    EXPECT_EQ(h.kind, kCreatureKind);
    EXPECT_EQ(h.mountModel, 7u);
    EXPECT_EQ(h.figureTextureA, 33u);
    EXPECT_EQ(h.figureTextureB, 11u);
    EXPECT_EQ(h.mountAppearanceA, 44);
    EXPECT_EQ(h.mountAppearanceB, 22);
    EXPECT_EQ(h.ownerRiderId, static_cast<std::uint32_t>(rider));

    // A kind other than 0 needs four more bytes and only two follow. The whole message is dropped,
    // and figure 400 of the same session survives, so nothing may be replaced before the length is
    // known to be good.
    fields.horse = {7, 11, 22};
    fields.serverId = 405;
    Dispatch(75, PlayerCreatePayload(fields));
    EXPECT_EQ(FindObjectByServerId(405), 0);
    EXPECT_GT(FindObjectByServerId(400), 0);
}

}  // namespace
