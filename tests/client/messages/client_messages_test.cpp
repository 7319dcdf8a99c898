/*
 * Drives the connection, login, character and session senders and compares the frames they leave
 * behind. State set beforehand, such as the version bytes, login fields and session id, flows into
 * the payloads, and some senders also change state that a later call depends on. Taking the
 * captured frames empties the capture, so each check sees what was sent since the last one.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/messages/character_messages.h"
#include "client/messages/connection_messages.h"
#include "client/messages/reply_messages.h"
#include "client/net/link_settings.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/service_replies.h"
#include "tests/client/messages/builder_cases.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "ui/pregame/screens/login_fields.h"

namespace {

using ClientMessagesTest = ProtocolTest;

// Uses EXPECT because ASSERT cannot return from a function with a result. When nothing was sent
// the caller gets an empty frame, so it should check the payload size before it indexes.
SentFrame OnlyFrame() {
    auto frames = TakeSentFrames();
    EXPECT_EQ(frames.size(), 1u);
    return frames.empty() ? SentFrame{} : frames[0];
}

TEST_F(ClientMessagesTest, ConnectAndSessionKey) {
    std::memcpy(ClientVersion().data(), "\x01\x01\x08\x08", 4);
    SendConnectRequest();
    SentFrame frame = OnlyFrame();
    EXPECT_EQ(frame.code, 244);
    EXPECT_EQ(frame.payload, (std::vector<std::uint8_t>{0, 1, 1, 8, 8}));

    // The 300-byte key is cut to 255, the most the length in byte 5 holds here. The payload is
    // then 6 leading bytes plus 255 key bytes, 261 in all.
    std::vector<std::uint8_t> key(300, 0xAB);
    SendSessionKey(key.data(), static_cast<int>(key.size()));
    frame = OnlyFrame();
    ASSERT_EQ(frame.payload.size(), 261u);
    EXPECT_EQ(frame.payload[0], 1);
    EXPECT_EQ(frame.payload[5], 255);
    EXPECT_EQ(frame.payload[260], 0xAB);
}

TEST_F(ClientMessagesTest, LoginCarriesPasswordAndLowerCaseAccount) {
    std::memcpy(ClientVersion().data(), "\x01\x01\x08\x08", 4);
    ASSERT_TRUE(SetLoginFields("MixedCase", "secret"));
    SendLogin();
    const SentFrame frame = OnlyFrame();
    EXPECT_EQ(frame.code, 167);
    // The password field starts at byte 5 and takes 70 bytes, the account field starts at 75 and
    // takes 20, which ends the payload at 95.
    ASSERT_EQ(frame.payload.size(), 95u);
    EXPECT_EQ(frame.payload[0], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame.payload[5])), "secret");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame.payload[75])), "mixedcase");
}

TEST_F(ClientMessagesTest, LoginFieldsRefuseLongerInputAndFullFieldsStayInside) {
    EXPECT_FALSE(SetLoginFields(std::string(21, 'a').c_str(), "p"));
    EXPECT_FALSE(SetLoginFields("a", std::string(70, 'p').c_str()));
    // These are the longest inputs accepted: 69 password characters leave byte 74 as the
    // terminator, while 20 account characters fill their field to the last byte.
    ASSERT_TRUE(SetLoginFields(std::string(20, 'A').c_str(), std::string(69, 'p').c_str()));
    SendLogin();
    const SentFrame frame = OnlyFrame();
    ASSERT_EQ(frame.payload.size(), 95u);
    EXPECT_EQ(frame.payload[74], 0);
    // The full account field has no terminator inside the payload, so the string is built from the
    // byte range; reading it as a C string would run past the end.
    EXPECT_EQ(std::string(frame.payload.begin() + 75, frame.payload.end()), std::string(20, 'a'));
}

TEST_F(ClientMessagesTest, SlotRequestOnlyForTheThreeRealms) {
    // Status 2 and value 9 differ from what an accepted request stores, 1 and 3, so the checks can
    // tell a refused request from one that went out.
    Client().choice.slots[3] = SlotStatus{2, 9};
    SendSlotRequest(4);
    EXPECT_TRUE(TakeSentFrames().empty());
    EXPECT_EQ(Client().choice.slots[3].status, 2);

    std::strcpy(names_.accountName, "bob");
    SendSlotRequest(2);
    const SentFrame frame = OnlyFrame();
    EXPECT_EQ(frame.code, 252);
    EXPECT_EQ(frame.parameter, 0xFFFE);
    ASSERT_EQ(frame.payload.size(), 28u);
    EXPECT_STREQ(reinterpret_cast<const char*>(frame.payload.data()), "bob-N");
    EXPECT_EQ(Client().choice.slots[3].status, 1);
    EXPECT_EQ(Client().choice.slots[3].value, 3);
}

TEST_F(ClientMessagesTest, NamesAreCleanedForDeleteAndCreate) {
    // Cleaning lowers the case and drops the underscore and the space, so both messages carry the
    // same nine letters.
    SendDeleteCharacter("Sir_Ro bert");
    SendMsg205("Sir_Ro bert");
    for (const SentFrame& frame : TakeSentFrames()) {
        ASSERT_EQ(frame.payload.size(), 54u);
        EXPECT_STREQ(reinterpret_cast<const char*>(frame.payload.data()), "sirrobert") << frame.code;
    }
}

TEST_F(ClientMessagesTest, SessionMessagesAndReplies) {
    SetPlayerStat(kSessionIdStat, 0x0102);
    SendMsg172(7);
    EXPECT_EQ(OnlyFrame().payload, (std::vector<std::uint8_t>{1, 2, 0, 7}));

    // Asking about the client's own session id sends nothing; another id goes out with its high
    // byte first.
    RequestSessionInfo(0x0102);
    EXPECT_TRUE(TakeSentFrames().empty());
    RequestSessionInfo(0x0304);
    EXPECT_EQ(OnlyFrame().payload, (std::vector<std::uint8_t>{3, 4, 0, 0}));

    RequestObjectInfo(500, true);
    // With true, a repeated request for the same object is held back, so two calls leave one
    // frame. With false the request goes out even though the object was already asked for.
    RequestObjectInfo(500, true);
    EXPECT_EQ(TakeSentFrames().size(), 1u);
    RequestObjectInfo(500, false);
    EXPECT_EQ(OnlyFrame().code, 190);
}

TEST_F(ClientMessagesTest, WorldJoinCarriesCapabilitiesOnlyOnce) {
    Client().choice.lastSlot = 4;
    SendMsg157();
    SentFrame frame = OnlyFrame();
    ASSERT_EQ(frame.payload.size(), 30u);
    EXPECT_EQ(frame.payload[0], 4);
    EXPECT_EQ(frame.payload[1], 1);
    // The second join finds the capabilities already sent: byte 1 drops from 1 to 0 and the
    // payload shrinks from 30 bytes to 2.
    SendMsg157();
    frame = OnlyFrame();
    EXPECT_EQ(frame.payload, (std::vector<std::uint8_t>{4, 0}));
}

TEST_F(ClientMessagesTest, LinkMessagesCarryTheirOneValue) {
    LeaveValue = 3;
    Replies().login.udpConfirmed = 1;
    CheckBuilderCases({
        {"leave", [] { SendLeave(); }, 184, 0, {3}},
        {"msg43", [] { SendMsg43(); }, 43, 0xFFFF, {0}},
        {"msg191", [] { SendMsg191(); }, 191, 0xFFFF, {1}},
        {"keep-alive", [] { SendKeepAlive(); }, 185, 0, {0}},
        {"msg232", [] { SendMsg232(); }, 232, 0xFFFF, {0, 0, 0, 0}},
    });
    LeaveValue = 0;
    Replies().login.udpConfirmed = 0;
}

TEST_F(ClientMessagesTest, NothingLeavesWhileOffline) {
    ConnectionMode = kConnectionOffline;
    SendConnectRequest();
    SendLogin();
    SendMsg16(0);
    SendKeepAlive();
    RequestEndpoint(3);
    EXPECT_TRUE(TakeSentFrames().empty());
}

TEST_F(ClientMessagesTest, CharacterNameAndAccountAreBoundedInCode16) {
    // The name is filled to its last byte with no terminator, so the sender has to stop by itself:
    // 23 characters from byte 5, then the 0 in byte 28.
    std::memset(names_.name, 'c', sizeof(names_.name));
    ASSERT_TRUE(SetLoginFields(std::string(20, 'a').c_str(), "p"));
    SendMsg16(255);
    const SentFrame frame = OnlyFrame();
    ASSERT_EQ(frame.payload.size(), 92u);
    EXPECT_EQ(frame.payload[2], 255);
    EXPECT_EQ(frame.payload[28], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame.payload[5])), std::string(23, 'c'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame.payload[36])), std::string(20, 'a'));
    EXPECT_EQ(GetPlayerStat(kSessionValueStat), 255);
}

}  // namespace
