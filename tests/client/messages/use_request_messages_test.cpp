/*
 * Checks the exact payload bytes that a group of request builders produce from hand-set client
 * state. The fixture hands the session its own motion record, each test writes the motion and
 * selection fields a builder reads, and CheckBuilderCases compares the message code and payload of
 * each call. Cases made with NoFrame expect the call to send nothing. Values wider than a byte are
 * expected high byte first.
 */
#include <vector>

#include "client/messages/use_request_messages.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/zone_coordinates.h"
#include "tests/client/messages/builder_cases.h"
#include "tests/client/support/protocol_fixture.h"

namespace {

// Differs from 0 and from 9, so the flag rows can tell the own object from an empty selection and
// from some other object.
constexpr int kOwnObject = 5;

class UseRequestMessages : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        // The session keeps a pointer into the fixture, so later writes to motion_ reach the
        // builders without installing it again.
        Session().records.motion = &motion_;
        state_.ownObjectId = kOwnObject;
    }
    PlayerMotion motion_;
};

TEST_F(UseRequestMessages, SecondSpeedFieldInTheMotionWord) {
    struct Speed {
        float speed;
        unsigned word;
    };
    // Magnitudes under 32 are sent as 0 and the fraction is dropped, so 40.7 gives 40. Nine bits
    // are kept: 600 & 0x1FF is 88. A negative speed sets bit 0x200, so -32 becomes 0x220, sent as
    // 0x02 and 0x20.
    const std::vector<Speed> speeds = {
        {31.9f, 0}, {32.0f, 32}, {40.7f, 40}, {600.0f, 600 & 0x1FF}, {-31.9f, 0}, {-32.0f, 32 | 0x200},
        {-40.7f, 40 | 0x200},
    };
    for (const Speed& s : speeds) {
        motion_.speed2 = s.speed;
        CheckBuilderCases({{"use request", [] { SendUseRequest(1, 2); }, 113, 0,
                            {static_cast<std::uint8_t>(s.word >> 8), static_cast<std::uint8_t>(s.word), 1, 2}}});
    }
}

TEST_F(UseRequestMessages, MotionFlagsInTheUpperByte) {
    struct Flags {
        float leading;
        int onGround;
        float vertical;
        int target;
        int second;
        int third;
        float groundX;
        unsigned upper;
    };
    // Bit 0x40 is set by leading motion, or by vertical speed while on the ground. The own object
    // as target with no second selection gives 0x80 | 0x20, and a second selection of 9 takes the
    // 0x20 away again. Ground X 4097 sets nothing.
    const std::vector<Flags> cases = {
        {1.0f, 0, 0.0f, 0, 0, 0, 0.0f, 0x40},
        {0.0f, 1, 2.0f, 0, 0, 0, 0.0f, 0x40},
        {0.0f, 1, 0.0f, 0, 0, 0, 0.0f, 0x00},
        {0.0f, 0, 0.0f, kOwnObject, 0, 0, 0.0f, 0xA0},
        {0.0f, 0, 0.0f, kOwnObject, 9, 0, 0.0f, 0x80},
        {0.0f, 0, 0.0f, 0, kOwnObject, kOwnObject, 10.0f, 0x38},
        {0.0f, 0, 0.0f, 0, 0, 0, 4097.0f, 0x00},
    };
    // Each row writes all seven inputs, so no flag carries over from the row before.
    for (const Flags& c : cases) {
        motion_.leadingMotion = c.leading;
        motion_.onGround = c.onGround;
        motion_.speed3 = c.vertical;
        Session().selection.currentTarget = c.target;
        Session().selection.secondSelection = c.second;
        Session().selection.thirdSelection = c.third;
        Session().selection.groundTargetX = c.groundX;
        CheckBuilderCases({{"msg187", [] { SendMsg187(3, 4); }, 187, 0,
                            {static_cast<std::uint8_t>(c.upper), 0, 3, 4}}});
    }
}

TEST_F(UseRequestMessages, Msg125ReportsThePositionAndCountsTheMove) {
    motion_.x = 300.0f;
    motion_.y = 700.0f;
    motion_.z = -3.7f;
    motion_.heading = 0x0123;
    Session().selection.moved = 1;
    // The expected zone values come from the same world functions, so this test pins their place
    // in the payload, not the zone arithmetic.
    const auto zoneX = static_cast<unsigned>(WldWorldToZoneX(motion_.x, motion_.y));
    const auto zoneY = static_cast<unsigned>(WldWorldToZoneY(motion_.x, motion_.y));
    const auto zone = static_cast<unsigned>(WldGetZoneAtPoint(motion_.x, motion_.y));
    // Only the leading motion word differs between the two sends. A height of -3.7 is sent as
    // magnitude 3 with the top bit set, 0x80 0x03, and the arguments 3 and 4 appear in reverse
    // order.
    auto expected = [&](unsigned word) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word),
                                         0x01, 0x23,
                                         static_cast<std::uint8_t>(zoneX >> 8), static_cast<std::uint8_t>(zoneX),
                                         static_cast<std::uint8_t>(zoneY >> 8), static_cast<std::uint8_t>(zoneY),
                                         static_cast<std::uint8_t>(zone >> 8), static_cast<std::uint8_t>(zone),
                                         0x80, 0x03, 4, 3, 0, 0};
    };
    // The moved flag reports speed 1 once and is cleared.
    CheckBuilderCases({
        {"moved", [] { SendMsg125(3, 4); }, 125, 0, expected(1)},
        {"after the move", [] { SendMsg125(3, 4); }, 125, 0, expected(0)},
    });
    EXPECT_EQ(Session().selection.moved, 0);
}

TEST_F(UseRequestMessages, SmallRequestLayouts) {
    // Msg118 takes 0 to 19; the neighbours 20 and -1 send no frame.
    CheckBuilderCases({
        {"msg237", [] { SendMsg237(0x0506); }, 237, 0, {0x05, 0x06, 0, 0}},
        {"msg138", [] { SendMsg138(1, 2, 3); }, 138, 0, {1, 2, 3, 0}},
        {"msg245", [] { SendMsg245(7, 8); }, 245, 0, {0, 0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"delve", [] { SendDelveRequest(0x0102, 0x03040506); }, 216, 0, {0x01, 0x02, 0, 0, 0x03, 0x04, 0x05, 0x06}},
        {"msg118 0", [] { SendMsg118(0); }, 118, 0, {0, 0, 0, 0}},
        {"msg118 19", [] { SendMsg118(19); }, 118, 0, {19, 0, 0, 0}},
        NoFrame("msg118 20", [] { SendMsg118(20); }),
        NoFrame("msg118 -1", [] { SendMsg118(-1); }),
        {"msg248", [] { SendMsg248(0x0A0B); }, 248, 0, {0x0A, 0x0B, 0, 0}},
    });
}

TEST_F(UseRequestMessages, MotionRequestsNeedTheMotionRecord) {
    Session().records.motion = nullptr;
    CheckBuilderCases({
        NoFrame("use request", [] { SendUseRequest(1, 2); }),
        NoFrame("msg125", [] { SendMsg125(1, 2); }),
    });
}

}  // namespace
