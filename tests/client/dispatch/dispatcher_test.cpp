/*
 * Sends server messages as a code and payload bytes and checks what reaches the client's state.
 * Two tests ask the message table directly which codes exist and in which game states they are
 * accepted. The others go through Dispatch, where the game state decides whether a code gets
 * through and a payload that is too short is dropped. Results are read from the stored replies,
 * the client state, the endpoint and session tables, recorded interface calls or the frames sent
 * in answer. The game state must therefore be set before the message is dispatched.
 */
#include <cstring>
#include <string>

#include "client/dispatch/server_message_table.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"

namespace {

// A code without a row counts as not accepted, so one list of cases can cover both unknown codes
// and known codes in the wrong state.
bool Accepted(int code, std::int32_t state) {
    const ServerMessageRow* row = FindServerMessage(code);
    return row != nullptr && IsAcceptedIn(row->states, state);
}

TEST(ServerMessageTable, AcceptanceFollowsTheGameState) {
    struct Case {
        int code;
        std::int32_t state;
        bool accepted;
    };
    // Code 158 passes in the join, character creation and world states but not in character
    // select. The codes -1 and 256 lie just outside the byte range, so the lookup must check its
    // bounds before it uses a code as an index.
    const Case cases[] = {
        {116, kStateWorld, true},
        {116, kStateJoin, false},
        {158, kStateJoin, true},
        {158, kStateCharacterCreation, true},
        {158, kStateCharacterSelect, false},
        {158, kStateWorld, true},
        {32, kStateConnect, true},
        {32, kStateWorld, true},
        {46, kStateFrontEnd, true},
        {2, kStateWorld, true},
        {251, kStateWorld, true},
        {1, kStateWorld, false},
        {252, kStateWorld, false},
        {255, kStateWorld, false},
        {6, kStateWorld, false},
        {253, kStateConnect, true},
        {-1, kStateWorld, false},
        {256, kStateWorld, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Accepted(c.code, c.state), c.accepted) << "code " << c.code << " state " << c.state;
    }
}

TEST(ServerMessageTable, EveryRowIsFoundByItsCodeAndCoversItsConverter) {
    // Indexed by the numeric value of AcceptedIn, so a further value there needs a larger array.
    // The totals below, 99 + 9 + 22 = 130 rows, have to be adjusted when a row is added or its
    // states change.
    int rows[3] = {};
    for (int code = 0; code < 256; ++code) {
        const ServerMessageRow* row = FindServerMessage(code);
        if (row == nullptr) {
            continue;
        }
        SCOPED_TRACE(row->name);
        EXPECT_EQ(static_cast<int>(row->code), code);
        EXPECT_NE(row->handle, nullptr);
        ++rows[static_cast<int>(row->states)];
        if (row->convert != nullptr) {
            // The extra byte gives data() a real address even when the minimum length is 0. The
            // converter is still told the minimum length, which must be enough for its layout.
            std::vector<std::uint8_t> payload(static_cast<std::size_t>(row->minLength) + 1);
            EXPECT_TRUE(row->convert(payload.data(), row->minLength)) << "minimum length below the layout";
        }
    }
    EXPECT_EQ(rows[static_cast<int>(AcceptedIn::World)], 99);
    EXPECT_EQ(rows[static_cast<int>(AcceptedIn::CharacterPhase)], 9);
    EXPECT_EQ(rows[static_cast<int>(AcceptedIn::AnyState)], 22);
}

using DispatcherTest = ProtocolTest;

TEST_F(DispatcherTest, SessionIdTravelsLeastSignificantByteFirst) {
    // 0x34 comes first and is the low byte: 0x12 * 256 + 0x34 = 0x1234.
    Dispatch(40, {0x34, 0x12});
    EXPECT_EQ(GetPlayerStat(kSessionIdStat), 0x1234);
    EXPECT_EQ(Replies().login.sessionIdArrived, 1);
}

TEST_F(DispatcherTest, RealmAssignmentMapsEveryByte) {
    // 0 means no realm and gives -1, 1 to 3 stand for themselves, and the values tested above
    // that, 4 and 0xFF, both give 10.
    const std::pair<std::uint8_t, int> cases[] = {{0, -1}, {1, 1}, {2, 2}, {3, 3}, {4, 10}, {0xFF, 10}};
    for (const auto& [value, realm] : cases) {
        Dispatch(254, {value});
        EXPECT_EQ(Replies().login.realmAssignment, realm) << int{value};
    }
}

TEST_F(DispatcherTest, UdpConfirmationCountsOnlyUnderTheStreamCipher) {
    Dispatch(47, std::vector<std::uint8_t>(24));
    EXPECT_EQ(Replies().login.udpConfirmed, 0);
    ServiceLink().linkState = LinkState::Cipher;
    // The same 24 zero bytes are sent again, so the link state is the one difference between the
    // ignored message and the counted one.
    Dispatch(47, std::vector<std::uint8_t>(24));
    EXPECT_EQ(Replies().login.udpConfirmed, 1);
}

TEST_F(DispatcherTest, LoginAcceptedStoresTheAccountNameAndReply) {
    // Four leading bytes are followed by two texts, each with a length byte in front and no
    // terminator: 5 and "alice", 2 and "ok". The last two bytes are the server number 7 and the
    // rule set 9.
    std::vector<std::uint8_t> payload = {1, 8, 8, 0, 5, 'a', 'l', 'i', 'c', 'e', 2, 'o', 'k', 7, 9};
    Dispatch(42, payload);
    EXPECT_EQ(Replies().login.loginAccepted, 1);
    EXPECT_STREQ(names_.accountName, "alice");
    EXPECT_STREQ(Replies().account.loginReplyText, "ok");
    EXPECT_EQ(Replies().account.serverNumber, 7);
    EXPECT_EQ(Replies().account.serverRuleSet, 9);
}

TEST_F(DispatcherTest, LoginAcceptedWhoseTextsRunPastTheEndIsIgnored) {
    // The length byte promises 100 characters but two follow, so the whole message is ignored, not
    // just the text.
    Dispatch(42, {1, 8, 8, 0, 100, 'a', 'b'});
    EXPECT_EQ(Replies().login.loginAccepted, 0);
    Dispatch(42, {1, 8});
    EXPECT_EQ(Replies().login.loginAccepted, 0);
    // This name lies fully inside the payload but is longer than the account name field. The
    // message is accepted and the name cut to leave room for its terminator. The three zeros added
    // at the end are an empty reply text, the server number and the rule set.
    std::vector<std::uint8_t> longName = {1, 8, 8, 0, 60};
    longName.resize(longName.size() + 60, 'x');
    longName.insert(longName.end(), {0, 0, 0});
    Dispatch(42, longName);
    EXPECT_EQ(Replies().login.loginAccepted, 1);
    EXPECT_EQ(std::strlen(names_.accountName), sizeof(names_.accountName) - 1);
}

TEST_F(DispatcherTest, RefusalNeedsItsWholeLayout) {
    // The reason is the first byte and is present here, yet it must not be taken from a message
    // that ends before its fifth byte.
    Dispatch(44, {11, 1, 8});
    EXPECT_EQ(Replies().login.loginRefusalReason, 0);
    Dispatch(44, {11, 1, 8, 8, 0});
    EXPECT_EQ(Replies().login.loginRefusalReason, 11);
}

std::vector<std::uint8_t> EndpointRecord(int value, int id, const std::string& name, const std::string& first,
                                         const std::string& second, const std::string& host) {
    // The fields take 2 + 20 + 5 + 5 + 20 = 52 bytes. Shorter texts are padded with zeros and
    // longer ones cut, so a text that fills its field has no terminator.
    std::vector<std::uint8_t> record(52);
    record[0] = static_cast<std::uint8_t>(value);
    record[1] = static_cast<std::uint8_t>(id);
    std::memcpy(record.data() + 2, name.data(), std::min<std::size_t>(name.size(), 20));
    std::memcpy(record.data() + 22, first.data(), std::min<std::size_t>(first.size(), 5));
    std::memcpy(record.data() + 27, second.data(), std::min<std::size_t>(second.size(), 5));
    std::memcpy(record.data() + 32, host.data(), std::min<std::size_t>(host.size(), 20));
    return record;
}

TEST_F(DispatcherTest, EndpointListFillsFreeRecordsAndKeepsTextsTerminated) {
    Client().run.gameState = kStateJoin;
    // The name uses all 20 bytes and the first port all 5, so the next field follows directly. A
    // reader that looked for a terminator would run on into it.
    std::vector<std::uint8_t> payload = EndpointRecord(1, 7, std::string(20, 'n'), "10001", "10002", "127.0.0.1");
    const auto empty = EndpointRecord(0, 8, "skip", "1", "2", "x");
    const auto second = EndpointRecord(2, 9, "west", "2000", "20x1", "10.0.0.2");
    payload.insert(payload.end(), empty.begin(), empty.end());
    payload.insert(payload.end(), second.begin(), second.end());
    Dispatch(158, payload);
    // Filling starts at entry 1. The record whose value byte is 0 is skipped and takes no entry,
    // which puts id 9 at entry 2.
    EXPECT_EQ(ServerEndpointTable()[1].id, 7);
    EXPECT_EQ(ServerEndpointTable()[1].firstPort, 10001);
    EXPECT_EQ(ServerEndpointTable()[1].secondPort, 10002);
    EXPECT_EQ(std::string(ServerEndpointTable()[1].name), std::string(20, 'n'));
    EXPECT_STREQ(ServerEndpointTable()[1].host, "127.0.0.1");
    EXPECT_EQ(ServerEndpointTable()[2].id, 9);
    // "20x1" is read up to the first character that is not a digit.
    EXPECT_EQ(ServerEndpointTable()[2].secondPort, 20);
    EXPECT_EQ(ServerEndpointTable()[3].id, -1);

    // The table starts over with code 177: id 9 moves to entry 1, id 7 is gone, and entry 2 is
    // free again, marked by -1.
    Dispatch(177, EndpointRecord(3, 9, "main", "3000", "3001", "10.0.0.3"));
    EXPECT_EQ(ServerEndpointTable()[1].id, 9);
    EXPECT_EQ(ServerEndpointTable()[2].id, -1);
}

TEST_F(DispatcherTest, UnknownEndpointIsAskedFor) {
    Client().run.gameState = kStateJoin;
    std::vector<std::uint8_t> payload(80);
    // Byte 0 is the endpoint's id. No entry has id 42, so the client answers with code 154 and
    // puts the id in the second of four bytes.
    payload[0] = 42;
    Dispatch(178, payload);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 154);
    EXPECT_EQ(frames[0].payload, (std::vector<std::uint8_t>{0, 42, 0, 0}));
}

TEST_F(DispatcherTest, QuitOrderAndSessionEnd) {
    Client().run.gameState = kStateJoin;
    // With the byte 0 the name mutex is released but the client keeps running. The byte 1 also
    // requests the quit.
    Dispatch(164, {0});
    EXPECT_EQ(Replies().world.nameMutexRelease, 1);
    EXPECT_EQ(Client().run.quitRequested, 0);
    Dispatch(164, {1});
    EXPECT_EQ(Client().run.quitRequested, 1);

    AddSessionRow(77, "other");
    // The session id arrives high byte first, so {0, 77} names the row just added; once it is
    // removed, the highest row is back at 0.
    Dispatch(172, {0, 77});
    EXPECT_EQ(Sessions().highestRow, 0);
}

TEST_F(DispatcherTest, ZoneChangeAndPositionQuery) {
    Dispatch(183, {0x01, 0x02});
    // High byte first here, unlike the session id of code 40: 1 * 256 + 2 = 0x0102.
    EXPECT_EQ(Replies().world.zoneChangeRegion, 0x0102);
    Client().choice.lastSlot = 5;
    Dispatch(213, {0, 0});
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 212);
    ASSERT_EQ(frames[0].payload.size(), 22u);
    // Byte 17 of the 22-byte answer carries the last slot, set to 5 before the query.
    EXPECT_EQ(frames[0].payload[17], 5);
}

TEST_F(DispatcherTest, WorldCodesOutsideTheWorldAreDropped) {
    Client().run.gameState = kStateJoin;
    Dispatch(183, {0x01, 0x02});
    EXPECT_EQ(Replies().world.zoneChangeRegion, 0);
}

// A payload shorter than what its handler reads is dropped whole: the
// missing bytes would read as zeros and stop a timed action or open an empty
// search list.
TEST_F(DispatcherTest, PayloadsShorterThanTheirHandlersReadsAreDropped) {
    struct Case {
        int code;
        int length;
    };
    const Case cases[] = {{243, 0}, {243, 3}, {134, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Taken anew for each case, so that the check sees only the calls made by this one
        // message.
        const int windowCalls = RecordedInterfaceHighlightCalls().windowCalls;
        Dispatch(c.code, std::vector<std::uint8_t>(static_cast<std::size_t>(c.length), 0));
        EXPECT_EQ(RecordedInterfaceHighlightCalls().windowCalls, windowCalls) << "length " << c.length;
    }
    // The shortest payloads that pass: code 243 is dropped with three bytes and handled with four,
    // and code 134 is dropped when empty and handled with one.
    Dispatch(243, {0, 0, 0, 0});
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 0) << "four bytes hold the state";
    Dispatch(134, {0});
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 1) << "one byte holds the count";
}

TEST_F(DispatcherTest, SlotValueCodesSetEverySlot) {
    Dispatch(240, {});
    for (const SlotStatus& slot : Client().choice.slots) {
        EXPECT_EQ(slot.value, 3);
    }
    Dispatch(241, {});
    EXPECT_EQ(Client().choice.slots[29].value, 4);
}

}  // namespace
