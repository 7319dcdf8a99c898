/*
 * Dispatches object messages by number and checks the object table, the session table and the
 * frames sent in reply. The builders write big-endian fields at fixed offsets and leave the other
 * bytes zero. Steps within a test build on the state left by earlier ones, so their order matters.
 */
#include <cstring>
#include <vector>

#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"

namespace {

using ObjectMessages = ProtocolTest;

// Byte 28 gives the name length without the terminator; the text and one zero byte follow.
std::vector<std::uint8_t> Creature(unsigned serverId, std::uint32_t x, std::uint32_t y, const char* name) {
    std::vector<std::uint8_t> payload(29);
    PutBig16(payload, 0, serverId);
    PutBig32(payload, 8, x);
    PutBig32(payload, 12, y);
    payload[28] = static_cast<std::uint8_t>(std::strlen(name));
    payload.insert(payload.end(), name, name + std::strlen(name));
    payload.push_back(0);
    return payload;
}

// Coordinates are 16-bit here but 32-bit in Creature, and the server id sits at byte 16 instead of
// at the front.
std::vector<std::uint8_t> Movement(unsigned serverId, unsigned speed, unsigned x, unsigned y) {
    std::vector<std::uint8_t> payload(24);
    PutBig16(payload, 0, speed);
    PutBig16(payload, 4, x);
    PutBig16(payload, 8, y);
    PutBig16(payload, 16, serverId);
    payload[20] = 90;
    return payload;
}

TEST_F(ObjectMessages, CreatureAppearsMovesAndLeaves) {
    Dispatch(218, Creature(300, 1000, 2000, "Wolf"));
    const int object = FindObjectByServerId(300);
    ASSERT_GT(object, 0);
    EXPECT_EQ(GetGameObject(object).kind, kCreatureKind);
    char name[48];
    GetGameObjectName(kObjectName, object, name, sizeof(name));
    EXPECT_STREQ(name, "Wolf");

    // From 1000 to 1200 is a step of 200: x takes the new value at once and 350 is left to smooth.
    Dispatch(161, Movement(300, 50, 1200, 2000));
    EXPECT_FLOAT_EQ(GetGameObject(object).x, 1200.0f);
    EXPECT_EQ(GetGameObject(object).smoothLeft, 350);
    EXPECT_EQ(GetGameObject(object).health, 90);

    // From 1200 to 1401 is 201, one more than before, and the object jumps there with no
    // smoothing.
    Dispatch(161, Movement(300, 50, 1401, 2000));
    EXPECT_FLOAT_EQ(GetGameObject(object).x, 1401.0f);
    EXPECT_EQ(GetGameObject(object).smoothLeft, 0);

    // At speed 400 a step of 1 is ignored and x stays at 1401, while the step of 100 to 1501 is
    // taken.
    Dispatch(161, Movement(300, 400, 1402, 2000));
    EXPECT_FLOAT_EQ(GetGameObject(object).x, 1401.0f);
    EXPECT_EQ(GetGameObject(object).smoothLeft, 0);
    Dispatch(161, Movement(300, 400, 1501, 2000));
    EXPECT_FLOAT_EQ(GetGameObject(object).x, 1501.0f);

    // The first two bytes are the server id: 0x012C is 300.
    Dispatch(162, {0x01, 0x2C, 0, 1});
    EXPECT_EQ(FindObjectByServerId(300), 0);
    EXPECT_FALSE(IsGameObjectActive(object));
}

TEST_F(ObjectMessages, UnknownObjectsAreAskedForOnce) {
    Dispatch(161, Movement(301, 0, 0, 0));
    // The repeated message must not send a second request while the object is still unknown.
    Dispatch(161, Movement(301, 0, 0, 0));
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 190);
}

TEST_F(ObjectMessages, PlayerFigureStates) {
    std::vector<std::uint8_t> create(27);
    PutBig16(create, 0, 12);
    PutBig16(create, 2, 400);
    create[26] = 3;
    create.insert(create.end(), {'A', 'n', 'n', 0, 0, 0, 0, 0});
    Dispatch(75, create);
    const int object = FindPlayerObjectBySession(12);
    ASSERT_GT(object, 0);
    EXPECT_EQ(GetGameObject(object).kind, kPlayerFigureKind);

    std::vector<std::uint8_t> state(18);
    PutBig16(state, 0, 12);
    PutBig16(state, 2, 0x2000 | 0x4000 | 0x8000);
    // Health has to come out as 55 and not 183, so the top bit of byte 17 is not part of it.
    state[17] = 0x80 | 55;
    Dispatch(169, state);
    EXPECT_EQ(GetGameObject(object).strafeBits, 17);
    EXPECT_EQ(GetGameObject(object).health, 55);
    EXPECT_EQ(GetGameObject(object).combatStance, 1);

    // With posture 11 in place, a 186 message that is zero apart from the session removes both the
    // figure and its session.
    GetGameObject(object).posture = 11;
    std::vector<std::uint8_t> alive(10);
    PutBig16(alive, 0, 12);
    Dispatch(186, alive);
    EXPECT_FALSE(IsGameObjectActive(object));
    EXPECT_FALSE(IsSessionKnown(12));
}

TEST_F(ObjectMessages, StatesOfUnknownSessions) {
    std::vector<std::uint8_t> shortState(10);
    PutBig16(shortState, 0, 33);
    Dispatch(186, shortState);
    EXPECT_TRUE(TakeSentFrames().empty());

    // The session is now known but still has no object, so the longer state message sends two
    // frames, and 190 must come before 213.
    AddSessionRow(33, "Rider");
    std::vector<std::uint8_t> state(18);
    PutBig16(state, 0, 33);
    PutBig16(state, 2, 6 << 10);
    PutBig16(state, 12, 909);
    Dispatch(169, state);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, 190);
    EXPECT_EQ(frames[1].code, 213);
}

}  // namespace
