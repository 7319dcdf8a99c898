/*
 * Sends message 32, which places the player, and message 36, which sets the world variant, and
 * checks the globals and session records they write. PlayerObject builds a valid payload that the
 * tests then alter to reach one edge at a time. The motion record is a local that the session only
 * points at, so it is attached before the dispatch and detached before the test returns.
 */
#include <string>
#include <vector>

#include "client/state/service_replies.h"
#include "client/handlers/world_values.h"
#include "client/state/client_state.h"
#include "game/world/session/world_session_values.h"
#include "tests/client/support/protocol_fixture.h"
#include "game/state/player/player_session.h"

namespace {

using WorldValues = ProtocolTest;

// Fills the 23 fixed bytes: the id at 0, z at 2, x at 4, y at 8, heading at 12, flags at 14, a and
// b at 16 and 18, and the region at 20. Byte 22 stays zero.
std::vector<std::uint8_t> PlayerObject(unsigned a, unsigned b, std::uint8_t flags) {
    std::vector<std::uint8_t> payload(23);
    PutBig16(payload, 0, 77);
    // Read as a signed 16-bit number this is -10.
    PutBig16(payload, 2, 0xFFF6);
    PutBig32(payload, 4, 5000);
    PutBig32(payload, 8, 6000);
    PutBig16(payload, 12, 1024);
    payload[14] = flags;
    PutBig16(payload, 16, a);
    PutBig16(payload, 18, b);
    PutBig16(payload, 20, 27);
    return payload;
}

TEST_F(WorldValues, PlayerObjectPlacesThePlayer) {
    PlayerMotion motion;
    Session().records.motion = &motion;
    Dispatch(32, PlayerObject(0, 7, 0x81));
    EXPECT_EQ(GetPlayerStat(kOwnServerIdStat), 77);
    EXPECT_FLOAT_EQ(motion.x, 5000.0f);
    // The service's z of -10 lies below the floor (terrain 0 until zone cells
    // load): the player stands on it.
    EXPECT_FLOAT_EQ(motion.z, 0.0f);
    EXPECT_EQ(motion.heading, 1024);
    EXPECT_EQ(motion.onGround, 1);
    EXPECT_EQ(InstanceFlag, 1);
    EXPECT_EQ(UnderwaterStart, 1);
    EXPECT_EQ(WorldSession().divingViewsAllowed, 1);
    EXPECT_EQ(RegionNumber, 27);
    EXPECT_EQ(Replies().login.playerObjectArrived, 1);

    // With a, b and the flags all zero the instance and diving values must fall back to 0, while
    // the player still stands on the ground.
    Dispatch(32, PlayerObject(0, 0, 0));
    EXPECT_EQ(InstanceFlag, 0);
    EXPECT_EQ(WorldSession().divingViewsAllowed, 0);
    EXPECT_EQ(motion.onGround, 1);
    // The record goes out of scope here, and the session must not keep a pointer to it.
    Session().records.motion = nullptr;
}

TEST_F(WorldValues, APlayerObjectOutsideTheWorldIsRefused) {
    PlayerMotion motion;
    motion.x = 100.0f;
    motion.y = 200.0f;
    Session().records.motion = &motion;
    // The bad value goes into x alone and then into y alone, so either one must be enough to
    // refuse the whole message, the id included.
    for (const std::size_t offset : {4u, 8u}) {
        std::vector<std::uint8_t> payload = PlayerObject(0, 0, 0);
        PutBig32(payload, offset, 0xF0000000u);
        Dispatch(32, payload);
    }
    EXPECT_FLOAT_EQ(motion.x, 100.0f);
    EXPECT_FLOAT_EQ(motion.y, 200.0f);
    EXPECT_NE(GetPlayerStat(kOwnServerIdStat), 77);
    Session().records.motion = nullptr;
}

TEST_F(WorldValues, AreaLabelIsCutAndTerminated) {
    std::vector<std::uint8_t> payload = PlayerObject(0, 0, 0);
    payload[22] = 1;
    // Of the 100 letters 63 are kept, followed by the terminator.
    payload.insert(payload.end(), 100, 'a');
    Dispatch(32, payload);
    EXPECT_EQ(std::string(AreaLabel), std::string(63, 'a'));
    // Byte 22 is still 1 but no text follows it, so the label must become empty instead of keeping
    // the old letters.
    payload.resize(23);
    Dispatch(32, payload);
    EXPECT_STREQ(AreaLabel, "");
}

TEST_F(WorldValues, WorldVariantOutsideItsRangeResetsOnce) {
    WorldVariant = 5;
    WorldRefresh = 0;
    Dispatch(36, {0, 0, 0, 27});
    EXPECT_EQ(WorldVariant, 0);
    EXPECT_EQ(WorldRefresh, 1);
    WorldRefresh = 0;
    // The variant is already 0 now, so the same bad value must not ask for another refresh.
    Dispatch(36, {0, 0, 0, 27});
    EXPECT_EQ(WorldRefresh, 0);
    // 26 is accepted and 27 is not, which fixes the upper end of the range.
    Dispatch(36, {0, 0, 0, 26});
    EXPECT_EQ(WorldVariant, 26);
    // A payload one byte short must leave the variant as it was.
    Dispatch(36, {0, 0, 1});
    EXPECT_EQ(WorldVariant, 26);
}

}  // namespace
