/*
 * Covers when a position report is sent and how the full one is packed. The tick sender picks
 * between the full report, code 169, and the short one, code 186, by movement and by its place in
 * a round of eight. The player's motion is reached through a session pointer, which the tests aim
 * at a local and clear before that local goes away.
 */
#include <algorithm>
#include <vector>

#include "client/state/service_replies.h"
#include "client/messages/position_messages.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "game/state/player/player_session.h"

namespace {

using PositionMessages = ProtocolTest;

std::vector<int> Codes() {
    std::vector<int> codes;
    for (const SentFrame& frame : TakeSentFrames()) {
        codes.push_back(frame.code);
    }
    return codes;
}

TEST_F(PositionMessages, MovesSendTheFullReportStandingStillOnlyTickZeroAndFour) {
    PlayerMotion motion;
    Session().records.motion = &motion;
    motion.x = 1000.0f;
    SendPlayerPositionTick(&state_);
    EXPECT_EQ(Codes(), (std::vector<int>{169}));

    // Standing still for a whole round: tick 0 sends the full report and
    // tick 4 the short one.
    std::vector<int> round;
    // Eight ticks cover a whole round wherever it starts; the codes are sorted because the start
    // decides which report comes first.
    for (int i = 0; i < 8; ++i) {
        SendPlayerPositionTick(&state_);
        for (const int code : Codes()) {
            round.push_back(code);
        }
    }
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, (std::vector<int>{169, 186}));

    for (int i = 0; i < 8; ++i) {
        motion.x += 5.0f;
        SendPlayerPositionTick(&state_);
        EXPECT_EQ(Codes(), (std::vector<int>{169}));
    }
    Session().records.motion = nullptr;
}

TEST_F(PositionMessages, FullReportFields) {
    PlayerMotion motion;
    motion.z = -12.5f;
    motion.heading = 0x123;
    motion.speed1 = -40.7f;
    motion.onGround = 1;
    Session().records.motion = &motion;
    SetPlayerStat(kSessionIdStat, 0x0506);
    state_.movementMode = 2;
    SendPlayerPosition(&state_, 3, 0);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    const auto& p = frames[0].payload;
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(p[0] << 8 | p[1], 0x0506);
    // The speed loses its fraction and its sign moves to bit 9: -40.7 gives 40 | 0x200. The
    // movement mode sits above it from bit 10.
    EXPECT_EQ(p[2] << 8 | p[3], 40 | 0x200 | 2 << 10);
    EXPECT_EQ(p[4] << 8 | p[5], 0x8000 | 12);
    // The tick goes into the top three bits, 3 * 8192, above the heading.
    EXPECT_EQ(p[12] << 8 | p[13], 0x123 + 3 * 8192);
    EXPECT_EQ(p[16], 0x02);
    Session().records.motion = nullptr;
}

}  // namespace
