/*
 * Pins the messages about targets, interaction and purchases, many of which begin with a stamp of
 * the player's position and session id. The fixture sets the position, ids and own object that the
 * senders read, and CheckBuilderCases compares the resulting frames. The flags test varies the
 * selections and checks how they are folded into one byte, and the last test shows that the
 * connection mode stops the senders.
 */
#include <algorithm>
#include <iterator>
#include <vector>

#include "client/messages/target_messages.h"
#include "client/net/link_settings.h"
#include "client/state/service_replies.h"
#include "game/state/player/player_session.h"
#include "tests/client/messages/builder_cases.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "ui/windows/options/client_options.h"

namespace {

constexpr int kOwnObject = 5;
constexpr int kInactiveObject = 9;

class TargetMessages : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        // Fractions on both signs show that the stamp cuts toward zero: 1234.9 becomes 1234 and
        // -5.5 becomes -5.
        motion_.x = 1234.9f;
        motion_.y = -5.5f;
        Session().records.motion = &motion_;
        state_.ownObjectId = kOwnObject;
        SetPlayerStat(kSessionIdStat, 0x0A0B);
        SetPlayerStat(kOwnServerIdStat, 0x0777);
    }
    void TearDown() override {
        ClientOptions = ClientOptionsRecord{};
        ProtocolTest::TearDown();
    }
    PlayerMotion motion_;
};

TEST_F(TargetMessages, StateAndPositionStampedLayouts) {
    // This value appears in the purchase payload, right after the amount of 5.
    ClientOptions.merchantContext = 9;
    // The stamp is x as 0x000004D2, y as 0xFFFFFFFB, then the session id, all high byte first.
    const std::vector<std::uint8_t> stamp = {0x00, 0x00, 0x04, 0xD2, 0xFF, 0xFF, 0xFF, 0xFB, 0x0A, 0x0B};
    auto stamped = [&](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> bytes = stamp;
        std::copy(tail.begin(), tail.end(), std::back_inserter(bytes));
        return bytes;
    };
    // Values are cut to their field: 300 keeps 0x2C in one byte, and -2.5 becomes -2. Interact
    // refuses slot 0 and the purchase refuses slot -1, so neither may leave a frame.
    CheckBuilderCases({
        {"msg0", [] { SendMsg0(0x0102, 7); }, 0, 0, {0x01, 0x02, 7, 0}},
        {"msg144", [] { SendMsg144(0x1234); }, 144, 0xFFFF, {0x12, 0x34, 0, 0}},
        {"msg116", [] { SendMsg116(1, 2); }, 116, 0xFFFF, {1, 2, 0, 0}},
        {"msg199 keeps the low byte", [] { SendMsg199(300); }, 199, 0, {0x2C, 0, 0, 0}},
        {"msg200 set", [] { SendMsg200(true); }, 200, 0, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"msg200 clear", [] { SendMsg200(false); }, 200, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"msg236 truncates", [] { SendMsg236(1.9f, -2.5f, 70000.0f); }, 236, 0xFFFF,
         {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x01, 0x11, 0x70, 0, 0, 0, 0}},
        {"msg181", [] { SendMsg181(0x0304); }, 181, 0, stamped({0x03, 0x04})},
        {"msg122", [] { SendMsg122(0x0506); }, 122, 0, stamped({0x05, 0x06})},
        {"msg224", [] { SendMsg224(1); }, 224, 0, stamped({0x00, 0x01})},
        {"interact", [] { SendInteract(21); }, 121, 0, stamped({0x00, 0x15})},
        NoFrame("interact slot 0", [] { SendInteract(0); }),
        {"merchant buy", [] { SendMerchantBuy(0x0102, 5); }, 120, 0, stamped({0x01, 0x02, 5, 9, 0, 0})},
        NoFrame("merchant buy slot -1", [] { SendMerchantBuy(-1, 5); }),
    });
    // Sending code 0 also remembers its first argument.
    EXPECT_EQ(LastMsg0ServerId, 0x0102);
}

TEST_F(TargetMessages, PlayerFlagsCarryTheSelections) {
    struct Selected {
        int target;
        int second;
        int third;
        float groundX;
        int flag;
        std::vector<std::uint8_t> payload;
    };
    // The first word is the target's server id, 0x0777 for the own object and 0 without a target,
    // and the last byte carries the state flags, 3. In the byte between, 0x40 marks the target and
    // 0x20 the second selection. The first case reaches 0xF8 by adding the third selection, a
    // ground target in range and the flag argument.
    const std::vector<Selected> cases = {
        // The own object as target and no second selection: both target bits.
        {kOwnObject, 0, kOwnObject, 100.0f, 1, {0x07, 0x77, 0xF8, 0x03}},
        // A second selection that is not visible: the target bit alone.
        {kOwnObject, kInactiveObject, 0, 0.0f, 0, {0x07, 0x77, 0x40, 0x03}},
        // No target, a visible second selection, a ground target out of range.
        {0, kOwnObject, 0, 5000.0f, 0, {0x00, 0x00, 0x20, 0x03}},
    };
    for (const Selected& c : cases) {
        Session().selection = PlayerSelection{};
        Session().selection.stateFlags = 3;
        Session().selection.currentTarget = c.target;
        Session().selection.secondSelection = c.second;
        Session().selection.thirdSelection = c.third;
        Session().selection.groundTargetX = c.groundX;
        // The player moves to the origin so that a ground target at 100 is within range and one at
        // 5000 is not.
        motion_.x = 0.0f;
        motion_.y = 0.0f;
        CheckBuilderCases({{"flags", [&] { SendPlayerFlags(&state_, c.flag); }, 176, 0xFFFF, c.payload}});
    }
}

TEST_F(TargetMessages, NothingWhileOffline) {
    ConnectionMode = 1;
    // The arguments are ones that the senders accept while connected, so a missing frame comes
    // from the connection mode and not from a refused slot.
    CheckBuilderCases({
        NoFrame("msg0", [] { SendMsg0(1, 1); }),
        NoFrame("msg181", [] { SendMsg181(1); }),
        NoFrame("flags", [this] { SendPlayerFlags(&state_, 1); }),
        NoFrame("merchant buy", [] { SendMerchantBuy(1, 1); }),
    });
}

}  // namespace
